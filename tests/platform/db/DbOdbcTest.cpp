// The ODBC backend, driven through the SQLite3 ODBC driver with a connection string of its own.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/db/Query.h"

namespace {

// Each test gets a fresh SQLite file in its own temporary directory, opened through the ODBC
// backend, with the KISI table already created; there is no TearDown, and the directory is removed
// with the fixture.
struct DbOdbc : ::testing::Test {
    // Declared before the connection, so it is destroyed after it: the connection to the database
    // file closes before the directory holding that file is removed.
    QTemporaryDir dir;
    TADConnection connection;

    void SetUp() override
    {
        connection.SetDriverName("ODBC");
        // The whole driver string goes in one ConnectionString parameter, so the Database path is
        // passed exactly as written, unlike ParametersHoldingSeparatorsNeverReachAnotherFile,
        // where the string is built from separate parameters.
        connection.Params << "ConnectionString=DRIVER=SQLite3;Database=" + dir.filePath("odbc.db");
        connection.Open();
        connection.ExecSQL("CREATE TABLE KISI (ID INTEGER PRIMARY KEY, AD VARCHAR(60), BOY DOUBLE, DOGUM TIMESTAMP)");
    }
};

TEST_F(DbOdbc, TurkishTextAndTypedValuesRoundTrip)
{
    const QString name = QStringLiteral("Çağrı Işıl Güneş-Öztürk İĞÜŞÖÇ ığüşöç");
    // The date-time is a double: a day count from EncodeDate plus a fraction of a day from
    // EncodeTime; the tolerance of 1e-8 days used below is about 0.86 ms.
    const double born = platform::EncodeDate(1990, 12, 31) + platform::EncodeTime(23, 30, 15, 0);
    TADQuery ins;
    ins.SetConnection(&connection);
    ins.SQL.SetText("INSERT INTO KISI (ID, AD, BOY, DOGUM) VALUES (:ID, :AD, :BOY, :DOGUM)");
    ins.ParamByName("ID")->SetAsInteger(1);
    ins.ParamByName("AD")->SetAsString(name);
    ins.ParamByName("BOY")->SetAsFloat(1.75);
    ins.ParamByName("DOGUM")->SetAsDateTime(born);
    ins.ExecSQL();
    EXPECT_EQ(ins.RowsAffected(), 1);

    TADQuery q;
    q.SetConnection(&connection);
    // The row is found only if the bound string compares equal to the stored one, so a lossy
    // conversion of the text would leave RecordCount at 0.
    q.SQL.SetText("SELECT ID, AD, BOY, DOGUM FROM KISI WHERE AD = :AD");
    q.ParamByName("AD")->SetAsString(name);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("AD")->AsString(), name);
    // 1.75 is exact in binary, so an exact double comparison can hold.
    EXPECT_DOUBLE_EQ(q.FieldByName("BOY")->AsFloat(), 1.75);
    EXPECT_NEAR(q.FieldByName("DOGUM")->AsDateTime(), born, 1e-8);
}

// A text that begins with U+FEFF reads back whole, the mark with it.
TEST_F(DbOdbc, LeadingByteOrderMarkIsKept)
{
    const QString text = QString(2, QChar(0xFEFF)) + QStringLiteral("abc");
    // The listed values bind to the statement's parameters by position; here the one value goes to
    // :AD.
    connection.ExecSQL("INSERT INTO KISI (ID, AD) VALUES (1, :AD)", {text});
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("SELECT AD, LENGTH(AD) AS N FROM KISI");
    q.Open();
    // Two marks plus "abc" make 5 characters, so LENGTH 5 shows that both marks were stored.
    EXPECT_EQ(q.FieldByName("N")->AsInteger(), 5);
    EXPECT_EQ(q.FieldByName("AD")->AsString().toStdU16String(), text.toStdU16String());
}

TEST_F(DbOdbc, DatesBefore1900MillisecondsLargeIntegersAndNulls)
{
    connection.ExecSQL("CREATE TABLE DEGER (ID INTEGER PRIMARY KEY, ZAMAN TIMESTAMP, BUYUK BIGINT)");
    const QList<QDateTime> times = {QDateTime(QDate(1850, 6, 15), QTime(6, 30, 15, 250)),
                                    QDateTime(QDate(1899, 12, 29), QTime(18, 0)),
                                    QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999))};
    // 9007199254740993 is 2^53 + 1, which no double can hold, so it comes back intact only if
    // carried as a 64-bit integer; the minimum qint64 is written as -9223372036854775807 - 1
    // because the positive literal 9223372036854775808 would overflow.
    const QList<qint64> numbers = {Q_INT64_C(9007199254740993), Q_INT64_C(-9223372036854775807) - 1, 0};
    for (int i = 0; i < times.size(); ++i)
        connection.ExecSQL("INSERT INTO DEGER (ID, ZAMAN, BUYUK) VALUES (:ID, :ZAMAN, :BUYUK)",
                           {i + 1, times[i], qlonglong(numbers[i])});
    TADQuery nulls;
    nulls.SetConnection(&connection);
    nulls.SQL.SetText("INSERT INTO DEGER (ID, ZAMAN, BUYUK) VALUES (9, :ZAMAN, :BUYUK)");
    // Each parameter is given a type by a setter and then cleared, so row 9 is expected to hold
    // NULL in both columns.
    nulls.ParamByName("ZAMAN")->SetAsDateTime(0);
    nulls.ParamByName("ZAMAN")->Clear();
    nulls.ParamByName("BUYUK")->SetAsBlob(QByteArray());
    nulls.ParamByName("BUYUK")->Clear();
    nulls.ExecSQL();
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("SELECT ZAMAN, BUYUK FROM DEGER ORDER BY ID");
    q.Open();
    // The loop reads rows 1 to 3 and leaves the cursor on row 9, which the two NULL checks after
    // it read.
    for (int i = 0; i < times.size(); ++i, q.Next()) {
        // Compared as ISO text with milliseconds, so a failure shows both full date-times instead
        // of two doubles.
        EXPECT_EQ(platform::DateTimeToQDateTime(q.FieldByName("ZAMAN")->AsDateTime())
                      .toString(Qt::ISODateWithMs)
                      .toStdString(),
                  times[i].toString(Qt::ISODateWithMs).toStdString());
        EXPECT_EQ(q.FieldByName("BUYUK")->AsLargeInt(), numbers[i]);
    }
    EXPECT_TRUE(q.FieldByName("ZAMAN")->IsNull());
    EXPECT_TRUE(q.FieldByName("BUYUK")->IsNull());

    // Date and time columns of their own.
    connection.ExecSQL("CREATE TABLE GUNSAAT (GUN DATE, SAAT TIME)");
    TADQuery ins;
    ins.SetConnection(&connection);
    ins.SQL.SetText("INSERT INTO GUNSAAT (GUN, SAAT) VALUES (:GUN, :SAAT)");
    ins.ParamByName("GUN")->SetAsDate(platform::EncodeDate(1850, 6, 15));
    ins.ParamByName("SAAT")->SetAsTime(platform::EncodeTime(6, 30, 15, 250));
    ins.ExecSQL();
    q.Close();
    q.SQL.SetText("SELECT GUN, SAAT FROM GUNSAAT");
    q.Open();
    EXPECT_EQ(q.FieldByName("GUN")->AsDateTime(), platform::EncodeDate(1850, 6, 15));
    // The TIME column is expected back as the day fraction alone, with no date part.
    EXPECT_NEAR(q.FieldByName("SAAT")->AsDateTime(), platform::EncodeTime(6, 30, 15, 250), 1e-9);
}

TEST_F(DbOdbc, TransactionsAndErrors)
{
    connection.StartTransaction();
    connection.ExecSQL("INSERT INTO KISI (ID, AD) VALUES (1, 'bir')");
    // CommitRetaining commits row 1 and keeps the transaction open, so the Rollback undoes only
    // row 2 and COUNT(*) gives 1.
    connection.CommitRetaining();
    connection.ExecSQL("INSERT INTO KISI (ID, AD) VALUES (2, 'iki')");
    connection.Rollback();
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("SELECT COUNT(*) FROM KISI");
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsInteger(), 1);
    q.Close();
    // KISI has no NOPE column, so the open must fail with an error that names the column and
    // carries the statement.
    q.SQL.SetText("SELECT NOPE FROM KISI");
    try {
        q.Open();
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("NOPE")) << e.Message().toStdString();
        // The statement text that the error holds ends with "\r\n", and it is matched exactly.
        EXPECT_EQ(e.SQL(), "SELECT NOPE FROM KISI\r\n");
    }

    TADConnection bad;
    bad.SetDriverName("ODBC");
    bad.Params << "ConnectionString=DRIVER=NoSuchDriver;Database=x";
    EXPECT_THROW(bad.Open(), EDatabaseError);
}

TEST_F(DbOdbc, ParametersHoldingSeparatorsNeverReachAnotherFile)
{
    // Built from the usual parameters, a ";" in a value must not end it: the connection opens the
    // file named, or fails; it never writes into a file cut at the ";".
    TADConnection cut;
    cut.SetDriverName("ODBC");
    // Here the driver and the database come as separate parameters, and the backend builds the
    // connection string from them.
    cut.Params << "ODBCDriver=SQLite3"
               << "Database=" + dir.filePath("a;b.db");
    // Either outcome passes, a created "a;b.db" or an EDatabaseError; only a file named "a" fails
    // the test.
    try {
        cut.Open();
        cut.ExecSQL("CREATE TABLE T (ID INTEGER)");
        cut.Close();
        EXPECT_TRUE(QFile::exists(dir.filePath("a;b.db")));
    } catch (const EDatabaseError&) {}
    EXPECT_FALSE(QFile::exists(dir.filePath("a")));
}

}  // namespace

TEST_F(DbOdbc, ANulInTheSqlTextIsRefusedInsteadOfEndingIt)
{
    connection.ExecSQL("INSERT INTO KISI (ID, AD) VALUES (1, 'a')");
    // The SQLite driver reads up to the NUL: the condition after it would be dropped unseen.
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText(QStringLiteral("SELECT COUNT(*) FROM KISI WHERE 1=1") + QChar(0) + QStringLiteral(" AND 1=0"));
    // With the NUL passed on, the driver would see only "WHERE 1=1" and count one row; instead
    // Open must throw and leave the query closed.
    EXPECT_THROW(q.Open(), EDatabaseError);
    EXPECT_FALSE(q.Active());
}

// A NUL in a string parameter would end the value at the driver: "a\0b" stored as "a". It is refused
// as a NUL in the text is, and nothing is stored.
TEST_F(DbOdbc, ANulInAStringParameterIsRefused)
{
    const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    // The values bind in order, 1 to :ID and withNul to :AD; the COUNT(*) of 0 below shows that no
    // row was stored.
    EXPECT_THROW(connection.ExecSQL("INSERT INTO KISI (ID, AD) VALUES (:ID, :AD)", {1, withNul}), EDatabaseError);
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("SELECT COUNT(*) FROM KISI");
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsInteger(), 0);
    q.Close();
    // Through a dataset's post too; the row stays in the dataset for the user to mend.
    q.SQL.SetText("SELECT ID, AD FROM KISI");
    q.Open();
    q.Append();
    q.FieldByName("ID")->SetAsInteger(2);
    q.FieldByName("AD")->SetAsString(withNul);
    // The failed Post leaves the appended row unposted in the dataset; Cancel drops it, and the
    // count read again stays 0.
    EXPECT_THROW(q.Post(), EDatabaseError);
    q.Cancel();
    q.Close();
    q.SQL.SetText("SELECT COUNT(*) FROM KISI");
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsInteger(), 0);
}
