#pragma once
// What the operating system reports about itself, behind a seam so that tests can pose as other
// systems (the version codes of the library are Windows codes).
#include <QString>

#include "platform/core/Seam.h"

namespace platform {

struct OsVersion {
    enum class Family { Unknown, Win9x, WinNT, Native };
    Family family = Family::Unknown;
    int major = 0;
    int minor = 0;
    QString servicePack;
};

class OsInfo : public Seam<OsInfo> {
public:
    virtual ~OsInfo() = default;
    virtual OsVersion Version() = 0;
    // True when the program runs in a remote desktop or remote shell session.
    virtual bool RemoteSession() = 0;
    // The computer's name as the system gives it.
    virtual QString HostName();

    // The system this program runs on.
    static OsInfo& Default();
};

// The computer's name, safe as part of a file name: path delimiters and control characters become
// "_", and a name that is empty or only dots is "LOCALHOST". Per-machine settings files carry it.
QString MachineName();

}  // namespace platform
