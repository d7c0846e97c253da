// Dataset helpers on the Firebird server: neighbouring records by key, re-reading, deleting through
// scripts on two connections, combos and pick lists, IN lists the server runs, Unicode fields.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QWidget>

#include "components/KvAdQuery.h"
#include "general/KvGenelU.h"
#include "platform/core/StringList.h"
#include "platform/db/IBDataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGridColumns.h"
#include "tests/support/FirebirdTable.h"
#include "tests/support/UiDoubles.h"

namespace {

struct DataSetHelpersFirebird : testsupport::FirebirdTableTest<> {
    // A second connection to the test database. Seen counts through it, so a count shows what is
    // visible outside `connection`, and other tests use it to change rows behind a dataset's back.
    TADConnection other;
    TKvGenelCmp cmp;
    // Declared before installBoxes, so the recorder is built before it is installed and is
    // uninstalled before it is destroyed.
    testsupport::RecordingMessageBoxes boxes;
    testsupport::ScopedMessageBoxes installBoxes{&boxes};

    void SetUp() override
    {
        CreateTable("T_DSH_", "ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(20), N NUMERIC(18,4)");
        testsupport::OpenTestFirebird(other);
        // Stored out of key order, so that an unordered FIRST 1 would not find the first key.
        for (int id : {30, 10, 40, 20})
            connection.ExecSQL(QStringLiteral("INSERT INTO %1 VALUES (%2, 'k%2', %2.5)").arg(table).arg(id));
    }
    void TearDown() override
    {
        // The extra connection is closed here, before the base fixture's teardown runs.
        other.Close();
        FirebirdTableTest::TearDown();
    }
    // Puts the fixture's table name in place of %1, for example "SELECT ID, AD FROM %1 WHERE
    // ID=:ID" becomes a query on this test's own table.
    QString Sql(const char* text) const { return QString::fromUtf8(text).arg(table); }
    qint64 Seen(const QString& where) { return testsupport::CountRows(other, table, where); }
};

}  // namespace

TEST_F(DataSetHelpersFirebird, NeighbourRecordsFollowTheKeyOrder)
{
    // The four button codes passed to DsPriorNext to say which press means first, last, prior and
    // next.
    enum { First = 1, Last, Prior, Next };
    // Kind 0 drives a TKvAdQuery through SQL and kind 1 drives a TIBDataSet through SelectSQL, and
    // both must give the same sequence of keys.
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind);
        TKvAdQuery adRecord;
        TIBDataSet ibRecord;
        TSQLDataSet* record = kind == 0 ? static_cast<TSQLDataSet*>(&adRecord) : &ibRecord;
        record->SetConnection(&connection);
        if (kind == 0)
            adRecord.SQL.SetText(Sql("SELECT ID, AD FROM %1 WHERE ID=:ID"));
        else
            ibRecord.SelectSQL.SetText(Sql("SELECT ID, AD FROM %1 WHERE ID=:ID"));
        // Returns the ID the record dataset shows after the press, or -1 while it is closed.
        auto press = [&](int code, const QString& condition = {}) {
            cmp.DsPriorNext(nullptr, record, code, First, Last, Prior, Next, nullptr, nullptr, table, "ID", condition);
            return record->Active() ? record->FieldByName("ID")->AsInteger() : -1;
        };
        // The rows were inserted as 30, 10, 40, 20, but First must still give the lowest key.
        EXPECT_EQ(press(First), 10);
        EXPECT_EQ(press(Next), 20);
        // The extra condition narrows the search: from 20, the next key is 30, but it is excluded
        // by AD<>'k30', so 40 comes.
        EXPECT_EQ(press(Next, " AND AD<>'k30'"), 40);
        EXPECT_EQ(press(Prior), 30);
        EXPECT_EQ(press(Last), 40);
        boxes.shown.clear();
        // At the highest key Next leaves the record on 40 and shows exactly one message.
        EXPECT_EQ(press(Next), 40);
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0].text, "Şu an son kayıttasınız.");
        // The condition applies to First too, so the lowest key above 15 is 20.
        EXPECT_EQ(press(First, " AND ID>15"), 20);
        EXPECT_EQ(press(Prior), 10);
        // From 10 there is no lower key: the record stays and the first-record message becomes the
        // second one shown.
        EXPECT_EQ(press(Prior), 10);
        EXPECT_EQ(boxes.shown.value(1).text, "Şu an ilk kayıttasınız.");
        // A table name with a trailing SQL comment marker is refused with EConvertError instead of
        // being run.
        EXPECT_THROW(
            cmp.DsPriorNext(nullptr, record, Next, First, Last, Prior, Next, nullptr, nullptr, table + " --", "ID", ""),
            platform::EConvertError);
        record->Close();
    }
}

TEST_F(DataSetHelpersFirebird, ReopenedByParametersAndReReadInPlace)
{
    TKvAdQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText(Sql("SELECT ID, AD FROM %1 WHERE ID>=:MINID ORDER BY ID"));
    // DataSetAcInt reopens the query with the given parameter values and returns whether rows came
    // back; MINID=20 with ORDER BY ID puts the cursor on 20.
    EXPECT_TRUE(cmp.DataSetAcInt(&q, {20}));
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 20);
    // No ID is 99 or above, so the reopened query is empty and the result is false.
    EXPECT_FALSE(cmp.DataSetAcInt(&q, {99}));
    EXPECT_TRUE(cmp.DataSetAcInt(&q, {10}));
    ASSERT_TRUE(cmp.DsLocate(&q, "ID", false, {30}));

    int scrolls = 0;
    // The handler is attached only after the locate, so it counts just what DataSetYenile fires.
    q.AfterScroll = [&](TDataSet*) { ++scrolls; };
    // The row changes through the other connection, so only a real re-read can show the new AD.
    other.ExecSQL(Sql("UPDATE %1 SET AD='yeni' WHERE ID=30"));
    cmp.DataSetYenile(&q);
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 30);
    EXPECT_EQ(q.FieldByName("AD")->AsString(), "yeni");
    // The re-read keeps the cursor on ID 30 and fires AfterScroll exactly once.
    EXPECT_EQ(scrolls, 1);
    q.Close();
}

TEST_F(DataSetHelpersFirebird, DeletingThroughScriptsOnTwoConnections)
{
    TKvAdQuery list;
    list.SetConnection(&connection);
    list.SQL.SetText(Sql("SELECT ID FROM %1"));
    list.Open();
    platform::TStringList mine(QStringList{Sql("DELETE FROM %1 WHERE ID=10")});
    // The second statement of this script fails on the server.
    platform::TStringList theirs(QStringList{Sql("DELETE FROM %1 WHERE ID=20"), Sql("DELETE FROM NO_SUCH_TABLE")});
    // The failure leaves the list open and both scripts whole, and rows 10 and 20 still exist, so
    // the first script's delete was not kept either.
    EXPECT_THROW(cmp.DsKayitSil(&list, &connection, &other, &mine, &theirs), EDatabaseError);
    EXPECT_TRUE(list.Active());
    EXPECT_EQ(mine.Count(), 1);
    EXPECT_EQ(theirs.Count(), 2);
    EXPECT_EQ(Seen("ID IN (10, 20)"), 2);

    TADConnection closed;
    // Configured for the test server but never opened, so the script on this connection fails.
    testsupport::SetTestFirebird(closed);
    // Drops the bad statement, so the closed connection is the only cause of the next failure.
    theirs.Delete(1);
    EXPECT_THROW(cmp.DsKayitSil(&list, &connection, &closed, &mine, &theirs), EDatabaseError);
    EXPECT_EQ(Seen("ID IN (10, 20)"), 2);

    // With both connections working, the list closes, both scripts are emptied, and rows 10 and 20
    // are gone.
    cmp.DsKayitSil(&list, &connection, &other, &mine, &theirs);
    EXPECT_FALSE(list.Active());
    EXPECT_TRUE(mine.IsEmpty());
    EXPECT_TRUE(theirs.IsEmpty());
    EXPECT_EQ(Seen("ID IN (10, 20)"), 0);
}

TEST_F(DataSetHelpersFirebird, CombosAndPickListsFromQueries)
{
    const QString sql = Sql("SELECT AD, ID FROM %1 ORDER BY ID");
    QComboBox combo;
    platform::TStringList values;
    // The first column gives the item texts and the second gives the values, one per row: four of
    // each.
    cmp.ComboVeriAktar(&connection, sql, {&combo}, false, &values);
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemText(0), "k10");
    EXPECT_EQ(values.Lines(), QStringList({"10", "20", "30", "40"}));

    TIBDatabase ibDatabase;
    testsupport::OpenTestFirebird(ibDatabase);
    // With the flag true the combo ends up with five items for the four rows.
    cmp.ComboVeriAktarIB(&ibDatabase, sql, {&combo}, true, nullptr);
    EXPECT_EQ(combo.count(), 5);

    // This form keeps each row's second column as the item's data, as text.
    cmp.ComboVeriAktarB(&connection, sql, {&combo});
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemText(3), "k40");
    EXPECT_EQ(combo.itemData(3).toString(), "40");

    TDBGridColumns columns(nullptr);
    TColumn* column = columns.Add();
    // The pick list takes the first column's texts in query order.
    cmp.PickListVeriAktar(&connection, sql, column);
    EXPECT_EQ(column->PickList(), QStringList({"k10", "k20", "k30", "k40"}));
}

TEST_F(DataSetHelpersFirebird, InListsRunOnTheServer)
{
    // The doubled quote stores O'Brien, and N is negative.
    connection.ExecSQL(Sql("INSERT INTO %1 VALUES (50, 'O''Brien', -0.25)"));
    connection.ExecSQL(Sql("INSERT INTO %1 VALUES (60, 'a#003b#003c', NULL)"));
    // Adds IDs 100 to 2999 with N left NULL: 2900 rows, 2906 in all.
    connection.ExecSQL(
        Sql("EXECUTE BLOCK AS DECLARE I INTEGER = 100; BEGIN WHILE (I < 3000) DO BEGIN "
            "INSERT INTO %1 (ID, AD) VALUES (:I, 'x' || :I); I = I + 1; END END"));
    TKvAdQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText(Sql("SELECT ID, AD, N FROM %1"));
    q.Open();
    auto count = [&](const QString& condition) {
        return cmp.SQLDegerAl(&connection, Sql("SELECT COUNT(*) FROM %1 WHERE ") + condition).toInt();
    };
    // N has five distinct non-NULL values, which fit in a single list.
    EXPECT_EQ(cmp.KvSQLListFunc(&q, "N", false).size(), 1);
    // The IN list on N matches the five rows that have those values; NULL rows never match IN.
    EXPECT_EQ(count(cmp.KvSQLInKosulu(&q, "N", "N", false)), 5);
    EXPECT_EQ(count(cmp.KvSQLInKosulu(&q, "AD", "AD", false)), 2906);  // texts quoted, O'Brien and markers too
    // 2906 IDs at 1300 per list give 1300, 1300 and 306, so three lists.
    EXPECT_EQ(cmp.KvSQLListFunc(&q, "ID", false).size(), 3);
    // The lists are joined with OR into one condition, and the server accepts it and matches every
    // row.
    EXPECT_EQ(count(cmp.KvSQLInKosulu(&q, "ID", "ID", false)), 2906);
    q.Close();
}

TEST_F(DataSetHelpersFirebird, StringFieldsBecomeWideOnUnicodeDatabases)
{
    QWidget form;
    // Parented to the form, so FieldToUnicode finds it among the form's children and the form
    // deletes it.
    auto* q = new TKvAdQuery(&form);
    q->SetConnection(&connection);
    q->SQL.SetText(Sql("SELECT ID, AD FROM %1 ORDER BY ID"));
    q->Open();
    ASSERT_EQ(q->FieldByName("AD")->DataType(), ftString);
    // While the database is not flagged as Unicode, the string field is left alone.
    cmp.FieldToUnicode(&form, false);
    EXPECT_EQ(q->FieldByName("AD")->DataType(), ftString);
    // The Unicode flag is on only for this one call.
    cmp.SetDBIsUnicode(true);
    cmp.FieldToUnicode(&form, false);
    cmp.SetDBIsUnicode(false);
    // The field becomes wide but keeps its position and its value.
    EXPECT_EQ(q->FieldByName("AD")->DataType(), ftWideString);
    EXPECT_EQ(q->FieldByName("AD")->Index(), 1);
    EXPECT_EQ(q->FieldByName("AD")->AsString(), "k10");
    q->Close();
}

// A record copied from one table's query into another's and stored: every value arrives exactly, a
// date before 1900 and NULLs included.
TEST_F(DataSetHelpersFirebird, CopiedRecordsStoreExactValues)
{
    // Two tables with the same columns, each under a fresh name, so the copy can go from one to
    // the other.
    const QString source = testsupport::UniqueTestTableName("T_DSA_");
    const QString columns =
        "(ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(40), N NUMERIC(18,4), M BLOB SUB_TYPE TEXT, "
        "B BLOB SUB_TYPE BINARY, D TIMESTAMP, T TIME, F DOUBLE PRECISION)";
    connection.ExecSQL(QStringLiteral("CREATE TABLE %1 %2").arg(source, columns));
    const QString target = testsupport::UniqueTestTableName("T_DSB_");
    connection.ExecSQL(QStringLiteral("CREATE TABLE %1 %2").arg(target, columns));
    // Row 1 fills every column with hard cases: non-ASCII letters, all 18 digits of NUMERIC(18,4),
    // a memo with CR LF, a binary blob, a timestamp before 1900, the last second of a day and a
    // negative zero.
    connection.ExecSQL(QStringLiteral("INSERT INTO %1 VALUES (1, 'Şİğüöç ıI', 12345678901234.5678, "
                                      "'satır bir' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'İkinci ĞÜŞ', "
                                      "x'00FF7F80', '1850-05-01 10:30:00', '23:59:59', -0.0)")
                           .arg(source));
    // Row 2 has only its key, so every other column is NULL.
    connection.ExecSQL(QStringLiteral("INSERT INTO %1 (ID) VALUES (2)").arg(source));

    TKvAdQuery from, to;
    from.SetConnection(&connection);
    from.SQL.SetText(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(source));
    from.Open();
    to.SetConnection(&connection);
    to.SQL.SetText(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(target));
    to.Open();
    // Each source row becomes an appended target row that is filled by AssignDsRecord and then
    // posted.
    for (; !from.Eof(); from.Next()) {
        to.Append();
        cmp.AssignDsRecord(&from, &to, {});
        to.Post();
    }
    // Committed so the other connection can see the copied rows.
    cmp.TrsCommit(&connection);

    // IS DISTINCT FROM treats two NULLs as equal, so row 2 only counts as differing if a NULL did
    // not stay NULL.
    const QString differing = QStringLiteral(
        "SELECT COUNT(*) FROM %1 S JOIN %2 T ON T.ID=S.ID WHERE S.AD IS DISTINCT FROM T.AD OR "
        "S.N IS DISTINCT FROM T.N OR S.M IS DISTINCT FROM T.M OR S.B IS DISTINCT FROM T.B OR "
        "S.D IS DISTINCT FROM T.D OR S.T IS DISTINCT FROM T.T OR S.F IS DISTINCT FROM T.F");
    EXPECT_EQ(testsupport::CountRows(other, target), 2);
    EXPECT_EQ(cmp.SQLDegerAl(&other, differing.arg(source, target)).toInt(), 0);
    // The datasets and the other connection are closed before the tables are dropped.
    from.Close();
    to.Close();
    other.Close();
    testsupport::DropTestTable(connection, target);
    testsupport::DropTestTable(connection, source);
}
