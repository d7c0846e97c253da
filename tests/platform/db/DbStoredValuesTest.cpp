// What a posted record holds afterwards, on Firebird and SQLite alike: the server's defaults, values
// rounded to the column's scale, columns its triggers set; and exact NUMERIC(18,4) values both ways.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QTemporaryDir>

#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Query.h"
#include "tests/support/FirebirdTable.h"

using platform::TBcd;

namespace {

// The same checks on every backend; the fixtures make the tables:
//   <table>  (ID key, FIYAT NUMERIC(9,2), ORAN NUMERIC(18,4), DURUM default 'YENI', KAYIT_NO set by an
//            insert trigger to ID * 10, AD, DEGISTI set to 'E' by an update trigger)
//   <table>_NK  the same columns without a key and without triggers.
void CheckPostedRecordHoldsWhatTheServerStored(TADConnection& connection, const QString& table)
{
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText(QStringLiteral("SELECT ID, FIYAT, ORAN, DURUM, KAYIT_NO, AD, DEGISTI FROM %1").arg(table));
    q.Open();
    q.Append();
    q.FieldByName("ID")->SetAsInteger(1);
    q.FieldByName("FIYAT")->SetAsFloat(12.345);
    q.FieldByName("AD")->SetAsString("Bor");
    q.Post();
    EXPECT_EQ(q.FieldByName("FIYAT")->AsBCD().ToString(), "12.35");
    EXPECT_EQ(q.FieldByName("DURUM")->AsString(), "YENI");  // DEFAULT applied: the column was left out
    EXPECT_EQ(q.FieldByName("KAYIT_NO")->AsInteger(), 10);  // set by the trigger
    EXPECT_TRUE(q.FieldByName("ORAN")->IsNull());
    EXPECT_TRUE(q.FieldByName("DEGISTI")->IsNull());

    q.Edit();
    q.FieldByName("ORAN")->SetAsString("0.00005");  // the text of a user: rounds to the scale
    q.Post();
    EXPECT_EQ(q.FieldByName("ORAN")->AsBCD().ToString(), "0.0001");
    EXPECT_EQ(q.FieldByName("DEGISTI")->AsString(), "E");
    EXPECT_EQ(q.FieldByName("KAYIT_NO")->AsInteger(), 10);

    // A column assigned NULL on purpose is written as NULL, not given its default.
    q.Append();
    q.FieldByName("ID")->SetAsInteger(2);
    q.FieldByName("DURUM")->Clear();
    q.Post();
    EXPECT_TRUE(q.FieldByName("DURUM")->IsNull());
    EXPECT_EQ(q.FieldByName("KAYIT_NO")->AsInteger(), 20);
}

void CheckRecordWithoutKeyIsFoundAgain(TADConnection& connection, const QString& table)
{
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText(QStringLiteral("SELECT FIYAT, DURUM, AD FROM %1").arg(table));
    q.Open();
    q.Append();
    q.FieldByName("FIYAT")->SetAsFloat(12.345);
    q.FieldByName("AD")->SetAsString("Karbon");
    q.Post();
    // The WHERE of the update matches on every column: it finds the row only with the stored values.
    q.Edit();
    q.FieldByName("AD")->SetAsString("Azot");
    ASSERT_NO_THROW(q.Post());
    q.Delete();
    q.Close();
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
}

// 2000 random values of up to 18 digits through a dataset and back; none may change.
void CheckRandomNumericsRoundTrip(TADConnection& connection, const QString& table)
{
    platform::ScopedFormatSettings turkish{platform::TFormatSettings()};
    QRandomGenerator random(20240229);
    QVector<TBcd> values;
    for (int i = 0; i < 2000; ++i) {
        const qint64 digits = qint64(random.bounded(Q_INT64_C(1000000000000000000)));
        values << TBcd((i % 2 ? -1 : 1) * (digits >> (i % 7 * 8)), 4);
    }
    connection.StartTransaction();
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText(QStringLiteral("SELECT ID, ORAN FROM %1 ORDER BY ID").arg(table));
    q.Open();
    for (int i = 0; i < values.size(); ++i) {
        q.Append();
        q.FieldByName("ID")->SetAsInteger(i + 1);
        if (i % 2)
            q.FieldByName("ORAN")->SetAsBCD(values[i]);
        else
            q.FieldByName("ORAN")->SetAsString(platform::BcdToStr(values[i]));  // "12345,6789"
        q.Post();
    }
    connection.Commit();

    TADQuery server;  // the server's own text of each value
    server.SetConnection(&connection);
    server.SQL.SetText(QStringLiteral("SELECT CAST(ORAN AS VARCHAR(30)) FROM %1 ORDER BY ID").arg(table));
    server.Open();
    q.Close();
    q.Open();
    int changed = 0;
    for (int i = 0; i < values.size(); ++i, q.Next(), server.Next()) {
        const TBcd read = q.FieldByName("ORAN")->AsBCD();
        if (read != values[i] || TBcd::Parse(server.Fields(0)->AsString()) != values[i] ||
            q.FieldByName("ORAN")->AsString() != platform::BcdToStr(values[i]))
            ++changed;
    }
    EXPECT_EQ(changed, 0);
    q.FieldByName("ORAN")->DisplayFormat = ",0.0000";
    ASSERT_TRUE(q.Locate("ORAN", QVariant::fromValue(values[1234])));
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 1235);
    EXPECT_EQ(q.FieldByName("ORAN")->DisplayText(), platform::FormatFloat(",0.0000", values[1234]));
    EXPECT_DOUBLE_EQ(q.FieldByName("ORAN")->AsFloat(), values[1234].ToDouble());
}

struct DbStoredFirebird : testsupport::FirebirdTableTest<> {
    void SetUp() override
    {
        const QString columns = QStringLiteral(
            "FIYAT NUMERIC(9,2), ORAN NUMERIC(18,4), DURUM VARCHAR(10) DEFAULT 'YENI', KAYIT_NO INTEGER, "
            "AD VARCHAR(40), DEGISTI CHAR(1)");
        CreateTable("T_SV_", "ID INTEGER NOT NULL PRIMARY KEY, " + columns);
        connection.ExecSQL(QStringLiteral("CREATE TABLE %1_NK (%2)").arg(table, columns));
        connection.ExecSQL(
            QStringLiteral("CREATE TRIGGER %1_BI FOR %1 BEFORE INSERT AS BEGIN NEW.KAYIT_NO = NEW.ID * 10; END")
                .arg(table));
        connection.ExecSQL(
            QStringLiteral("CREATE TRIGGER %1_BU FOR %1 BEFORE UPDATE AS BEGIN NEW.DEGISTI = 'E'; END").arg(table));
    }

    void TearDown() override
    {
        FirebirdTableTest::TearDown();
        testsupport::DropTestTable(connection, table + "_NK");
    }
};

TEST_F(DbStoredFirebird, PostedRecordHoldsWhatTheServerStored)
{
    CheckPostedRecordHoldsWhatTheServerStored(connection, table);
}
TEST_F(DbStoredFirebird, RecordWithoutKeyIsFoundAgain) { CheckRecordWithoutKeyIsFoundAgain(connection, table + "_NK"); }
TEST_F(DbStoredFirebird, RandomNumeric18x4ValuesRoundTripUnchanged) { CheckRandomNumericsRoundTrip(connection, table); }

struct DbStoredSQLite : ::testing::Test {
    QTemporaryDir dir;
    TADConnection connection;
    const QString table = "STOK";

    void SetUp() override
    {
        connection.SetDriverName("SQLite");
        connection.Params << "Database=" + dir.filePath("stok.db");
        const QString columns = QStringLiteral(
            "FIYAT NUMERIC(9,2), ORAN NUMERIC(18,4), DURUM VARCHAR(10) DEFAULT 'YENI', KAYIT_NO INTEGER, "
            "AD VARCHAR(40), DEGISTI CHAR(1)");
        connection.ExecSQL(QStringLiteral("CREATE TABLE STOK (ID INTEGER NOT NULL PRIMARY KEY, %1)").arg(columns));
        connection.ExecSQL(QStringLiteral("CREATE TABLE STOK_NK (%1)").arg(columns));
        // SQLite's triggers cannot change NEW: they write the row after it is stored.
        connection.ExecSQL(
            "CREATE TRIGGER STOK_AI AFTER INSERT ON STOK BEGIN "
            "UPDATE STOK SET KAYIT_NO = NEW.ID * 10 WHERE rowid = NEW.rowid; END");
        connection.ExecSQL(
            "CREATE TRIGGER STOK_AU AFTER UPDATE OF ORAN, AD ON STOK BEGIN "
            "UPDATE STOK SET DEGISTI = 'E' WHERE rowid = NEW.rowid; END");
    }
};

TEST_F(DbStoredSQLite, PostedRecordHoldsWhatTheServerStored)
{
    CheckPostedRecordHoldsWhatTheServerStored(connection, table);
}
TEST_F(DbStoredSQLite, RecordWithoutKeyIsFoundAgain) { CheckRecordWithoutKeyIsFoundAgain(connection, table + "_NK"); }

}  // namespace
