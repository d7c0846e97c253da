#pragma once
// The Firebird services manager (what IBX's TIBServerProperties reaches) and the version of the
// loaded client library.
#include <QString>

#include <vector>

#include "platform/db/DatabaseServices.h"

namespace platform::db {

// libfbclient as it reports itself; empty when it cannot be opened.
FirebirdClient LoadedFirebirdClient();

// The services manager of a server, attached with a user and a password. The server is "" for this
// machine's own server (127.0.0.1 on the default port), else "host" or "host/port".
class FirebirdServices : public DatabaseServices {
public:
    FirebirdServices(const QString& server, const QString& user, const QString& password);
    ~FirebirdServices() override;
    FirebirdServices(const FirebirdServices&) = delete;
    FirebirdServices& operator=(const FirebirdServices&) = delete;

    // Raises EDatabaseError (EDBConnectionLost when the server cannot be reached) with Firebird's
    // error code. The attach and every question end within the time-out (SetTimeout): a server that
    // keeps silent longer raises EDBConnectionLost.
    void Attach() override;
    void Detach() override;
    bool Attached() const override { return handle_ != 0; }
    void SetTimeout(int seconds) override { timeout_ = seconds > 0 ? seconds : kDefaultTimeout; }

    // "LI-V3.0.11.33703 Firebird 3.0"
    QString ServerVersion() override;
    // The server's installation folder ($FIREBIRD), as the server gives it.
    QString RootDirectory() override;

private:
    QString QueryText(char item);
    // The server kept silent for the time-out.
    [[noreturn]] void RaiseSilent() const;

    QString server_, user_, password_;
    unsigned int handle_ = 0;
    int timeout_ = kDefaultTimeout;
    std::vector<int> sockets_;  // of the attachment's connection, shut down when a call waits too long
};

}  // namespace platform::db
