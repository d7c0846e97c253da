#pragma once
// Replaceable services: what would leave the process or wait for a person (the clock, the system's
// report of itself, message boxes, the shell) is reached through Service::Current(). A service class
// derives from Seam<itself> and names its real implementation in a static Default(); tests install a
// double for a while with ScopedInstall.
#include <utility>

namespace platform {

template <typename Service>
class Seam {
public:
    // The installed implementation, else the real one.
    static Service& Current() { return installed_ ? *installed_ : Service::Default(); }
    // Installs another implementation (nullptr restores the real one); returns the previous one.
    static Service* Install(Service* service) { return std::exchange(installed_, service); }

private:
    static inline Service* installed_ = nullptr;
};

// Installs an implementation for the guard's lifetime and restores the previous one after.
template <typename Service>
class ScopedInstall {
public:
    explicit ScopedInstall(Service* service) : previous_(Service::Install(service)) {}
    ~ScopedInstall() { Service::Install(previous_); }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

private:
    Service* previous_;
};

}  // namespace platform
