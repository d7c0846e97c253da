// Services managers reached by driver name, without the backend's headers.
#include <gtest/gtest.h>

#include "platform/db/DatabaseServices.h"
#include "platform/db/DbTypes.h"

using namespace platform::db;

namespace {

// Records whether it is attached and derives its root directory from the server name, so the test
// can see which server reached the factory.
class FakeServices : public DatabaseServices {
public:
    explicit FakeServices(QString server) : server_(std::move(server)) {}
    void Attach() override { attached_ = true; }
    void Detach() override { attached_ = false; }
    bool Attached() const override { return attached_; }
    void SetTimeout(int) override {}
    QString ServerVersion() override { return QStringLiteral("fake"); }
    QString RootDirectory() override { return QStringLiteral("/opt/") + server_; }

private:
    QString server_;
    bool attached_ = false;
};

}  // namespace

TEST(DatabaseServices, TheRegisteredBackendAnswersByDriverName)
{
    // Each callback is what the registry answers with for this driver name: open builds the
    // services object, loadedClient reports the client and serverNotReady classifies error codes.
    ServicesBackend backend;
    backend.open = [](const QString& server, const QString&, const QString&) {
        return std::unique_ptr<DatabaseServices>(std::make_unique<FakeServices>(server));
    };
    backend.loadedClient = [] { return FirebirdClient{QStringLiteral("3.0.1"), QStringLiteral("libfake.so")}; };
    backend.serverNotReady = [](qint64 code) { return code == 42; };
    RegisterServices(QStringLiteral("FAKE"), backend);

    ASSERT_TRUE(ServicesRegistered(QStringLiteral("FAKE")));
    // "host" goes through backend.open into FakeServices, which is why the root directory below is
    // /opt/host.
    const auto services = OpenServices(QStringLiteral("FAKE"), QStringLiteral("host"), QString(), QString());
    services->Attach();
    EXPECT_TRUE(services->Attached());
    EXPECT_EQ(services->RootDirectory(), QStringLiteral("/opt/host"));
    EXPECT_EQ(LoadedClient(QStringLiteral("FAKE")).version, QStringLiteral("3.0.1"));
    EXPECT_TRUE(IsServerNotReady(QStringLiteral("FAKE"), 42));
    EXPECT_FALSE(IsServerNotReady(QStringLiteral("FAKE"), 7));
}

// For a name that was never registered, OpenServices throws EDatabaseError, LoadedClient gives an
// empty version and IsServerNotReady answers false.
TEST(DatabaseServices, AnUnregisteredDriverHasNoServicesAndNoClient)
{
    EXPECT_FALSE(ServicesRegistered(QStringLiteral("NONE")));
    EXPECT_THROW(OpenServices(QStringLiteral("NONE"), QString(), QString(), QString()), EDatabaseError);
    EXPECT_TRUE(LoadedClient(QStringLiteral("NONE")).version.isEmpty());
    EXPECT_FALSE(IsServerNotReady(QStringLiteral("NONE"), 42));
}
