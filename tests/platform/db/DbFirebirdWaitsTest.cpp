// Every call that waits on the Firebird server ends within its bound when the server stops answering
// (through a proxy of the test's own that goes silent, deaf or cut), and only then: a long statement on
// a server that still works runs to its end.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "platform/db/FirebirdServices.h"
#include "platform/db/Query.h"
#include "tests/support/FirebirdOwnDatabase.h"
#include "tests/support/FirebirdTable.h"
#include "tests/support/ServerProxy.h"

namespace {

using testsupport::ServerProxy;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// An EXECUTE BLOCK that keeps the server busy for the given milliseconds, then gives one row when
// asked to.
QString BusyBlock(int ms, bool row = false)
{
    return QStringLiteral(
               "EXECUTE BLOCK %1 AS DECLARE T TIMESTAMP; DECLARE N INTEGER; BEGIN T = CAST('NOW' AS "
               "TIMESTAMP); WHILE (DATEDIFF(MILLISECOND FROM T TO CAST('NOW' AS TIMESTAMP)) < %2) DO "
               "N = 0; %3 END")
        .arg(row ? "RETURNS (R INTEGER)" : "")
        .arg(ms)
        .arg(row ? "R = 1; SUSPEND;" : "");
}

// A listener that takes connections and never says a word.
class MuteListener {
public:
    MuteListener()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 8);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~MuteListener() { ::close(fd_); }
    QString Server() const { return QStringLiteral("127.0.0.1/%1").arg(port_); }

private:
    int fd_ = -1;
    int port_ = 0;
};

struct FirebirdWaits : testsupport::FirebirdTableTest<> {
    void SetUp() override
    {
        CreateTable("T_WAIT_", "ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(20)");
        for (int id = 1; id <= 8; ++id)
            connection.ExecSQL(QStringLiteral("INSERT INTO %1 (ID, AD) VALUES (%2, 'a')").arg(table).arg(id));
    }

    // A connection through the proxy, waiting one second on a silent server.
    void OpenThrough(ServerProxy& proxy, TADConnection& c, const QStringList& more = {})
    {
        c.SetDriverName("IB");
        c.Params = proxy.Params(1) + more;
        c.Open();
    }
};

// What a call that waits on the server is made ready by (through the connection and a query on it),
// and the call itself.
struct ServerCall {
    const char* name;
    std::function<void(TADConnection&, TADQuery&, const QString& table)> before;
    std::function<void(TADConnection&, TADQuery&, const QString& table)> call;
    bool raises = true;  // a rollback on a lost connection is done: the server drops the transaction
};

const auto kNothing = [](TADConnection&, TADQuery&, const QString&) {};

}  // namespace

// Each call ends with a lost connection within the receive time-out and the check that the server is
// gone, long before the proxy gives up on its own; none turns the failure into a result.
TEST_F(FirebirdWaits, EveryCallOnASilentOrCutServerEndsWithALostConnection)
{
    const ServerCall calls[] = {
        {"rows affected",
         [](auto& c, auto& q, const QString& t) {
             c.StartTransaction();
             q.SQL.SetText(QStringLiteral("UPDATE %1 SET AD = 'b'").arg(t));
             q.ExecSQL();
         },
         [](auto&, auto& q, const QString&) {
             try {
                 ADD_FAILURE() << q.RowsAffected() << " rows reported";
             } catch (const EDatabaseError&) {
                 EXPECT_THROW(q.RowsAffected(), EDatabaseError) << "asked again, the count became a number";
                 throw;
             }
         }},
        {"execute", kNothing,
         [](auto& c, auto&, const QString& t) { c.ExecSQL(QStringLiteral("UPDATE %1 SET AD = 'c'").arg(t)); }},
        {"open", kNothing,
         [](auto&, auto& q, const QString& t) {
             q.SQL.SetText(QStringLiteral("SELECT * FROM %1").arg(t));
             q.Open();
         }},
        {"start transaction", kNothing, [](auto& c, auto&, const QString&) { c.StartTransaction(); }},
        {"commit", [](auto& c, auto&, const QString&) { c.StartTransaction(); },
         [](auto& c, auto&, const QString&) { c.Commit(); }},
        {"commit retaining", [](auto& c, auto&, const QString&) { c.StartTransaction(); },
         [](auto& c, auto&, const QString&) { c.CommitRetaining(); }},
        {"fetch",
         [](auto&, auto& q, const QString&) {
             q.SQL.SetText("SELECT A.RDB$RELATION_ID FROM RDB$RELATIONS A, RDB$RELATIONS B, RDB$RELATIONS C");
             q.Open();
         },
         [](auto&, auto& q, const QString&) {
             for (int rows = 0; !q.Eof() && rows < 1'000'000; ++rows)
                 q.Next();
         }},
        {"rollback", [](auto& c, auto&, const QString&) { c.StartTransaction(); },
         [](auto& c, auto&, const QString&) { c.Rollback(); }, false},
    };
    for (const bool cut : {false, true})
        for (const ServerCall& call : calls) {
            SCOPED_TRACE(std::string(call.name) + (cut ? ", cut" : ", silent"));
            ServerProxy proxy;
            TADConnection c;
            OpenThrough(proxy, c);
            TADQuery q;
            q.SetConnection(&c);
            call.before(c, q, table);
            cut ? proxy.Cut() : proxy.Silence();
            const auto start = Clock::now();
            try {
                call.call(c, q, table);
                EXPECT_FALSE(call.raises) << "the call succeeded";
            } catch (const EDatabaseError& e) {
                EXPECT_TRUE(e.IsConnectionLost()) << e.Message().toStdString();
                EXPECT_FALSE(c.Connected());
            }
            EXPECT_LT(SecondsSince(start), 12.0);
            EXPECT_FALSE(proxy.Released()) << "the client waited until the proxy cut the connection";
            EXPECT_FALSE(c.InTransaction());
        }
}

// A server that answers the first steps of the login and then keeps silent ends the attach at the
// login time-out, whichever step it stops at.
TEST(FirebirdWaitsLogin, ASilentServerEndsTheAttachAtTheLoginTimeout)
{
    for (const int replies : {1, 2, 3}) {
        SCOPED_TRACE(replies);
        ServerProxy proxy;
        proxy.SilenceAfterReplies(replies);
        TADConnection c;
        c.SetDriverName("IB");
        c.Params = proxy.Params(1) << "LoginTimeout=1";
        const auto start = Clock::now();
        EXPECT_THROW(c.Open(), EDatabaseError);
        EXPECT_LT(SecondsSince(start), 11.0);
        EXPECT_FALSE(proxy.Released());
        EXPECT_FALSE(c.Connected());
    }
}

// The server stays busy longer than the receive time-out, and answers: the statement runs to its end,
// whether it is executed or its row is fetched.
TEST_F(FirebirdWaits, ALongStatementOnALiveServerRunsToItsEnd)
{
    ServerProxy proxy;
    TADConnection c;
    OpenThrough(proxy, c);
    auto start = Clock::now();
    EXPECT_NO_THROW(c.ExecSQL(BusyBlock(3500)));
    EXPECT_GE(SecondsSince(start), 3.4);

    TADQuery q;
    q.SetConnection(&c);
    q.SQL.SetText(BusyBlock(3500, true));
    start = Clock::now();
    q.Open();
    EXPECT_GE(SecondsSince(start), 3.4);
    EXPECT_EQ(q.Fields(0)->AsInteger(), 1);
    EXPECT_TRUE(c.Connected());
    EXPECT_FALSE(proxy.Released());
}

// The server stops answering while a long statement runs: the wait ends soon after, not when the
// statement would have ended.
TEST_F(FirebirdWaits, AServerGoneSilentDuringALongStatementEndsItsWait)
{
    ServerProxy proxy;
    TADConnection c;
    OpenThrough(proxy, c);
    std::thread silence([&proxy] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        proxy.Silence();
    });
    const auto start = Clock::now();
    EXPECT_THROW(c.ExecSQL(BusyBlock(20000)), EDBConnectionLost);
    silence.join();
    EXPECT_LT(SecondsSince(start), 15.0);
    EXPECT_FALSE(proxy.Released());
}

// A time limit the host sets cancels the statement; the connection stays and runs the next one.
TEST_F(FirebirdWaits, AStatementTimeLimitCancelsOnlyTheStatement)
{
    ServerProxy proxy;
    TADConnection c;
    c.SetDriverName("IB");
    c.Params = proxy.Params(30) << "CmdExecTimeout=1000";
    c.Open();
    // A quick statement first: the limit of the next one ends long before this one's receive time-out.
    EXPECT_EQ(c.ExecSQL(QStringLiteral("UPDATE %1 SET AD = 'e'").arg(table)), 8);
    const auto start = Clock::now();
    try {
        c.ExecSQL(BusyBlock(5000));
        ADD_FAILURE() << "the statement ran past its limit";
    } catch (const EDatabaseError& e) {
        EXPECT_FALSE(e.IsConnectionLost()) << e.Message().toStdString();
    }
    EXPECT_LT(SecondsSince(start), 4.0);
    EXPECT_TRUE(c.Connected());
    EXPECT_EQ(c.ExecSQL(QStringLiteral("UPDATE %1 SET AD = 'd'").arg(table)), 8);
}

// The commit reaches the server, its reply does not: the error says the outcome is unknown, and the
// rows are there. The check that the server still works on it finds nothing to do, or gets no answer
// either.
TEST_F(FirebirdWaits, ACommitWhoseReplyIsLostSaysTheOutcomeIsUnknown)
{
    for (const bool checkAnswered : {false, true})
        for (const bool retaining : {false, true}) {
            SCOPED_TRACE(retaining ? "commit retaining" : "commit");
            SCOPED_TRACE(checkAnswered ? "check answered" : "check unanswered");
            connection.ExecSQL(QStringLiteral("DELETE FROM %1").arg(table));
            ServerProxy proxy;
            TADConnection c;
            OpenThrough(proxy, c);
            c.StartTransaction();
            for (int id = 1; id <= 100; ++id)
                c.ExecSQL(QStringLiteral("INSERT INTO %1 (ID, AD) VALUES (%2, 'x')").arg(table).arg(id));
            if (checkAnswered)
                proxy.FaultLaterConnections({.spared = true});
            proxy.Deafen();
            const auto start = Clock::now();
            try {
                retaining ? c.CommitRetaining() : c.Commit();
                ADD_FAILURE() << "the commit succeeded";
            } catch (const EDatabaseError& e) {
                EXPECT_TRUE(e.IsConnectionLost());
                EXPECT_TRUE(e.Message().contains("outcome of the commit is unknown")) << e.Message().toStdString();
            }
            EXPECT_LT(SecondsSince(start), 12.0);
            EXPECT_GT(proxy.Connections(), 1) << "no check ran";
            EXPECT_EQ(testsupport::CountRows(connection, table), 100);
        }
}

// A services manager that accepts and never answers, that answers the first step of the login only,
// or that goes silent after the attach, ends each wait within the bound with a clear error.
TEST(FirebirdServicesWaits, ASilentServicesManagerEndsEveryWait)
{
    MuteListener mute;
    ServerProxy late;
    late.SilenceAfterReplies(1);
    for (const QString& server : {mute.Server(), late.Server()}) {
        SCOPED_TRACE(server.toStdString());
        platform::db::FirebirdServices services(server, testsupport::FirebirdUser(), testsupport::FirebirdPassword());
        services.SetTimeout(1);
        const auto start = Clock::now();
        try {
            services.Attach();
            ADD_FAILURE() << "attached to a server that never answered";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().contains("did not answer")) << e.Message().toStdString();
        }
        EXPECT_LT(SecondsSince(start), 11.0);
        EXPECT_FALSE(services.Attached());
    }
    EXPECT_FALSE(late.Released());
    const std::function<QString(platform::db::FirebirdServices&)> queries[] = {
        [](auto& s) { return s.RootDirectory(); },
        [](auto& s) { return s.ServerVersion(); },
    };
    for (const auto& query : queries) {
        ServerProxy proxy;
        platform::db::FirebirdServices services(proxy.Server(), testsupport::FirebirdUser(),
                                                testsupport::FirebirdPassword());
        services.SetTimeout(1);
        services.Attach();
        EXPECT_FALSE(query(services).isEmpty());
        proxy.Silence();
        const auto start = Clock::now();
        try {
            query(services);
            ADD_FAILURE() << "a silent services manager answered";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().contains("did not answer")) << e.Message().toStdString();
        }
        EXPECT_LT(SecondsSince(start), 11.0);
        EXPECT_FALSE(proxy.Released());
        services.Detach();
    }
}

// The check whether the server still works on a call answers its question, then never answers its
// detach: the call and the closing of the connection still end within their bounds.
TEST_F(FirebirdWaits, ABusyCheckWhoseDetachIsNeverAnsweredStillEnds)
{
    ServerProxy proxy;
    auto c = std::make_unique<TADConnection>();
    OpenThrough(proxy, *c);
    // One check runs whole: its replies are counted.
    c->ExecSQL(BusyBlock(1800));
    ASSERT_GT(proxy.Connections(), 1) << "no check ran";
    const int replies = proxy.RepliesOfLastClosed();
    ASSERT_GT(replies, 2);
    proxy.FaultLaterConnections({replies - 1, 0});
    const auto start = Clock::now();
    auto call = std::async(std::launch::async, [&c] {
        try {
            c->ExecSQL(BusyBlock(3000));
        } catch (const EDatabaseError&) {}
        c.reset();
    });
    EXPECT_EQ(call.wait_for(std::chrono::seconds(30)), std::future_status::ready) << "the call or its closing hangs";
    call.wait();
    EXPECT_LT(SecondsSince(start), 30.0);
    EXPECT_FALSE(proxy.Released()) << "the client waited until the proxy cut the connection";
}

// Every reply to the check comes late, each within the check's bound: the server is alive, and the
// statement runs to its end.
TEST_F(FirebirdWaits, ACheckAnsweredLateWithinItsBoundKeepsTheStatementRunning)
{
    ServerProxy proxy;
    TADConnection c;
    OpenThrough(proxy, c);
    proxy.FaultLaterConnections({0, 1500});
    const auto start = Clock::now();
    try {
        c.ExecSQL(BusyBlock(4000));
    } catch (const EDatabaseError& e) {
        ADD_FAILURE() << e.Message().toStdString();
    }
    EXPECT_GE(SecondsSince(start), 3.9);
    EXPECT_TRUE(c.Connected());
    EXPECT_GT(proxy.Connections(), 1) << "no check ran";
}

namespace {

// A database of its own with triggers that reach every connection and every commit.
struct FirebirdWaitsTriggers : testsupport::OwnDatabaseFirebird {
    void SetUp() override
    {
        MakeDatabase();
        // "One session per user"; the connections the triggers let in are logged. A commit waits as
        // long as its transaction's rows in SLOW say.
        ASSERT_TRUE(Run(QStringLiteral(
            "CREATE EXCEPTION ONE_SESSION_ONLY 'one session only';\n"
            "CREATE TABLE LOGINS (ID INTEGER);\n"
            "CREATE TABLE T (ID INTEGER);\n"
            "CREATE TABLE SLOW (TRA BIGINT, MS INTEGER);\n"
            "COMMIT;\n"
            "SET TERM ^;\n"
            "CREATE TRIGGER ONE_SESSION ON CONNECT AS BEGIN\n"
            "  IF (EXISTS (SELECT 1 FROM MON$ATTACHMENTS WHERE MON$USER = CURRENT_USER AND MON$SYSTEM_FLAG = 0\n"
            "      AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION)) THEN\n"
            "    EXCEPTION ONE_SESSION_ONLY;\n"
            "  INSERT INTO LOGINS VALUES (CURRENT_CONNECTION);\n"
            "END^\n"
            "CREATE TRIGGER SLOW_COMMIT ON TRANSACTION COMMIT AS DECLARE T TIMESTAMP; DECLARE N INTEGER; BEGIN\n"
            "  T = CAST('NOW' AS TIMESTAMP);\n"
            "  WHILE (DATEDIFF(MILLISECOND FROM T TO CAST('NOW' AS TIMESTAMP)) <\n"
            "         COALESCE((SELECT SUM(MS) FROM SLOW WHERE TRA = CURRENT_TRANSACTION), 0)) DO N = 0;\n"
            "END^\n"
            "SET TERM ;^\n"
            "COMMIT;\n")));
    }
    void TearDown() override
    {
        if (!user.isEmpty()) {
            EXPECT_TRUE(Run(QStringLiteral("DROP USER %1;\nCOMMIT;\n").arg(user)));
        }
        OwnDatabaseFirebird::TearDown();
    }

    // A user with no rights over the database.
    QString MakeUser()
    {
        user = testsupport::UniqueTestTableName("U_");
        EXPECT_TRUE(Run(QStringLiteral("CREATE USER %1 PASSWORD 'pw';\nCOMMIT;\n").arg(user)));
        return user;
    }

    qint64 Logins()
    {
        QByteArray out;
        EXPECT_TRUE(Run(QStringLiteral("SET LIST ON;\nSELECT COUNT(*) AS N FROM LOGINS;\n"), &out));
        return QRegularExpression("N\\s+(\\d+)").match(QString::fromLatin1(out)).captured(1).toLongLong();
    }

    QString user;
};

}  // namespace

// The database lets one session per user in: the check's own login is refused, which is an answer
// of a live server; an owner's check does not fire the connect trigger at all.
TEST_F(FirebirdWaitsTriggers, ACheckWhoseLoginIsRefusedTakesTheServerForAlive)
{
    const QString plain = MakeUser();
    for (const bool owner : {true, false}) {
        SCOPED_TRACE(owner ? "owner" : "plain user");
        const qint64 before = Logins();
        TADConnection c;
        Connect(c, {"ReceiveTimeout=1"});
        if (!owner) {
            c.Close();
            c.Params.replaceInStrings(QRegularExpression("^User_Name=.*$"), "User_Name=" + plain);
            c.Params.replaceInStrings(QRegularExpression("^Password=.*$"), "Password=pw");
            c.Open();
        }
        const auto start = Clock::now();
        try {
            c.ExecSQL(BusyBlock(3500));
        } catch (const EDatabaseError& e) {
            ADD_FAILURE() << e.Message().toStdString();
        }
        EXPECT_GE(SecondsSince(start), 3.4);
        EXPECT_TRUE(c.Connected());
        c.Close();
        // The plain user's connection is made after an owner's.
        EXPECT_EQ(Logins(), before + (owner ? 1 : 2)) << "a check's login was taken for a session";
    }
}

// A commit whose trigger works longer than the receive time-out is a live server's work: it ends,
// and its rows are there.
TEST_F(FirebirdWaitsTriggers, ACommitLongerThanTheReceiveTimeoutRunsToItsEnd)
{
    for (const bool retaining : {false, true}) {
        SCOPED_TRACE(retaining ? "commit retaining" : "commit");
        TADConnection c;
        Connect(c, {"ReceiveTimeout=1"});
        c.ExecSQL("DELETE FROM T");
        c.StartTransaction();
        c.ExecSQL("INSERT INTO T VALUES (1)");
        c.ExecSQL("INSERT INTO SLOW VALUES (CURRENT_TRANSACTION, 3500)");
        const auto start = Clock::now();
        try {
            retaining ? c.CommitRetaining() : c.Commit();
        } catch (const EDatabaseError& e) {
            ADD_FAILURE() << e.Message().toStdString();
        }
        EXPECT_GE(SecondsSince(start), 3.4);
        EXPECT_TRUE(c.Connected());
        if (c.InTransaction())
            c.Rollback();
        EXPECT_EQ(testsupport::CountRows(c, "T"), 1);
    }
}

// The commit of indices on a large table works seconds with no statement running: it ends, and the
// indices are there.
TEST_F(FirebirdWaitsTriggers, ACommitBuildingALargeIndexRunsToItsEnd)
{
    ASSERT_TRUE(Run(QStringLiteral(
        "CREATE TABLE BIG (ID INTEGER, S VARCHAR(100));\nCOMMIT;\n"
        "INSERT INTO BIG SELECT FIRST 200000 A.RDB$TYPE, UUID_TO_CHAR(GEN_UUID()) || UUID_TO_CHAR(GEN_UUID()) "
        "FROM RDB$TYPES A, RDB$TYPES B, RDB$TYPES C;\nCOMMIT;\n")));
    TADConnection c;
    Connect(c, {"ReceiveTimeout=1"});
    c.StartTransaction();
    c.ExecSQL("CREATE INDEX BIG_A ON BIG (S)");
    c.ExecSQL("CREATE DESCENDING INDEX BIG_B ON BIG (S)");
    c.ExecSQL("CREATE INDEX BIG_C ON BIG (ID, S)");
    try {
        c.Commit();
    } catch (const EDatabaseError& e) {
        ADD_FAILURE() << e.Message().toStdString();
    }
    EXPECT_TRUE(c.Connected());
    EXPECT_EQ(testsupport::CountRows(c, "RDB$INDICES", "RDB$RELATION_NAME = 'BIG'"), 3);
}

// A transaction that only read: its connection lost at the commit is said to be lost, with no note
// that data may have been saved; one that wrote keeps the note.
TEST_F(FirebirdWaits, ACommitOfReadsOnlyWhoseConnectionIsLostSaysItIsLost)
{
    const struct {
        const char* name;
        std::function<void(TADConnection&, const QString& table)> work;
        bool mayHaveWritten;
    } cases[] = {
        {"select",
         [](auto& c, const QString& t) {
             TADQuery q;
             q.SetConnection(&c);
             q.SQL.SetText(QStringLiteral("SELECT * FROM %1").arg(t));
             q.Open();
             q.Last();
         },
         false},
        {"insert",
         [](auto& c, const QString& t) {
             c.ExecSQL(QStringLiteral("INSERT INTO %1 (ID, AD) VALUES (99, 'x')").arg(t));
         },
         true},
        {"selectable block",
         [](auto& c, const QString& t) {
             TADQuery q;
             q.SetConnection(&c);
             q.SQL.SetText(QStringLiteral("EXECUTE BLOCK RETURNS (R INTEGER) AS BEGIN UPDATE %1 SET AD = 'y'; R = 1; "
                                          "SUSPEND; END")
                               .arg(t));
             q.Open();
         },
         true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ServerProxy proxy;
        TADConnection c;
        OpenThrough(proxy, c);
        c.StartTransaction();
        k.work(c, table);
        proxy.Deafen();
        try {
            c.Commit();
            ADD_FAILURE() << "the commit succeeded";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.IsConnectionLost());
            EXPECT_EQ(e.Message().contains("outcome of the commit is unknown"), k.mayHaveWritten)
                << e.Message().toStdString();
        }
    }
}
