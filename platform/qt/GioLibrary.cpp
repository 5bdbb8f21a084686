/*
 * Fills a table of GIO function pointers with dlopen and dlsym on the first call of gioLibrary(),
 * which returns null unless every function was found.
 */
#include "GioLibrary.h"

#include <dlfcn.h>
#include <optional>

namespace {

std::optional<GioLibrary> load() {
    // Never closed: GIO keeps threads and types registered for the life of the process.
    void* handle = ::dlopen(GioLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return std::nullopt;
    GioLibrary library;
    bool complete = true;
#define PIKO_GIO_FIND(name)                                                                        \
    library.name = reinterpret_cast<decltype(library.name)>(::dlsym(handle, #name));               \
    complete = complete && library.name;
    PIKO_GIO_FUNCTIONS(PIKO_GIO_FIND)
#undef PIKO_GIO_FIND
    if (!complete)
        return std::nullopt;
    return library;
}

} // namespace

const GioLibrary* gioLibrary() {
    // A failed load is kept as well, so later calls return null without trying again.
    static const std::optional<GioLibrary> library = load();
    return library ? &*library : nullptr;
}
