// A real unique-key violation on the Firebird server, explained with its table and field.
#include <gtest/gtest.h>

#include "general/KvGenelU.h"
#include "platform/db/Query.h"
#include "tests/support/FirebirdTable.h"

namespace {

// Each test gets a fresh table on the fixture's Firebird connection; the %1 in the constraint name
// carries the table's name, which is how FailedLookupKeepsTheOriginalError can build the same
// constraint name by hand.
struct MessagesFirebird : testsupport::FirebirdTableTest<> {
    void SetUp() override
    {
        CreateTable("T_MSG_",
                    "ID INTEGER NOT NULL PRIMARY KEY, USERNAME VARCHAR(30), CONSTRAINT UQ_%1 UNIQUE (USERNAME)");
    }

    // Inserts a duplicate user name and returns the server's error text.
    QString DuplicateError()
    {
        const QString insert = QStringLiteral("INSERT INTO %1 (ID, USERNAME) VALUES (:ID, :U)").arg(table);
        // The first insert must succeed so that the second, with a new ID but the same USERNAME,
        // trips the UNIQUE constraint rather than the primary key.
        connection.ExecSQL(insert, {1, "ayse"});
        try {
            connection.ExecSQL(insert, {2, "ayse"});
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        // Reached only when the second insert did not fail; the empty text then fails the caller's
        // ASSERT on the server wording.
        return {};
    }
};

}  // namespace

TEST_F(MessagesFirebird, UniqueViolationNamesTableAndField)
{
    const QString error = DuplicateError();
    // Guards the premise: the server text must really be a key violation before its explanation is
    // checked.
    ASSERT_TRUE(error.toUpper().contains("PRIMARY OR UNIQUE KEY")) << qPrintable(error);
    TKvGenelCmp kv;
    // The expected field label KULLANICI ADI is not the column name USERNAME, so the explanation
    // found through the connection goes through the same label mapping that UniqueMesajMetni shows
    // in MessagesTest.
    const QString text = kv.HataMesajBul(&connection, nullptr, error);
    EXPECT_TRUE(text.startsWith("Problem  :\n   Bu veri değeri daha önce kaydedilmiş.")) << qPrintable(text);
    EXPECT_TRUE(text.contains("Veri Tablosu\t: " + table + "\n")) << qPrintable(text);
    EXPECT_TRUE(text.contains("Veri Alanı\t\t: KULLANICI ADI\n")) << qPrintable(text);
}

TEST_F(MessagesFirebird, FailedLookupKeepsTheOriginalError)
{
    TKvGenelCmp kv;
    const QString unknown = "violation of PRIMARY or UNIQUE KEY constraint \"NO_SUCH_CONSTRAINT\" on table \"X\"";
    // An unknown constraint yields an empty explanation, and HataMesajBul then falls back to the
    // generic first line followed by the raw error.
    EXPECT_EQ(kv.UNIQUEMesajBul(&connection, unknown), "");
    EXPECT_EQ(kv.HataMesajBul(&connection, nullptr, unknown), "Programda bir hatayla karşılaşıldı!..\n" + unknown);
    // Without a connection nothing can be asked either: still the original error.
    const QString named =
        "violation of PRIMARY or UNIQUE KEY constraint \"UQ_" + table + "\" on table \"" + table + "\"";
    // The constraint here does exist, but with a null connection it cannot be looked up, so the
    // result is the same fallback.
    EXPECT_EQ(kv.HataMesajBul(nullptr, nullptr, named), "Programda bir hatayla karşılaşıldı!..\n" + named);
}

TEST(Messages, IoErrorClosesTheConnectionAndSqlServerQueryQuotes)
{
    TADConnection connection;
    connection.SetDriverName("SQLite");
    connection.Params << "Database=:memory:";
    connection.Open();
    TKvGenelCmp kv;
    // Only the I/O wording matters here: the explanation text is ignored and the test checks that
    // the open connection was closed as a side effect.
    kv.HataMesajBul(&connection, nullptr, "I/O error for file \"/x.fdb\"\r\nError while trying to open file");
    EXPECT_FALSE(connection.Connected());
    // The constraint name's single quote is doubled inside the SQL Server lookup text.
    EXPECT_TRUE(TKvGenelCmp::UniqueSorguSQLServer("UQ_O'Brien").endsWith("WHERE i.name = 'UQ_O''Brien'"));
}
