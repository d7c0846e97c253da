// What a host tells a Firebird connection: its client character set (CharacterSet) and SQL dialect
// (SQLDialect, else the database's own). Each test makes its own database with isql-fb beside the test
// database and drops it again; isql-fb reads the bytes that were stored.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QScopeGuard>

#include "platform/core/DateTime.h"
#include "platform/db/Query.h"
#include "tests/support/FirebirdTestDatabase.h"

namespace {

QString Login()
{
    return QStringLiteral("USER '%1' PASSWORD '%2'").arg(testsupport::FirebirdUser(), testsupport::FirebirdPassword());
}

// Runs an isql script (bytes as given); its output, or a failure when isql reports an error.
::testing::AssertionResult Isql(const QByteArray& script, QByteArray* output = nullptr)
{
    const QString failed = testsupport::RunIsql(script, output);
    if (!failed.isEmpty())
        return ::testing::AssertionFailure() << failed.toStdString();
    return ::testing::AssertionSuccess();
}

// A database of its own beside the test database, dropped when the test ends.
struct OwnDatabaseFirebird : ::testing::Test {
    QString database;

    void MakeDatabase(const QString& options)
    {
        QString error;
        database = testsupport::MakeOwnDatabase(options, &error);
        ASSERT_FALSE(database.isEmpty()) << error.toStdString();
    }
    void TearDown() override
    {
        if (!database.isEmpty())
            EXPECT_TRUE(Isql(QStringLiteral("CONNECT '%1' %2;\nDROP DATABASE;\n").arg(database, Login()).toUtf8()));
    }

    // A connection to it with these parameters added ("CharacterSet=WIN1254").
    void Connect(TADConnection& connection, const QStringList& params = {})
    {
        testsupport::SetTestFirebird(connection);
        connection.Params.replaceInStrings(QRegularExpression("^Database=.*$"), "Database=" + database);
        connection.Params << params;
        connection.Open();
    }

    // The bytes stored in T.AD of row ID, in hexadecimal as isql shows OCTETS.
    QByteArray StoredBytes(int id)
    {
        QByteArray out;
        EXPECT_TRUE(Isql(QStringLiteral("CONNECT '%1' %2;\nSET LIST ON;\nSELECT CAST(AD AS VARCHAR(40) CHARACTER SET "
                                        "OCTETS) AS B FROM T WHERE ID = %3;\n")
                             .arg(database, Login())
                             .arg(id)
                             .toUtf8(),
                         &out));
        const QRegularExpressionMatch m = QRegularExpression("B\\s+([0-9A-F]*)").match(QString::fromLatin1(out));
        return m.captured(1).toLatin1();
    }
};

// Turkish text of a Windows program in a database of character set NONE: "Şık" is DE FD 6B there.
struct NoneDatabaseFirebird : OwnDatabaseFirebird {
    void SetUp() override
    {
        MakeDatabase("DEFAULT CHARACTER SET NONE");
        ASSERT_TRUE(Isql("CONNECT '" + database.toUtf8() + "' " + Login().toUtf8() +
                         ";\nCREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(20), NOTE VARCHAR(20));\n"
                         "COMMIT;\nINSERT INTO T VALUES (1, x'DEFD6B', 'a');\nCOMMIT;\n"));
        ASSERT_EQ(StoredBytes(1), "DEFD6B");
    }
};

}  // namespace

TEST_F(NoneDatabaseFirebird, Win1254ReadsAndWritesTheTurkishTextExactly)
{
    TADConnection connection;
    Connect(connection, {"CharacterSet=WIN1254"});
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("SELECT ID, AD, NOTE FROM T");
    q.Open();
    EXPECT_EQ(q.FieldByName("AD")->AsString(), "Şık");
    q.Edit();
    q.FieldByName("AD")->SetAsString(q.FieldByName("AD")->AsString() + "!");
    q.Post();
    EXPECT_EQ(StoredBytes(1), "DEFD6B21");
    // A new row, and a statement text holding Turkish letters, in the same set.
    connection.ExecSQL("INSERT INTO T (ID, AD) VALUES (2, 'Çağ')");
    EXPECT_EQ(StoredBytes(2), "C761F0");

    // A letter the set has no byte for is refused, never written as another.
    q.Edit();
    q.FieldByName("AD")->SetAsString("Şık ✓");
    EXPECT_THROW(q.Post(), EDatabaseError);
    q.Cancel();
    EXPECT_EQ(StoredBytes(1), "DEFD6B21");
}

// Over UTF8 the bytes are no valid text: they are kept as they are, whatever else of the row is
// edited, and an edit of the text itself keeps them too.
TEST_F(NoneDatabaseFirebird, BytesNotReadExactlyAreNeverWrittenBackAltered)
{
    TADConnection connection;
    Connect(connection);
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("SELECT AD, NOTE FROM T");  // the key is not in the list
    q.Open();
    EXPECT_EQ(q.FieldByName("AD")->AsString().size(), 3);
    EXPECT_NE(q.FieldByName("AD")->AsString(), "Şık");
    q.Edit();
    q.FieldByName("NOTE")->SetAsString("b");
    try {
        q.Post();
    } catch (const EDatabaseError& e) {
        ADD_FAILURE() << e.Message().toStdString() << "\n" << e.SQL().toStdString();
    }
    EXPECT_EQ(StoredBytes(1), "DEFD6B");
    q.Edit();
    q.FieldByName("AD")->SetAsString(q.FieldByName("AD")->AsString() + "!");
    q.Post();
    EXPECT_EQ(StoredBytes(1), "DEFD6B21");
}

TEST_F(OwnDatabaseFirebird, ConnectionParametersThatAreNotSupportedAreRefused)
{
    MakeDatabase("");
    for (const QString& param : {"CharacterSet=KOI8R", "SQLDialect=4", "SQLDialect=x"}) {
        TADConnection connection;
        EXPECT_THROW(Connect(connection, {param}), EDatabaseError) << qPrintable(param);
        EXPECT_FALSE(connection.Connected());
    }
}

// A dialect-1 database is spoken to in its own dialect unless the host names another.
TEST_F(OwnDatabaseFirebird, DialectOneDatabaseIsSpokenToInItsDialect)
{
    MakeDatabase("DIALECT 1");
    TADConnection connection;
    Connect(connection);
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("SELECT 1/2, \"abc\" FROM RDB$DATABASE");
    q.Open();
    EXPECT_DOUBLE_EQ(q.Fields(0)->AsFloat(), 0.5);
    EXPECT_EQ(q.Fields(1)->AsString(), "abc");
    q.Close();
    EXPECT_NO_THROW(connection.ExecSQL("CREATE TABLE D (D DATE)"));
    connection.ExecSQL("INSERT INTO D VALUES ('2024-02-29 13:45:00')");
    q.SQL.SetText("SELECT D FROM D");
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsDateTime(), platform::EncodeDate(2024, 2, 29) + platform::EncodeTime(13, 45, 0, 0));
    q.Close();
    connection.Close();

    // Named, dialect 3 is used: there DATE is refused on this database, as isql refuses it.
    Connect(connection, {"SQLDialect=3"});
    EXPECT_THROW(connection.ExecSQL("CREATE TABLE E (D DATE)"), EDatabaseError);
    q.SQL.SetText("SELECT 1/2 FROM RDB$DATABASE");
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsInteger(), 0);
}
