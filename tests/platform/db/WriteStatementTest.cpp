// The text of a posted change for every shape of row and every server dialect, without a server.
#include <gtest/gtest.h>

#include "platform/core/Bcd.h"
#include "platform/core/DateTime.h"
#include "platform/db/WriteStatement.h"

using namespace platform::db;

namespace {

const WriteDialect kFirebird3{WriteDialect::Firebird, 3};
const WriteDialect kFirebird1{WriteDialect::Firebird, 1};
const WriteDialect kSQLite{WriteDialect::SQLite};
const WriteDialect kSqlServer{WriteDialect::SqlServer};

// T (ID key, AD): row 2 'b' becomes 'yeni'.
QVector<WriteColumn> Keyed()
{
    return {{"ID", ftInteger, true, false, 2, 2}, {"AD", ftString, false, true, "yeni", "b"}};
}
// Keyless K (A, B, AD, a blob): A=1, B NULL, AD 'x' becomes 'z'.
QVector<WriteColumn> Keyless()
{
    return {{"A", ftInteger, false, false, 1, 1},
            {"B", ftInteger, false, false, QVariant(), QVariant()},
            {"AD", ftString, false, true, "z", "x"},
            {"P", ftBlob, false, false, QByteArray("p"), QByteArray("p")}};
}
// An insert that leaves the key to the server.
QVector<WriteColumn> KeyFromServer()
{
    return {{"ID", ftInteger, true, false, QVariant(), QVariant()}, {"AD", ftString, false, true, "yeni", QVariant()}};
}

struct Case {
    const char* name;
    WriteKind kind;
    WriteDialect dialect;
    bool undoable;
    QVector<WriteColumn> columns;
    WriteTable table;
    const char* sql;
    int args;
    bool returnsRow;
    bool singleRow;
    const char* savepoint;  // and the undo it goes with, "" for none
    const char* undo;
};

TEST(WriteStatement, EveryShapeInEveryDialect)
{
    const WriteTable t{"T"};
    // clang-format off
    const Case cases[] = {
        // Firebird returns the row and refuses to change more than one: nothing to undo by hand.
        {"fb3 edit", WriteKind::Modify, kFirebird3, true, Keyed(), t,
         R"(UPDATE "T" SET "AD" = ? WHERE "ID" = ? RETURNING "ID", "AD")", 2, true, true, "", ""},
        {"fb3 append", WriteKind::Insert, kFirebird3, true, Keyed(), t,
         R"(INSERT INTO "T" ("AD") VALUES (?) RETURNING "ID", "AD")", 1, true, false, "", ""},
        {"fb3 delete", WriteKind::Delete, kFirebird3, true, Keyed(), t,
         R"(DELETE FROM "T" WHERE "ID" = ? RETURNING "ID")", 1, false, true, "", ""},
        {"fb3 keyless", WriteKind::Modify, kFirebird3, false, Keyless(), {"K"},
         R"(UPDATE "K" SET "AD" = ? WHERE "A" = ? AND "B" IS NULL AND "AD" = ? RETURNING "A", "B", "AD", "P")",
         3, true, true, "", ""},
        {"fb3 lower-case name", WriteKind::Delete, kFirebird3, false, {{"id", ftInteger, true, false, 1, 1}}, {"t\"x"},
         R"(DELETE FROM "t""x" WHERE "id" = ? RETURNING "id")", 1, false, true, "", ""},
        // Dialect 1 reads "..." as a string: plain names.
        {"fb1 edit", WriteKind::Modify, kFirebird1, false, Keyed(), t,
         "UPDATE T SET AD = ? WHERE ID = ? RETURNING ID, AD", 2, true, true, "", ""},
        {"fb1 append", WriteKind::Insert, kFirebird1, true, Keyed(), t,
         "INSERT INTO T (AD) VALUES (?) RETURNING ID, AD", 1, true, false, "", ""},
        {"fb1 delete", WriteKind::Delete, kFirebird1, false, Keyed(), t,
         "DELETE FROM T WHERE ID = ? RETURNING ID", 1, false, true, "", ""},
        // SQLite: read back afterwards; inside the program's transaction a savepoint of its own.
        {"sqlite edit", WriteKind::Modify, kSQLite, false, Keyed(), t,
         R"(UPDATE "T" SET "AD" = ? WHERE "ID" = ?)", 2, false, false, "", ""},
        {"sqlite edit in transaction", WriteKind::Modify, kSQLite, true, Keyed(), t,
         R"(UPDATE "T" SET "AD" = ? WHERE "ID" = ?)", 2, false, false,
         "SAVEPOINT TABULIX_WRITE", "ROLLBACK TO SAVEPOINT TABULIX_WRITE"},
        {"sqlite append in transaction", WriteKind::Insert, kSQLite, true, Keyed(), t,
         R"(INSERT INTO "T" ("AD") VALUES (?))", 1, false, false,
         "SAVEPOINT TABULIX_WRITE", "ROLLBACK TO SAVEPOINT TABULIX_WRITE"},
        {"sqlite keyless delete", WriteKind::Delete, kSQLite, false, Keyless(), {"K"},
         R"(DELETE FROM "K" WHERE "A" = ? AND "B" IS NULL AND "AD" = ?)", 2, false, false, "", ""},
        {"host's table", WriteKind::Delete, kSQLite, false, Keyed(), {"main.T", true},
         R"(DELETE FROM main.T WHERE "ID" = ?)", 1, false, false, "", ""},
        {"nothing set", WriteKind::Insert, kSQLite, false, {{"ID", ftInteger, true, false, QVariant(), QVariant()}}, t,
         R"(INSERT INTO "T" DEFAULT VALUES)", 0, false, false, "", ""},
        // SQL Server: the undo point and the reading back (with the key the server gave) go in the
        // statement's own batch.
        {"mssql edit in transaction", WriteKind::Modify, kSqlServer, true, Keyed(), t,
         "SAVE TRANSACTION TABULIX_WRITE; UPDATE [T] SET [AD] = ? WHERE [ID] = ?; "
         "SELECT [ID], [AD] FROM [T] WHERE [ID] = ?", 3, true, false, "", "ROLLBACK TRANSACTION TABULIX_WRITE"},
        {"mssql edit", WriteKind::Modify, kSqlServer, false, Keyed(), {"a]b"},
         "UPDATE [a]]b] SET [AD] = ? WHERE [ID] = ?; SELECT [ID], [AD] FROM [a]]b] WHERE [ID] = ?",
         3, true, false, "", ""},
        {"mssql keyless delete in transaction", WriteKind::Delete, kSqlServer, true, Keyless(), {"K"},
         "SAVE TRANSACTION TABULIX_WRITE; DELETE FROM [K] WHERE [A] = ? AND [B] IS NULL AND [AD] = ?",
         2, false, false, "", "ROLLBACK TRANSACTION TABULIX_WRITE"},
        {"mssql identity append", WriteKind::Insert, kSqlServer, false, KeyFromServer(), t,
         "INSERT INTO [T] ([AD]) VALUES (?); SELECT [ID], [AD] FROM [T] WHERE [ID] = SCOPE_IDENTITY()",
         1, true, false, "", ""},
        {"mssql append in transaction", WriteKind::Insert, kSqlServer, true,
         {{"ID", ftInteger, true, true, 3, QVariant()}, {"AD", ftString, false, true, "c", QVariant()}}, t,
         "SAVE TRANSACTION TABULIX_WRITE; INSERT INTO [T] ([ID], [AD]) VALUES (?, ?); "
         "SELECT [ID], [AD] FROM [T] WHERE [ID] = ?", 3, true, false, "", "ROLLBACK TRANSACTION TABULIX_WRITE"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WriteText w = BuildWrite(c.kind, c.table, c.columns, c.dialect, c.undoable);
        EXPECT_EQ(w.sql.toStdString(), c.sql);
        EXPECT_EQ(w.args.size(), c.args);
        EXPECT_EQ(w.types.size(), c.args);
        EXPECT_EQ(w.returnsRow, c.returnsRow);
        EXPECT_EQ(w.singleRow, c.singleRow);
        EXPECT_EQ(w.savepoint.toStdString(), c.savepoint);
        EXPECT_EQ(w.undo.toStdString(), c.undo);
        EXPECT_EQ(w.release.isEmpty(), w.savepoint.isEmpty());
        EXPECT_TRUE(w.countFirst.isEmpty());
    }
    // A column the host left out of the search of a row without key.
    QVector<WriteColumn> keyless = Keyless();
    keyless[0].where = false;
    EXPECT_EQ(BuildWrite(WriteKind::Delete, {"K"}, keyless, kSQLite, false).sql.toStdString(),
              R"(DELETE FROM "K" WHERE "B" IS NULL AND "AD" = ?)");
    // A row with neither key nor a column to compare is not looked for.
    EXPECT_THROW(BuildWrite(WriteKind::Delete, {"K"}, {{"P", ftBlob, false, false, QByteArray(), QByteArray("p")}},
                            kSQLite, false),
                 EDatabaseError);
    // An edit that sets nothing writes nothing.
    QVector<WriteColumn> none = Keyed();
    none[1].assigned = false;
    EXPECT_TRUE(BuildWrite(WriteKind::Modify, t, none, kSQLite, true).sql.isEmpty());
}

TEST(WriteStatement, DialectOneRefusesANameItCannotWrite)
{
    EXPECT_EQ(WriteName("AD_1$", kFirebird1), "AD_1$");
    // "ad" was made quoted: unquoted, the server would read it as the column AD.
    for (const char* name : {"Ad Soyad", "1AD", "AD\"", "ÇARŞI", "", "ad", "Ad"})
        EXPECT_THROW(WriteName(name, kFirebird1), EDatabaseError) << name;
    EXPECT_THROW(BuildWrite(WriteKind::Delete, {"MY TABLE"}, Keyed(), kFirebird1, false), EDatabaseError);
}

// SQLite keeps a timestamp as text with or without milliseconds and a NUMERIC as a float: a row
// without key is compared as the values were read.
TEST(WriteStatement, SQLiteComparesKeylessValuesAsRead)
{
    const double when = platform::EncodeDate(2024, 1, 1) + platform::EncodeTime(12, 34, 56, 0);
    const QVector<WriteColumn> columns = {
        {"TS", ftTimeStamp, false, false, when, when},
        {"D", ftDate, false, false, platform::EncodeDate(2024, 1, 1), platform::EncodeDate(2024, 1, 1)},
        {"N", ftBCD, false, false, QVariant(), QVariant::fromValue(platform::TBcd(30, 2))},
        {"F", ftFloat, false, false, QVariant(), 0.30000000000000004},
        {"AD", ftString, false, true, "z", "x"}};
    const WriteText w = BuildWrite(WriteKind::Modify, {"K"}, columns, kSQLite, false);
    EXPECT_EQ(w.sql.toStdString(),
              R"(UPDATE "K" SET "AD" = ? WHERE strftime('%Y-%m-%d %H:%M:%f', "TS") = ? AND date("D") = ? AND )"
              R"(ABS("N" - ?) <= ? AND ABS("F" - ?) <= ? AND "AD" = ?)");
    ASSERT_EQ(w.args.size(), 8);
    EXPECT_EQ(w.args.at(1).toString(), "2024-01-01 12:34:56.000");
    EXPECT_EQ(w.args.at(2).toString(), "2024-01-01");
    EXPECT_DOUBLE_EQ(w.args.at(3).toDouble(), 0.3);
    EXPECT_GT(w.args.at(4).toDouble(), 0.004);  // half of the scale's unit
    EXPECT_LT(w.args.at(4).toDouble(), 0.006);
    EXPECT_EQ(w.args.at(5).toDouble(), 0.30000000000000004);
    EXPECT_LT(w.args.at(6).toDouble(), 1e-14);
    // Firebird reads exactly what it stores.
    EXPECT_EQ(BuildWrite(WriteKind::Delete, {"K"}, columns, kFirebird3, false).args.size(), 5);
}

TEST(WriteStatement, SQLiteCountsAViewsRowsFirst)
{
    const WriteText w = BuildWrite(WriteKind::Delete, {"V", false, true}, Keyed(), kSQLite, true);
    EXPECT_EQ(w.sql.toStdString(), R"(DELETE FROM "V" WHERE "ID" = ?)");
    EXPECT_EQ(w.countFirst.toStdString(), R"(SELECT COUNT(*) FROM "V" WHERE "ID" = ?)");
    EXPECT_EQ(w.countArgs, QVector<QVariant>{QVariant(2)});
    EXPECT_TRUE(BuildWrite(WriteKind::Delete, {"V", false, true}, Keyed(), kFirebird3, true).countFirst.isEmpty());
}

TEST(WriteStatement, ReadBackFindsTheRowByKeyElseByWhatTheServerGave)
{
    const WriteTable t{"T"};
    // By key where it is known (a table without row ids too), else by the row id SQLite gave.
    EXPECT_EQ(BuildReadBack(WriteKind::Insert, t, Keyed(), kSQLite).sql.toStdString(),
              R"(SELECT "ID", "AD" FROM "T" WHERE "ID" = ?)");
    EXPECT_EQ(BuildReadBack(WriteKind::Insert, t, KeyFromServer(), kSQLite).sql.toStdString(),
              R"(SELECT "ID", "AD" FROM "T" WHERE rowid = last_insert_rowid())");
    EXPECT_EQ(BuildReadBack(WriteKind::Insert, {"K"}, Keyless(), kSQLite).sql.toStdString(),
              R"(SELECT "A", "B", "AD", "P" FROM "K" WHERE rowid = last_insert_rowid())");
    EXPECT_EQ(BuildReadBack(WriteKind::Insert, t, KeyFromServer(), kSqlServer).sql.toStdString(),
              "SELECT [ID], [AD] FROM [T] WHERE [ID] = SCOPE_IDENTITY()");
    // An edited row by its key as it is now; a row without key is not found again.
    EXPECT_EQ(BuildReadBack(WriteKind::Modify, t, Keyed(), kSQLite).args, QVector<QVariant>{QVariant(2)});
    EXPECT_TRUE(BuildReadBack(WriteKind::Modify, {"K"}, Keyless(), kSQLite).sql.isEmpty());
    EXPECT_TRUE(BuildReadBack(WriteKind::Insert, {"K"}, Keyless(), kSqlServer).sql.isEmpty());
    EXPECT_TRUE(BuildReadBack(WriteKind::Delete, t, Keyed(), kSQLite).sql.isEmpty());
}

}  // namespace
