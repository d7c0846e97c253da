/*
 * Opens the library under a mutex on first need, then looks functions up in the handle it keeps;
 * RequiredFunction ends the program where Function returns null.
 */
#include "platform/core/LazyLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace platform {

bool LazyLibrary::Load(QString* error)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (handle_ != nullptr)
        return true;
    // RTLD_NOW binds every symbol at open, so an unresolved dependency fails here rather than at a
    // later call.
    handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
    if (handle_ != nullptr)
        return true;
    if (error != nullptr)
        *error = QString::fromLocal8Bit(dlerror());
    return false;
}

void* LazyLibrary::Function(const char* name)
{
    if (!Load())
        return nullptr;
    return dlsym(handle_, name);
}

void* LazyLibrary::RequiredFunction(const char* name)
{
    QString error;
    if (!Load(&error)) {
        // The reason goes to stderr because abort ends the program without another report.
        std::fprintf(stderr, "%s cannot be loaded: %s\n", soname_, qPrintable(error));
        std::abort();
    }
    void* function = dlsym(handle_, name);
    if (function == nullptr) {
        std::fprintf(stderr, "%s has no function %s\n", soname_, name);
        std::abort();
    }
    return function;
}

}  // namespace platform
