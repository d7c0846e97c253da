// The database environment on the Firebird server: services, waiting for a server on a port of the
// test's own, index statistics, the server clock, second connections and a really lost connection.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTcpServer>

#include <atomic>
#include <chrono>
#include <thread>

#include "general/FirebirdServer.h"
#include "general/KvGenelU.h"
#include "platform/db/FirebirdServices.h"
#include "platform/db/Query.h"
#include "platform/ui/ProgramEnd.h"
#include "tests/support/FirebirdTestDatabase.h"
#include "tests/support/FixedClock.h"
#include "tests/support/UiDoubles.h"

namespace {

// Binds a throwaway listener to loopback port 0 so the system picks a free port, and returns that
// number. The probe closes when it goes out of scope, so nothing is listening on the returned port
// yet.
quint16 FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Starts listening on the port only after a delay, then passes every connection on to the Firebird
// server: a server that comes up late, without touching the shared one.
class LateListener {
public:
    LateListener(quint16 port, int delayMs)
    {
        // The thread sleeps for delayMs before it binds. Until then, a caller polling the port
        // gets refused connections, just as it would from a server that is still starting.
        thread_ = std::thread([this, port, delayMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            const int listener = socket(AF_INET, SOCK_STREAM, 0);
            const int yes = 1;
            // SO_REUSEADDR lets the bind succeed on a port that a socket closed only moments ago
            // may still hold.
            setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            sockaddr_in at{};
            at.sin_family = AF_INET;
            at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            at.sin_port = htons(port);
            // If the port cannot be bound or listened on, the thread ends at once, and anyone
            // waiting on the port finds no server there.
            if (bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || listen(listener, 4) != 0) {
                close(listener);
                return;
            }
            // The 50 ms poll timeout lets the loop see stop_ within about that time, instead of
            // blocking in accept until the next client arrives.
            while (!stop_) {
                pollfd p{listener, POLLIN, 0};
                if (poll(&p, 1, 50) <= 0)
                    continue;
                const int client = accept(listener, nullptr, nullptr);
                if (client >= 0)
                    Pass(client);
            }
            close(listener);
        });
    }
    // Setting stop_ ends both the accept loop and any running relay at their next 50 ms poll, so
    // the join returns shortly.
    ~LateListener()
    {
        stop_ = true;
        thread_.join();
    }

private:
    // Relays bytes both ways between the accepted client and the Firebird server on loopback port
    // 3050. It stops when either side closes, a read or write fails, or stop_ is set. Both sockets
    // are closed on every path, including a failed connect.
    void Pass(int client)
    {
        const int server = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = htons(3050);
        if (::connect(server, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
            pollfd both[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            char buffer[8192];
            while (!stop_ && poll(both, 2, 50) >= 0) {
                bool closed = false;
                // Data read from side i is written to side 1 - i. A read of 0 bytes (the peer
                // closed), a failed read or a short write ends the relay.
                for (int i = 0; i < 2; ++i) {
                    if (!(both[i].revents & (POLLIN | POLLHUP)))
                        continue;
                    const ssize_t n = read(both[i].fd, buffer, sizeof buffer);
                    if (n <= 0 || write(both[1 - i].fd, buffer, size_t(n)) != n)
                        closed = true;
                }
                if (closed)
                    break;
            }
        }
        close(server);
        close(client);
    }

    // Atomic because the destructor writes it on the test's thread while the listener thread reads
    // it.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Records exit codes instead of ending the process, so a test can check which code a lost
// connection asked the program to exit with.
class RecordingEnd : public platform::ProgramEnd {
public:
    QList<int> codes;
    void Exit(int code) override { codes << code; }
};

const QString kPassword = testsupport::FirebirdPassword();

}  // namespace

// The services connection reports a version containing "Firebird". GetFirebirdPath returns an
// existing folder ending in '/', and a wrong password makes it throw EDatabaseError.
TEST(DbEnvironmentFirebird, ServicesGiveTheServersVersionAndFolder)
{
    platform::db::FirebirdServices services({}, testsupport::FirebirdUser(), kPassword);
    services.Attach();
    EXPECT_TRUE(services.ServerVersion().contains("Firebird")) << qPrintable(services.ServerVersion());
    services.Detach();

    TKvGenelCmp cmp;
    const QString path = cmp.GetFirebirdPath(kPassword);
    EXPECT_TRUE(path.endsWith('/'));
    EXPECT_TRUE(QDir(path).exists()) << qPrintable(path);
    EXPECT_THROW(cmp.GetFirebirdPath("wrong-password"), EDatabaseError);
}

TEST(DbEnvironmentFirebird, WaitsForALateServerAndGivesUpOnAnAbsentOne)
{
    TKvGenelCmp cmp;
    // The shared local server is reachable, so 3 tries 50 apart succeed.
    EXPECT_TRUE(cmp.WaitForFirebird(kPassword, 3, 50, false));

    // A free port on which nothing listens. Waiting returns false, throws EDatabaseError when the
    // fourth argument is true, and with 0 tries returns false even when throwing is asked for.
    const QString nobody = QStringLiteral("127.0.0.1/%1").arg(FreePort());
    EXPECT_FALSE(cmp.WaitForFirebird(kPassword, 3, 50, false, nobody));
    EXPECT_THROW(cmp.WaitForFirebird(kPassword, 2, 50, true, nobody), EDatabaseError);
    EXPECT_FALSE(cmp.WaitForFirebird(kPassword, 0, 50, true, nobody));

    const quint16 port = FreePort();
    // The listener opens the port after 400 ms. Up to 60 tries 100 apart outlast that delay, and
    // the relayed connection reaches the real server.
    LateListener late(port, 400);
    EXPECT_TRUE(cmp.WaitForFirebird(kPassword, 60, 100, false, QStringLiteral("127.0.0.1/%1").arg(port)));

    // A refused login is no server starting up: no more tries.
    EXPECT_FALSE(cmp.WaitForFirebird("wrong-password", 3, 50, false));
    EXPECT_THROW(cmp.WaitForFirebird("wrong-password", 3, 50, true), EDatabaseError);
}

// The server's folder and the wait for the server end within their bound, with a clear error, on a
// services manager that takes the connection and never answers.
TEST(DbEnvironmentFirebird, ASilentServicesManagerEndsEveryWaitWithinItsBound)
{
    const auto seconds = [](std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // This socket listens but never accepts. Connections complete into its backlog, so a client is
    // connected and then waits for a reply that never comes.
    const int mute = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(mute, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    ASSERT_EQ(listen(mute, 8), 0);
    socklen_t length = sizeof at;
    // Binding to port 0 left the choice of port to the system; getsockname reads the chosen port
    // back into at.
    getsockname(mute, reinterpret_cast<sockaddr*>(&at), &length);
    const auto closeMute = qScopeGuard([mute] { close(mute); });
    const QString silent = QStringLiteral("127.0.0.1/%1").arg(ntohs(at.sin_port));

    auto start = std::chrono::steady_clock::now();
    // With the bound of 1 given as the last argument, asking for the server's folder ends in
    // EDatabaseError. The 11-second limit leaves room for the bound plus slack.
    EXPECT_THROW(kv::FirebirdKlasoru(kPassword, silent, 1), EDatabaseError);
    EXPECT_LT(seconds(start), 11.0);

    // A silent server counts as one not ready yet: each try ends at the bound, then the next one.
    int waits = 0;
    start = std::chrono::steady_clock::now();
    // Two tries 10 apart. The callback runs once, between the two tries, so waits ends at 1, and
    // two bounded tries fit within 21 seconds.
    EXPECT_FALSE(kv::FirebirdBekle(
        kPassword, 2, 10, false, silent, [&waits](int) { ++waits; }, 1));
    EXPECT_EQ(waits, 1);
    EXPECT_LT(seconds(start), 21.0);
}

namespace {

// The selectivity the server holds for the index.
double IndexStatistics(TADConnection& connection, const QString& index)
{
    // The name is passed as a bound parameter, so an index name containing quotes or spaces needs
    // no escaping. The value comes from the first row, so the index must exist.
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME = :N");
    q.ParamByName("N")->SetAsString(index);
    q.Open();
    return q.Fields(0)->AsFloat();
}

}  // namespace

TEST(DbEnvironmentFirebird, IndexStatisticsReachIndexesWhoseNamesNeedQuotes)
{
    TADConnection connection;
    testsupport::OpenTestFirebird(connection);
    const QString table = testsupport::UniqueTestTableName("T_IDX_");
    // The index name holds double quotes and spaces, which the server accepts only inside a quoted
    // identifier.
    const QString index = "IDX \"" + table.mid(6, 8) + "\" b";
    connection.ExecSQL(QStringLiteral("CREATE TABLE %1 (A INTEGER)").arg(table));
    connection.ExecSQL(
        QStringLiteral("CREATE INDEX \"%1\" ON %2 (A)").arg(QString(index).replace("\"", "\"\""), table));
    connection.ExecSQL(QStringLiteral("INSERT INTO %1 SELECT 1 FROM RDB$DATABASE UNION ALL SELECT 2 FROM RDB$DATABASE "
                                      "UNION ALL SELECT 3 FROM RDB$DATABASE UNION ALL SELECT 4 FROM RDB$DATABASE")
                           .arg(table));
    // The index was created on an empty table, so its statistics read 0. After the rebuild, the 4
    // distinct values give a selectivity of 1/4 = 0.25.
    EXPECT_EQ(IndexStatistics(connection, index), 0.0);
    TKvGenelCmp cmp;
    EXPECT_TRUE(cmp.ReBuildIndexInFB(&connection));
    EXPECT_DOUBLE_EQ(IndexStatistics(connection, index), 0.25);
    testsupport::DropTestTable(connection, table);
}

TEST(DbEnvironmentFirebird, IndexStatisticsOnADialectOneDatabase)
{
    QString error;
    const QString database = testsupport::MakeOwnDatabase(QStringLiteral("DIALECT 1"), &error);
    ASSERT_FALSE(database.isEmpty()) << error.toStdString();
    // Dropped however the test ends.
    const auto drop = qScopeGuard([&] { EXPECT_EQ(testsupport::DropOwnDatabase(database), QString()); });
    ASSERT_EQ(testsupport::RunIsql(
                  QStringLiteral("CONNECT '%1' %2;\nCREATE TABLE T (A INTEGER);\nCREATE INDEX IDX_A ON T (A);\n"
                                 "COMMIT;\nINSERT INTO T VALUES (1);\nINSERT INTO T VALUES (2);\n"
                                 "INSERT INTO T VALUES (3);\nINSERT INTO T VALUES (4);\nCOMMIT;\n")
                      .arg(database, testsupport::IsqlLogin())
                      .toUtf8()),
              QString());
    TADConnection connection;
    testsupport::SetTestFirebird(connection);
    // Only the Database= line is replaced, so the login and driver stay as SetTestFirebird set
    // them.
    connection.Params.replaceInStrings(QRegularExpression("^Database=.*$"), "Database=" + database);
    connection.Open();
    EXPECT_EQ(IndexStatistics(connection, "IDX_A"), 0.0);
    TKvGenelCmp cmp;
    EXPECT_TRUE(cmp.ReBuildIndexInFB(&connection));
    EXPECT_DOUBLE_EQ(IndexStatistics(connection, "IDX_A"), 0.25);
    // Any transaction the rebuild left open is rolled back before closing, so the database can be
    // dropped.
    if (connection.InTransaction())
        connection.Rollback();
    connection.Close();
}

TEST(DbEnvironmentFirebird, ServerClockReadsTheServerThenCountsTicks)
{
    const double realNow = platform::QDateTimeToDateTime(QDateTime::currentDateTime());
    // From here the program's clock reads 2000-01-01 plus tick. A reading near realNow can
    // therefore have come only from the server.
    testsupport::FixedClock clock(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    // Kind 0 uses a TADConnection and kind 1 a TIBDatabase through the same base pointer, so both
    // connection types are checked.
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind);
        TADConnection connection;
        TIBDatabase ibDatabase;
        TADConnection* database = kind == 0 ? &connection : &ibDatabase;
        testsupport::OpenTestFirebird(*database);
        TKvGenelCmp cmp;
        cmp.Init(nullptr, nullptr, nullptr, nullptr, database, nullptr, nullptr, true);
        cmp.ServerTarihCreate();
        EXPECT_NEAR(cmp.SunucuTarihi(), realNow, 60.0 / 86400);  // the server's clock, not the test's
        const double read = cmp.SunucuTarihi();
        // The fake clock advances 5000 ms and the timer slot is invoked by name. SunucuTarihi then
        // grows by exactly 5000 ms as a day fraction, showing that the timer counts ticks rather
        // than asking the server again.
        clock.tick += 5000;
        QMetaObject::invokeMethod(&cmp, "ServerTarihTimer");
        EXPECT_NEAR(cmp.SunucuTarihi() - read, 5000.0 / platform::kMSecsPerDay, 1e-9);
        EXPECT_NEAR(cmp.GetServerDate(database), realNow, 60.0 / 86400);
    }
}

TEST(DbEnvironmentFirebird, SecondConnectionTakesTheSettingsOfTheFirst)
{
    TADConnection source, target;
    testsupport::OpenTestFirebird(source);
    // The target starts with another Database and an extra Stale setting. After ConnectDatabase,
    // neither is left, because the source's settings replace the target's list rather than merging
    // with it.
    target.Params << "Database=elsewhere"
                  << "Stale=1";
    TKvGenelCmp cmp;
    cmp.ConnectDatabase(&source, &target, testsupport::FirebirdDatabase(), true);
    EXPECT_TRUE(target.Connected());
    EXPECT_TRUE(target.InTransaction());
    EXPECT_EQ(target.DriverName(), "IB");
    EXPECT_EQ(target.ParamValue("Database"), testsupport::FirebirdDatabase());
    EXPECT_EQ(target.ParamValue("Stale"), "");
    // With false, the target takes the new database name but is left disconnected.
    cmp.ConnectDatabase(&source, &target, "other.fdb", false);
    EXPECT_FALSE(target.Connected());
    EXPECT_EQ(target.ParamValue("Database"), "other.fdb");
}

TEST(DbEnvironmentFirebird, LostConnectionRollsTheOthersBack)
{
    testsupport::RecordingMessageBoxes boxes;
    testsupport::ScopedMessageBoxes installBoxes(&boxes);
    RecordingEnd end;
    platform::ScopedInstall<platform::ProgramEnd> installEnd(&end);

    // Owned by the application object rather than by this scope, it stands for a connection
    // elsewhere in the program whose open transaction must be rolled back. It is deleted
    // explicitly at the end.
    auto* pending = new TADConnection(QCoreApplication::instance());  // another database of the program
    TADConnection lost, admin;
    testsupport::OpenTestFirebird(*pending);
    testsupport::OpenTestFirebird(lost);
    testsupport::OpenTestFirebird(admin);
    const QString table = testsupport::UniqueTestTableName("T_LOST_");
    admin.ExecSQL(QStringLiteral("CREATE TABLE %1 (A INTEGER)").arg(table));
    pending->StartTransaction();
    pending->ExecSQL(QStringLiteral("INSERT INTO %1 (A) VALUES (1)").arg(table));

    TADQuery id;
    id.SetConnection(&lost);
    id.SQL.SetText("SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    id.Open();
    // Deleting this attachment's row in MON$ATTACHMENTS makes the server end that attachment. The
    // next statement on lost therefore fails as a real lost connection.
    admin.ExecSQL(
        QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1").arg(id.Fields(0)->AsLargeInt()));
    id.Close();

    TKvGenelCmp cmp;
    try {
        lost.ExecSQL("SELECT 1 FROM RDB$DATABASE");
        FAIL() << "the attachment was ended";
    } catch (const EDatabaseError& e) {
        // The rollback of pending's uncommitted insert is confirmed below by a count of 0 rows,
        // alongside one message and a single exit with code 1.
        EXPECT_TRUE(cmp.ConnectionLost(nullptr, e)) << qPrintable(e.Message());
    }
    EXPECT_EQ(end.codes, QList<int>{1});
    EXPECT_EQ(boxes.shown.size(), 1);
    EXPECT_FALSE(pending->InTransaction());
    EXPECT_EQ(testsupport::CountRows(admin, table), 0);
    delete pending;
    testsupport::DropTestTable(admin, table);
}
