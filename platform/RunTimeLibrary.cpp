/*
 * Wraps dlopen and dlsym so that a failure throws the loader's message.
 */
#include "platform/RunTimeLibrary.h"

#include <dlfcn.h>

void* openRunTimeLibrary(const char* file) {
    void* handle = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw RunTimeLibraryError(::dlerror());
    return handle;
}

void* findRunTimeSymbol(void* handle, const char* name) {
    ::dlerror();
    void* symbol = ::dlsym(handle, name);
    // A symbol's address may itself be null, so only dlerror tells failure.
    if (const char* error = ::dlerror())
        throw RunTimeLibraryError(error);
    return symbol;
}
