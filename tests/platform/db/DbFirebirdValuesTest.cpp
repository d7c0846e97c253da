// Values through the Firebird backend checked against the server's own reading of them: dates before
// 1900 and milliseconds, scaled numerics, and Turkish text in columns of another character set.
#include <gtest/gtest.h>

#include "platform/db/Query.h"
#include "tests/support/FirebirdTable.h"

namespace {

// Fixture table with the prefix T_DV_. It has a timestamp, two scaled numerics, and a text column
// and text blob in each of WIN1254 and UTF8.
struct DbFirebirdValues : testsupport::FirebirdTableTest<> {
    void SetUp() override
    {
        CreateTable("T_DV_",
                    "ID INTEGER NOT NULL PRIMARY KEY, TARIH TIMESTAMP, FIYAT NUMERIC(9,2), ORAN NUMERIC(18,4), "
                    "AD1254 VARCHAR(40) CHARACTER SET WIN1254, "
                    "NOT1254 BLOB SUB_TYPE TEXT CHARACTER SET WIN1254, "
                    "AD8 VARCHAR(40) CHARACTER SET UTF8, NOT8 BLOB SUB_TYPE TEXT CHARACTER SET UTF8");
    }

    // One value as the server writes it.
    QString ServerText(const QString& expression, int id)
    {
        TADQuery q;
        q.SetConnection(&connection);
        // The server casts the expression to VARCHAR(100) itself, so the string is the server's
        // own rendering, not the backend's conversion. The first arg fills %1 and %2, and arg(id)
        // fills %3.
        q.SQL.SetText(
            QStringLiteral("SELECT CAST(%1 AS VARCHAR(100)) FROM %2 WHERE ID = %3").arg(expression, table).arg(id));
        q.Open();
        return q.Fields(0)->AsString();
    }
};

TEST_F(DbFirebirdValues, TimestampsBefore1900AndMillisecondsKeepTheirDayAndTime)
{
    // Two dates before 1900 and one in 1600 test the day part. The milliseconds 250, 0, 1 and 999
    // test the time part.
    const QList<QDateTime> cases = {
        QDateTime(QDate(1850, 6, 15), QTime(6, 30, 15, 250)),
        QDateTime(QDate(1899, 12, 29), QTime(18, 0)),
        QDateTime(QDate(1600, 1, 1), QTime(12, 0, 0, 1)),
        QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999)),
    };
    TADQuery ins;
    ins.SetConnection(&connection);
    ins.SQL.SetText(QStringLiteral("INSERT INTO %1 (ID, TARIH) VALUES (:ID, :TARIH)").arg(table));
    // Rows 1 to n are written through the parameter and checked by ServerText. Rows 100+i are
    // written from a literal and read through the backend. Together they test both directions.
    for (int i = 0; i < cases.size(); ++i) {
        ins.ParamByName("ID")->SetAsInteger(i + 1);
        ins.ParamByName("TARIH")->SetAsDateTime(platform::QDateTimeToDateTime(cases[i]));
        ins.ExecSQL();
        // Written from the literal, read back through the backend.
        connection.ExecSQL(QStringLiteral("INSERT INTO %1 (ID, TARIH) VALUES (%2, '%3')")
                               .arg(table)
                               .arg(100 + i)
                               .arg(cases[i].toString("yyyy-MM-dd hh:mm:ss.zzz")));
    }
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText(QStringLiteral("SELECT ID, TARIH FROM %1 WHERE ID >= 100 ORDER BY ID").arg(table));
    q.Open();
    // i and q move together. q starts at ID 100, and the rows come in ID order.
    for (int i = 0; i < cases.size(); ++i, q.Next()) {
        SCOPED_TRACE(cases[i].toString(Qt::ISODateWithMs).toStdString());
        EXPECT_EQ(ServerText("TARIH", i + 1).toStdString(),
                  cases[i].toString("yyyy-MM-dd hh:mm:ss.zzz0").toStdString());
        // A literal row read through the backend and turned into a QDateTime must give the same
        // ISO text, milliseconds included.
        EXPECT_EQ(platform::DateTimeToQDateTime(q.FieldByName("TARIH")->AsDateTime())
                      .toString(Qt::ISODateWithMs)
                      .toStdString(),
                  cases[i].toString(Qt::ISODateWithMs).toStdString());
    }
}

TEST_F(DbFirebirdValues, ScaledNumericsReadAsTheNearestDouble)
{
    // None of these decimals is exact in binary. The checks below use EXPECT_EQ against the
    // literal, so each read must give the nearest double, not merely a close one.
    connection.ExecSQL(QStringLiteral("INSERT INTO %1 (ID, FIYAT, ORAN) VALUES (1, 0.07, 12345.6789)").arg(table));
    connection.ExecSQL(QStringLiteral("INSERT INTO %1 (ID, FIYAT, ORAN) VALUES (2, -0.29, 0.0003)").arg(table));
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText(QStringLiteral("SELECT ID, FIYAT, ORAN FROM %1 ORDER BY ID").arg(table));
    q.Open();
    EXPECT_EQ(q.FieldByName("FIYAT")->AsFloat(), 0.07);
    EXPECT_EQ(q.FieldByName("ORAN")->AsFloat(), 12345.6789);
    q.Next();
    EXPECT_EQ(q.FieldByName("FIYAT")->AsFloat(), -0.29);
    EXPECT_EQ(q.FieldByName("ORAN")->AsFloat(), 0.0003);
    // q is on row 2 at this point. Locate with the double 0.07 finds row 1 only if the read value
    // equals the literal exactly.
    EXPECT_TRUE(q.Locate("FIYAT", 0.07));
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 1);

    // Written back as typed.
    q.Edit();
    // The edit is on row 1, where Locate left q. ServerText shows the stored decimals exactly as
    // typed, in NUMERIC(9,2) and NUMERIC(18,4).
    q.FieldByName("FIYAT")->SetAsFloat(0.29);
    q.FieldByName("ORAN")->SetAsFloat(1.0005);
    q.Post();
    EXPECT_EQ(ServerText("FIYAT", 1).toStdString(), "0.29");
    EXPECT_EQ(ServerText("ORAN", 1).toStdString(), "1.0005");
}

TEST_F(DbFirebirdValues, TurkishTextInWin1254ColumnsAndBlobs)
{
    const QString text = QStringLiteral("Şişli Ğüİı Çöğ şİ");
    TADQuery ins;
    ins.SetConnection(&connection);
    ins.SQL.SetText(QStringLiteral("INSERT INTO %1 (ID, AD1254, NOT1254) VALUES (1, :AD, :NOTLAR)").arg(table));
    ins.ParamByName("AD")->SetAsString(text);
    // The blob parameter is set with SetAsMemo, the varchar parameter with SetAsString.
    ins.ParamByName("NOTLAR")->SetAsMemo(text);
    ins.ExecSQL();

    // Each letter here is one UTF-16 unit, so text.size() is the character count. The server's
    // CHAR_LENGTH must match it.
    EXPECT_EQ(ServerText("CHAR_LENGTH(AD1254)", 1).toStdString(), QString::number(text.size()).toStdString());
    EXPECT_EQ(ServerText("NOT1254", 1).toStdString(), text.toStdString());
    TADQuery q;
    q.SetConnection(&connection);
    // The literal in WHERE compares the stored value with the text sent inside the statement.
    q.SQL.SetText(QStringLiteral("SELECT AD1254, NOT1254 FROM %1 WHERE AD1254 = '%2'").arg(table, text));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("AD1254")->AsString().toStdString(), text.toStdString());
    EXPECT_EQ(q.FieldByName("NOT1254")->AsString().toStdString(), text.toStdString());
}

TEST_F(DbFirebirdValues, TurkishTextWhateverCharacterSetTheConnectionNames)
{
    const QString text = QStringLiteral("Işık ğüşiöç İĞÜŞÖÇ");
    // For each character set the connection names, the rows are written fresh. The DELETE clears
    // the previous round's rows.
    for (const char* charset : {"WIN1254", "NONE", "UTF8"}) {
        SCOPED_TRACE(charset);
        TADConnection named;
        // named gets the test server's settings, and then its own CharacterSet.
        testsupport::SetTestFirebird(named);
        named.SetParamValue("CharacterSet", charset);
        named.ExecSQL(QStringLiteral("DELETE FROM %1").arg(table));
        named.ExecSQL(QStringLiteral("INSERT INTO %1 (ID, AD1254, NOT1254, AD8, NOT8) VALUES (1, :AD, :NOTLAR, :AD8, "
                                     ":NOT8)")
                          .arg(table),
                      {text, text, text, text});
        // The same text as literals is stored alike.
        named.ExecSQL(QStringLiteral("INSERT INTO %1 (ID, AD1254, NOT1254, AD8, NOT8) VALUES (2, '%2', '%2', '%2', "
                                     "'%2')")
                          .arg(table, text));
        for (const char* column : {"AD1254", "NOT1254", "AD8", "NOT8"}) {
            SCOPED_TRACE(column);
            // ServerText reads through the fixture's connection, another attachment. Each column
            // of both rows is checked there, whatever character set named used to write it.
            EXPECT_EQ(ServerText(column, 1).toStdString(), text.toStdString());
            EXPECT_EQ(ServerText(column, 2).toStdString(), text.toStdString());
        }
        TADQuery q;
        q.SetConnection(&named);
        q.SQL.SetText(QStringLiteral("SELECT AD1254, NOT1254, AD8, NOT8 FROM %1").arg(table));
        q.Open();
        // The same rows are read back through named, in its own character set.
        for (; !q.Eof(); q.Next())
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(q.Fields(i)->AsString().toStdString(), text.toStdString()) << i;
    }
}

}  // namespace

// U+FEFF at the start of a text is a character like any other: it is read, kept in the rows, and
// written back by an edit of another column.
TEST_F(DbFirebirdValues, LeadingByteOrderMarkIsKeptInBothDirections)
{
    const QString text = QChar(0xFEFF) + QStringLiteral("abc");
    const QString twice = QString(2, QChar(0xFEFF));
    // Row 1 is written as a hexadecimal UTF-8 literal, so its bytes reach the server without the
    // backend's text conversion. It must read back equal to text.
    connection.ExecSQL(QStringLiteral("INSERT INTO %1 (ID, FIYAT, AD8, NOT8) VALUES (1, 1, "
                                      "_UTF8 x'EFBBBF616263', _UTF8 x'EFBBBF616263')")
                           .arg(table));
    connection.ExecSQL(QStringLiteral("INSERT INTO %1 (ID, FIYAT, AD8, NOT8) VALUES (2, 1, :AD, :NOTLAR)").arg(table),
                       {twice, twice});
    // The two BOM characters sent as parameters count 2 on the server, so neither was dropped on
    // the way in.
    EXPECT_EQ(ServerText("CHAR_LENGTH(AD8) || '/' || CHAR_LENGTH(NOT8)", 2).toStdString(), "2/2");

    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText(QStringLiteral("SELECT ID, FIYAT, AD8, NOT8 FROM %1 ORDER BY ID").arg(table));
    q.Open();
    EXPECT_EQ(q.FieldByName("AD8")->AsString().toStdU16String(), text.toStdU16String());
    EXPECT_EQ(q.FieldByName("NOT8")->AsString().toStdU16String(), text.toStdU16String());
    // Only FIYAT is edited, but the post writes the row back. The counts checked later show AD8
    // and NOT8 unchanged: 4 characters in row 1, 2 in row 2. FIYAT of 2.00 shows each edit landed.
    q.Edit();
    q.FieldByName("FIYAT")->SetAsFloat(2);
    q.Post();
    q.Next();
    EXPECT_EQ(q.FieldByName("AD8")->AsString().toStdU16String(), twice.toStdU16String());
    q.Edit();
    q.FieldByName("FIYAT")->SetAsFloat(2);
    q.Post();
    EXPECT_EQ(ServerText("CHAR_LENGTH(AD8) || '/' || CHAR_LENGTH(NOT8) || '/' || FIYAT", 1).toStdString(), "4/4/2.00");
    EXPECT_EQ(ServerText("CHAR_LENGTH(AD8) || '/' || CHAR_LENGTH(NOT8) || '/' || FIYAT", 2).toStdString(), "2/2/2.00");
}

TEST_F(DbFirebirdValues, EmptyTextIsStoredAsEmptyNotNull)
{
    // A null QString and an empty QByteArray are the values. COALESCE with -1 tells NULL (-1)
    // apart from empty (0).
    connection.ExecSQL(QStringLiteral("INSERT INTO %1 (ID, AD1254, NOT1254) VALUES (1, :AD, :NOTLAR)").arg(table),
                       {QString(), QByteArray()});
    EXPECT_EQ(ServerText("COALESCE(CHAR_LENGTH(AD1254), -1)", 1).toStdString(), "0");
    EXPECT_EQ(ServerText("COALESCE(CHAR_LENGTH(NOT1254), -1)", 1).toStdString(), "0");
}

// A NUL inside a text parameter is a character like any other: the server stores the whole value,
// in a column of either set and in a text blob, and the value reads back whole.
TEST_F(DbFirebirdValues, ANulInATextParameterIsStoredWhole)
{
    const QString text = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    connection.ExecSQL(
        QStringLiteral("INSERT INTO %1 (ID, AD1254, NOT1254, AD8, NOT8) VALUES (1, :A, :B, :C, :D)").arg(table),
        {text, text, text, text});
    // Each CHAR_LENGTH is 3 (a, NUL and b). Joined in column order they make "3333".
    EXPECT_EQ(ServerText("CHAR_LENGTH(AD1254) || CHAR_LENGTH(NOT1254) || CHAR_LENGTH(AD8) || CHAR_LENGTH(NOT8)", 1)
                  .toStdString(),
              "3333");
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText(QStringLiteral("SELECT AD1254, NOT1254, AD8, NOT8 FROM %1").arg(table));
    q.Open();
    // All four columns, both character sets and both blob kinds, must read back with the NUL in
    // place.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(q.Fields(i)->AsString().toStdU16String(), text.toStdU16String()) << i;
}
