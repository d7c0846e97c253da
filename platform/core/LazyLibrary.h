#pragma once
// Shared libraries opened on first use (see cmake/LazyLibrary.cmake): their functions are reached
// through generated stubs that open the library the first time one of them is called. A program
// then pays for a client library (and what it loads) only once it uses it.
#include <QString>

namespace platform {

struct LazyLibrary {
    const char* soname;
    const char* const* names;  // of the functions, in stub order
    int count;
    void** targets;  // where the stubs jump; null when the library is linked directly
    void* handle;
};

// Opens the library now, once; false, with the reason in error, when it cannot be opened.
bool LoadLazyLibrary(LazyLibrary& library, QString* error = nullptr);
// The library's own function of that name (not the stub that stands for it), opening the library
// when needed; null when the library or the function is missing.
void* LazyFunction(LazyLibrary& library, const char* name);

}  // namespace platform

// Called by the generated stubs: opens the library when needed and binds the stub to its function.
// A library that cannot be opened, or lacks the function, ends the program with the reason.
extern "C" void* tabulix_lazy_resolve(platform::LazyLibrary* library, long index);
