#pragma once
// What the operating system reports about itself, behind a seam so that tests can pose as other
// systems (the version codes of the library are Windows codes).
#include <QString>

namespace platform {

struct OsVersion {
    enum class Family { Unknown, Win9x, WinNT, Native };
    Family family = Family::Unknown;
    int major = 0;
    int minor = 0;
    QString servicePack;
};

class OsInfo {
public:
    virtual ~OsInfo() = default;
    virtual OsVersion Version() = 0;
    // True when the program runs in a remote desktop or remote shell session.
    virtual bool RemoteSession() = 0;

    static OsInfo& Current();
    static OsInfo* Install(OsInfo* info);  // nullptr restores the real system; returns the previous
};

}  // namespace platform
