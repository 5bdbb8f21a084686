#include "sound/tune/FluidLibrary.h"

#include "sound/tune/FluidTune.h"

#include <dlfcn.h>

FluidLibrary openFluidLibrary(const char* file) {
    try {
        // Never closed: the synthesizer's threads and its log function live as long as the
        // process.
        void* handle = openRunTimeLibrary(file);
        FluidLibrary library;
        PIKO_FLUID_FUNCTIONS(PIKO_RUNTIME_FIND)
        // Looked for among the library's own dependencies, which hold the OpenMP runtime if any.
        library.omp_set_num_threads =
            reinterpret_cast<void (*)(int)>(::dlsym(handle, "omp_set_num_threads"));
        return library;
    } catch (const RunTimeLibraryError& error) {
        throw TuneOpenError(error.what());
    }
}

const FluidLibrary& fluidLibrary() {
    return openedOnce<FluidLibrary>([] { return openFluidLibrary(kFluidLibraryName); });
}
