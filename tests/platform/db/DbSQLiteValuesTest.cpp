// Values of a SQLite database as other writers leave them: dates in the text forms they use, and
// numbers beyond what a NUMERIC column's field can hold.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/core/Bcd.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"

namespace {

class DbSQLiteValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection.SetDriverName("SQLite");
        connection.Params << "Database=" + dir.filePath("t.db");
    }
    QTemporaryDir dir;
    TADConnection connection;
};

TEST_F(DbSQLiteValues, DateTextsOfEveryWriterRead)
{
    const double feb29 = platform::EncodeDate(2024, 2, 29);
    const double ms = 1.0 / platform::kMSecsPerDay;
    const double t134530 = (13 * 3600 + 45 * 60 + 30) * 1000 * ms;
    struct Case {
        const char* declared;
        const char* text;
        double expected;
    } cases[] = {
        {"TIMESTAMP", "2024-02-29 13:45:30.123", feb29 + t134530 + 123 * ms},
        {"TIMESTAMP", "2024-02-29 13:45:30", feb29 + t134530},
        {"TIMESTAMP", "2024-02-29T13:45:30", feb29 + t134530},
        {"TIMESTAMP", "2024-02-29 13:45", feb29 + (13 * 60 + 45) * 60000 * ms},
        {"TIMESTAMP", "2024-02-29T13:45:30.5", feb29 + t134530 + 500 * ms},
        {"TIMESTAMP", "2024-02-29 13:45:30.123000", feb29 + t134530 + 123 * ms},
        {"TIMESTAMP", "2024-02-29", feb29},
        {"DATETIME", "1850-06-15 06:00:00.000", platform::EncodeDate(1850, 6, 15) - 0.25},
        {"DATE", "2024-02-29", feb29},
        {"DATE", "1850-06-15", platform::EncodeDate(1850, 6, 15)},
        {"TIME", "13:45:30.250", t134530 + 250 * ms},
        {"TIME", "13:45:30", t134530},
        {"TIME", "13:45", (13 * 60 + 45) * 60000 * ms},
        {"TIMESTAMP", "45351.5", 45351.5},  // a number kept as text
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.declared) + " " + c.text);
        const QString table = QStringLiteral("D%1").arg(n++);
        connection.ExecSQL(QStringLiteral("CREATE TABLE %1 (V %2)").arg(table, QLatin1String(c.declared)));
        connection.ExecSQL(QStringLiteral("INSERT INTO %1 VALUES ('%2')").arg(table, QLatin1String(c.text)));
        TADQuery q;
        q.SetConnection(&connection);
        q.SQL.SetText("SELECT V FROM " + table);
        q.Open();
        EXPECT_NEAR(q.Fields(0)->AsDateTime(), c.expected, ms / 10);
    }
}

TEST_F(DbSQLiteValues, InvalidDateTextReadsAsZeroNotAnotherDate)
{
    connection.ExecSQL("CREATE TABLE D (V TIMESTAMP)");
    connection.ExecSQL("INSERT INTO D VALUES ('2024-02-30 10:00:00'), ('2024-13-01'), ('yarın')");
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("SELECT V FROM D");
    q.Open();
    for (; !q.Eof(); q.Next())
        EXPECT_EQ(q.Fields(0)->AsDateTime(), 0.0) << q.RecNo();
}

// SQLite keeps a NUMERIC value as a double when it has a fraction or exceeds 64 bits, and a text that is
// no number as text: the table opens, the value reads as SQLite holds it, and only the exact form that
// cannot hold it raises.
TEST_F(DbSQLiteValues, NumericBeyondItsFieldOpensAndRaisesOnlyWhenReadExactly)
{
    connection.ExecSQL("CREATE TABLE N (ID INTEGER, V NUMERIC(18,4))");
    connection.ExecSQL(
        "INSERT INTO N VALUES (1, 1e20), (2, 12.5), (3, -98765432109876543210.5), (4, 1e300), (5, 'yok')");
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("SELECT ID, V FROM N ORDER BY ID");
    ASSERT_NO_THROW(q.Open());
    ASSERT_EQ(q.Fields(1)->DataType(), ftFMTBcd);
    EXPECT_EQ(q.Fields(1)->AsFloat(), 1e20);
    EXPECT_THROW(q.Fields(1)->AsBCD(), platform::EConvertError);
    EXPECT_EQ(q.Fields(0)->AsInteger(), 1);
    q.Next();
    EXPECT_EQ(q.Fields(1)->AsBCD(), platform::TBcd(125000, 4));  // the rows after it read as ever
    q.Next();
    EXPECT_EQ(q.Fields(1)->AsFloat(), -98765432109876543210.5);
    EXPECT_FALSE(q.Fields(1)->AsString().isEmpty());
    EXPECT_THROW(q.Fields(1)->AsBCD(), platform::EConvertError);
    q.Next();
    EXPECT_EQ(q.Fields(1)->AsFloat(), 1e300);
    EXPECT_THROW(q.Fields(1)->AsLargeInt(), platform::EConvertError);
    q.Next();
    EXPECT_EQ(q.Fields(1)->AsString(), QStringLiteral("yok"));  // a text is no number at all
    EXPECT_THROW(q.Fields(1)->AsBCD(), platform::EConvertError);
    EXPECT_THROW(q.Fields(1)->AsFloat(), platform::EConvertError);
    q.Last();
    EXPECT_EQ(q.RecordCount(), 5);
}

// SQLite keeps a NUMERIC value with a fraction as a double: the field holds the double's shortest
// decimal text rounded to the scale, half away from zero, as every other double becomes a BCD.
TEST_F(DbSQLiteValues, NumericDoublesRoundAsTheirDecimalText)
{
    connection.ExecSQL("CREATE TABLE R (V NUMERIC(18,4))");
    const char* values[] = {"0.1235", "-2.00005",          "0.00005",       "12345678.1234", "-0.0001",
                            "2.675",  "99999999999.99995", "1.00000000001", "-7.77775",      "123.45675"};
    for (const char* v : values)
        connection.ExecSQL(QStringLiteral("INSERT INTO R VALUES (%1)").arg(QLatin1String(v)));
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("SELECT V FROM R");
    q.Open();
    for (const char* v : values) {
        SCOPED_TRACE(v);
        EXPECT_EQ(q.Fields(0)->AsBCD(), platform::TBcd::FromDouble(QByteArray(v).toDouble(), 4));
        q.Next();
    }
}

}  // namespace

// Text another writer stored in a code page ("Şık" in Windows-1254 is DE FD 6B) is no valid UTF-8:
// its bytes are kept as they are, whatever else of the row is edited, and an edit of the text keeps
// them too. Another connection reads the bytes stored.
TEST_F(DbSQLiteValues, BytesNotReadExactlyAreNeverWrittenBackAltered)
{
    connection.ExecSQL("CREATE TABLE T (ID INTEGER PRIMARY KEY, AD VARCHAR(20), NOTE VARCHAR(20))");
    connection.ExecSQL("INSERT INTO T VALUES (1, CAST(X'DEFD6B' AS TEXT), 'a')");
    TADConnection other;
    other.SetDriverName("SQLite");
    other.Params << "Database=" + dir.filePath("t.db");
    auto stored = [&other] {
        TADQuery q;
        q.SetConnection(&other);
        q.SQL.SetText("SELECT hex(AD) FROM T WHERE ID = 1");
        q.Open();
        return q.Fields(0)->AsString().toStdString();
    };

    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("SELECT AD, NOTE FROM T");  // the key is not in the list
    q.Open();
    EXPECT_EQ(q.FieldByName("AD")->AsString().size(), 3);
    q.Edit();
    q.FieldByName("NOTE")->SetAsString("b");
    EXPECT_NO_THROW(q.Post());
    EXPECT_EQ(stored(), "DEFD6B");
    q.Edit();
    q.FieldByName("AD")->SetAsString(q.FieldByName("AD")->AsString() + "!");
    q.Post();
    EXPECT_EQ(stored(), "DEFD6B21");
}

// Half a surrogate pair is no character: a parameter holding one is refused, naming it, instead of
// being stored as "?", on SQLite and through ODBC alike; a whole pair is stored and read back.
TEST_F(DbSQLiteValues, HalfACharacterIsRefused)
{
    for (const char* driver : {"SQLite", "ODBC"}) {
        SCOPED_TRACE(driver);
        TADConnection c;
        c.SetDriverName(driver);
        c.Params << (QString(driver) == "ODBC" ? "ConnectionString=DRIVER=SQLite3;Database=" + dir.filePath("o.db")
                                               : "Database=" + dir.filePath("s.db"));
        c.Open();
        c.ExecSQL("CREATE TABLE T (ID INTEGER, AD VARCHAR(20))");
        for (const QChar half : {QChar(0xD83D), QChar(0xDE00), QChar(0xDC10)}) {
            try {
                c.ExecSQL("INSERT INTO T (ID, AD) VALUES (1, :AD)", {QStringLiteral("a") + half});
                ADD_FAILURE() << "stored U+" << QString::number(half.unicode(), 16).toStdString();
            } catch (const EDatabaseError& e) {
                EXPECT_TRUE(e.Message().contains(QString::number(half.unicode(), 16).toUpper()))
                    << e.Message().toStdString();
            }
        }
        c.ExecSQL("INSERT INTO T (ID, AD) VALUES (2, :AD)", {QStringLiteral("a😀")});
        TADQuery q;
        q.SetConnection(&c);
        q.SQL.SetText("SELECT ID, AD FROM T");
        q.Open();
        EXPECT_EQ(q.RecordCount(), 1);
        EXPECT_EQ(q.FieldByName("AD")->AsString().toStdU16String(), QStringLiteral("a😀").toStdU16String());
        q.Close();
        c.Close();
    }
}
