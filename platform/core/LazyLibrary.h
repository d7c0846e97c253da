#pragma once
// Shared libraries opened on first use: a program pays for a client library (and what it loads)
// only once it calls into it. Each library has a table of its functions, typed from the library's
// own header and resolved together the first time the table is asked for:
//
//   #define TABULIX_FBCLIENT_FUNCTIONS(F) F(isc_attach_database) F(isc_detach_database)
//   struct FbClientFunctions { TABULIX_FBCLIENT_FUNCTIONS(TABULIX_LAZY_FUNCTION) };
//   const FbClientFunctions& Fb();  // Fb().isc_attach_database(...)
// and in one source file
//   TABULIX_LAZY_LIBRARY("libfbclient.so.2", FbClientLibrary, FbClientFunctions, TABULIX_FBCLIENT_FUNCTIONS, Fb)
#include <QString>

#include <mutex>

namespace platform {

class LazyLibrary {
public:
    explicit LazyLibrary(const char* soname) : soname_(soname) {}
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    const char* Soname() const { return soname_; }
    // Opens the library now, once; false, with the reason in error, when it cannot be opened.
    bool Load(QString* error = nullptr);
    // The library's function of that name, opening the library when needed; null when the library
    // or the function is missing.
    void* Function(const char* name);
    // Points slot at the named function. A library that cannot be opened, or lacks the function,
    // ends the program with the reason: its caller has no way on without it.
    template <typename F>
    void Resolve(F*& slot, const char* name)
    {
        slot = reinterpret_cast<F*>(RequiredFunction(name));
    }

private:
    void* RequiredFunction(const char* name);

    const char* soname_;
    void* handle_ = nullptr;
    std::mutex mutex_;
};

}  // namespace platform

// A member of a library's function table, typed from the library's own declaration.
#define TABULIX_LAZY_FUNCTION(name) decltype(&::name) name = nullptr;
#define TABULIX_LAZY_RESOLVE(name) library.Resolve(functions.name, #name);
// Defines libraryFunction(), the LazyLibrary of that soname, and tableFunction(), its Functions
// (those LIST names) resolved together on the first call.
#define TABULIX_LAZY_LIBRARY(soname, libraryFunction, Functions, LIST, tableFunction) \
    platform::LazyLibrary& libraryFunction()                                          \
    {                                                                                 \
        static platform::LazyLibrary instance(soname);                                \
        return instance;                                                              \
    }                                                                                 \
    const Functions& tableFunction()                                                  \
    {                                                                                 \
        static const Functions resolved = [] {                                        \
            platform::LazyLibrary& library = libraryFunction();                       \
            Functions functions;                                                      \
            LIST(TABULIX_LAZY_RESOLVE)                                                \
            return functions;                                                         \
        }();                                                                          \
        return resolved;                                                              \
    }
