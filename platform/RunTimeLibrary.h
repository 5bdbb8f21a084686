#pragma once
// A shared library opened at run time by its soname instead of linked. A linked library and its
// own dependencies are loaded and relocated before main, while the window waits, whether or not
// the game ever calls them; opened here, they load on the thread that first needs them.
#include <mutex>
#include <optional>
#include <stdexcept>

// The dynamic loader's own words on a library it could not open or a function it could not find.
class RunTimeLibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Opens the file with every symbol bound at once and none shared with later libraries; throws
// RunTimeLibraryError. The handle is never closed: threads and callbacks of such libraries outlive
// any one caller.
void* openRunTimeLibrary(const char* file);

// The address of the named symbol in the library or its own dependencies; throws
// RunTimeLibraryError.
void* findRunTimeSymbol(void* handle, const char* name);

// For a library's table of functions, each a member named as the function: a member declared with
// the function's own type, and the member filled from `handle` into `library`.
#define PIKO_RUNTIME_POINTER(name) decltype(&::name) name = nullptr;
#define PIKO_RUNTIME_FIND(name)                                                                    \
    library.name = reinterpret_cast<decltype(&::name)>(findRunTimeSymbol(handle, #name));

// The table that `open` gives, made at the first call that succeeds and kept for the life of the
// process; a call that fails throws what `open` threw, and the next call tries again. Each `open`
// (a lambda) has a table of its own.
template <typename Library, typename Open> const Library& openedOnce(Open open) {
    static std::mutex mutex;
    static std::optional<Library> library;
    const std::lock_guard lock(mutex);
    if (!library)
        library.emplace(open());
    return *library;
}
