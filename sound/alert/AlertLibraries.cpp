/*
 * Opens each library through openedOnce and fills its table from the same macro list that declares
 * the pointers, so a function added to the list is also looked up.
 */
#include "sound/alert/AlertLibraries.h"

const CanberraLibrary& canberraLibrary() {
    return openedOnce<CanberraLibrary>([] {
        void* handle = openRunTimeLibrary(kCanberraLibraryName);
        CanberraLibrary library;
        PIKO_CANBERRA_FUNCTIONS(PIKO_RUNTIME_FIND)
        return library;
    });
}

const GioLibrary& gioLibrary() {
    return openedOnce<GioLibrary>([] {
        void* handle = openRunTimeLibrary(kGioLibraryName);
        GioLibrary library;
        PIKO_GIO_FUNCTIONS(PIKO_RUNTIME_FIND)
        return library;
    });
}
