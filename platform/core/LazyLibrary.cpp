#include "platform/core/LazyLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace platform {

namespace {

std::mutex& LoadMutex()
{
    static std::mutex mutex;
    return mutex;
}

// With the mutex held.
bool Open(LazyLibrary& library, QString* error)
{
    if (library.targets == nullptr || library.handle != nullptr)
        return true;
    library.handle = dlopen(library.soname, RTLD_NOW | RTLD_LOCAL);
    if (library.handle != nullptr)
        return true;
    if (error != nullptr)
        *error = QString::fromLocal8Bit(dlerror());
    return false;
}

}  // namespace

bool LoadLazyLibrary(LazyLibrary& library, QString* error)
{
    const std::lock_guard<std::mutex> lock(LoadMutex());
    return Open(library, error);
}

void* LazyFunction(LazyLibrary& library, const char* name)
{
    const std::lock_guard<std::mutex> lock(LoadMutex());
    if (!Open(library, nullptr))
        return nullptr;
    return dlsym(library.targets == nullptr ? RTLD_DEFAULT : library.handle, name);
}

}  // namespace platform

extern "C" void* tabulix_lazy_resolve(platform::LazyLibrary* library, long index)
{
    const std::lock_guard<std::mutex> lock(platform::LoadMutex());
    QString error;
    if (!platform::Open(*library, &error)) {
        std::fprintf(stderr, "%s cannot be loaded: %s\n", library->soname, qPrintable(error));
        std::abort();
    }
    void* function = dlsym(library->handle, library->names[index]);
    if (function == nullptr) {
        std::fprintf(stderr, "%s has no function %s\n", library->soname, library->names[index]);
        std::abort();
    }
    library->targets[index] = function;
    return function;
}
