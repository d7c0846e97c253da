// What a host tells a Firebird connection: its client character set (CharacterSet) and SQL dialect
// (SQLDialect, else the database's own). Each test makes its own database with isql-fb beside the test
// database and drops it again; isql-fb reads the bytes that were stored.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QScopeGuard>

#include "platform/core/DateTime.h"
#include "platform/db/Query.h"
#include "platform/db/SqlLiterals.h"
#include "tests/support/FirebirdOwnDatabase.h"

namespace {

using testsupport::Isql;

QString Login() { return testsupport::IsqlLogin(); }

// A database of its own beside the test database, dropped when the test ends.
struct OwnDatabaseFirebird : testsupport::OwnDatabaseFirebird {
    // The bytes stored in AD of row ID, in hexadecimal as isql shows OCTETS.
    QByteArray StoredBytes(int id, const QString& table = QStringLiteral("T"))
    {
        QByteArray out;
        EXPECT_TRUE(Isql(QStringLiteral("CONNECT '%1' %2;\nSET LIST ON;\nSELECT CAST(AD AS VARCHAR(40) CHARACTER SET "
                                        "OCTETS) AS B FROM %4 WHERE ID = %3;\n")
                             .arg(database, Login())
                             .arg(id)
                             .arg(table)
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

// Over a NONE connection the program's texts are in WIN1254, as the Windows program sent them: a
// letter in the statement's text is stored as in a parameter, in a column of NONE, WIN1254 or UTF8,
// and a filter edit's literal condition finds the row.
TEST_F(NoneDatabaseFirebird, LiteralsAndParametersAreStoredAlikeOverNone)
{
    ASSERT_TRUE(Isql("CONNECT '" + database.toUtf8() + "' " + Login().toUtf8() +
                     ";\nCREATE TABLE W (ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(20) CHARACTER SET WIN1254);\n"
                     "CREATE TABLE U (ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(20) CHARACTER SET UTF8);\n"));
    const QString text = QStringLiteral("ğüşıöçĞÜŞİÖÇ");
    TADConnection connection;
    Connect(connection, {"CharacterSet=NONE"});
    for (const QString table : {"T", "W", "U"}) {
        SCOPED_TRACE(table.toStdString());
        const QByteArray bytes =
            table == "U" ? "C49FC3BCC59FC4B1C3B6C3A7C49EC39CC59EC4B0C396C387" : "F0FCFEFDF6E7D0DCDEDDD6C7";
        connection.ExecSQL(QStringLiteral("INSERT INTO %1 (ID, AD) VALUES (2, '%2')").arg(table, text));
        connection.ExecSQL(QStringLiteral("INSERT INTO %1 (ID, AD) VALUES (:ID, :AD)").arg(table), {3, text});
        connection.Commit();
        EXPECT_EQ(StoredBytes(2, table), bytes);
        EXPECT_EQ(StoredBytes(3, table), bytes);

        TADQuery q;
        q.SetConnection(&connection);
        for (const int op : {kv::sfEsit, kv::sfLike1, kv::sfLike2}) {
            q.SQL.SetText(QStringLiteral("SELECT ID, AD FROM %1 WHERE AD%2 ORDER BY ID")
                              .arg(table, kv::SQLFiltreKodOlustur(op == kv::sfEsit ? text : QStringLiteral("şıö"), op,
                                                                  TDatabaseType::dbtFirebird)));
            q.Open();
            EXPECT_EQ(q.RecordCount(), op == kv::sfLike1 ? 0 : 2) << op;  // sfLike1 is "begins with"
            for (; !q.Eof(); q.Next())
                EXPECT_EQ(q.FieldByName("AD")->AsString().toStdString(), text.toStdString());
            q.Close();
        }

        // What the page lacks is refused in the text whole, named as the character it is.
        for (const QString& wrong : {QStringLiteral("a✓"), QStringLiteral("a😀")}) {
            const QString code = wrong.endsWith(QStringLiteral("✓")) ? "U+2713" : "U+1F600";
            try {
                connection.ExecSQL(QStringLiteral("INSERT INTO %1 (ID, AD) VALUES (4, '%2')").arg(table, wrong));
                ADD_FAILURE() << "stored " << wrong.toStdString();
            } catch (const EDatabaseError& e) {
                EXPECT_TRUE(e.Message().contains(code) && e.Message().contains(wrong.mid(1)))
                    << e.Message().toStdString();
            }
            if (table == "U")
                continue;  // as a parameter a column of UTF8 holds it
            EXPECT_THROW(
                connection.ExecSQL(QStringLiteral("INSERT INTO %1 (ID, AD) VALUES (:ID, :AD)").arg(table), {4, wrong}),
                EDatabaseError);
        }
        connection.Commit();
        EXPECT_EQ(StoredBytes(4, table), "");
    }
    // A literal that names its set itself keeps it.
    connection.ExecSQL(QStringLiteral("INSERT INTO U (ID, AD) VALUES (5, _UTF8 'abc')"));
    connection.Commit();
    EXPECT_EQ(StoredBytes(5, "U"), "616263");
}

// Half a surrogate pair is no character: a parameter holding one is refused on every client character
// set, naming it, instead of being stored as "?".
TEST_F(NoneDatabaseFirebird, LoneSurrogateIsRefused)
{
    for (const char* charset : {"UTF8", "WIN1254", "NONE"}) {
        SCOPED_TRACE(charset);
        TADConnection connection;
        Connect(connection, {QStringLiteral("CharacterSet=") + charset});
        for (const QChar half : {QChar(0xD83D), QChar(0xDE00), QChar(0xDC10)}) {
            try {
                connection.ExecSQL("INSERT INTO T (ID, NOTE) VALUES (5, :NOTE)", {QStringLiteral("a") + half});
                ADD_FAILURE() << "stored U+" << QString::number(half.unicode(), 16).toStdString();
            } catch (const EDatabaseError& e) {
                EXPECT_TRUE(e.Message().contains(QStringLiteral("U+%1").arg(half.unicode(), 4, 16).toUpper()))
                    << e.Message().toStdString();
            }
        }
        connection.Commit();
    }
    QByteArray out;
    ASSERT_TRUE(Isql("CONNECT '" + database.toUtf8() + "' " + Login().toUtf8() +
                         ";\nSET LIST ON;\nSELECT COUNT(*) AS N FROM T WHERE ID = 5;\n",
                     &out));
    EXPECT_TRUE(out.contains("N                               0") || out.simplified() == "N 0") << out.toStdString();
}

TEST_F(OwnDatabaseFirebird, ConnectionParametersThatAreNotSupportedAreRefused)
{
    MakeDatabase("");
    for (const char* param : {"CharacterSet=KOI8R", "SQLDialect=4", "SQLDialect=x"}) {
        TADConnection connection;
        EXPECT_THROW(Connect(connection, {param}), EDatabaseError) << param;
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
