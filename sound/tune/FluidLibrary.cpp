#include "sound/tune/FluidLibrary.h"

#include "sound/tune/FluidTune.h"

#include <dlfcn.h>
#include <mutex>

namespace {

void* openLibrary(const char* file) {
    void* handle = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw TuneOpenError(::dlerror());
    return handle;
}

template <typename Function> void find(void* handle, const char* name, Function& function) {
    ::dlerror();
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    if (const char* error = ::dlerror())
        throw TuneOpenError(error);
}

} // namespace

FluidLibrary openFluidLibrary(const char* file) {
    // Never closed: the synthesizer's threads and its log function live as long as the process.
    void* handle = openLibrary(file);
    FluidLibrary library;
#define PIKO_FLUID_FIND(name) find(handle, #name, library.name);
    PIKO_FLUID_FUNCTIONS(PIKO_FLUID_FIND)
#undef PIKO_FLUID_FIND
    // Looked for among the library's own dependencies, which hold the OpenMP runtime if any.
    library.omp_set_num_threads =
        reinterpret_cast<void (*)(int)>(::dlsym(handle, "omp_set_num_threads"));
    return library;
}

const FluidLibrary& fluidLibrary() {
    static std::mutex mutex;
    static FluidLibrary library;
    static bool loaded = false;
    const std::lock_guard lock(mutex);
    if (!loaded) {
        library = openFluidLibrary(kFluidLibraryName);
        loaded = true;
    }
    return library;
}
