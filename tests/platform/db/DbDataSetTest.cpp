// The dataset core on the in-memory table and the SQLite backend: navigation, states, events,
// editing with generated statements, cached updates, bookmarks, fields and parameters.
#include <gtest/gtest.h>

#include <limits>

#include <QStringList>
#include <QTemporaryDir>

#include "platform/core/FormatSettings.h"
#include "platform/db/MemoryData.h"
#include "platform/db/Query.h"

namespace {

// A memory table with three rows: (1, "Hidrojen", 1.008), (2, "Helyum", 4.0026), (3, "Lityum", 6.94).
struct DbMemoryTable : ::testing::Test {
    TJvMemoryData table;
    // Names of the events as they fire, filled by the handlers that SetUp attaches.
    QStringList log;

    // Rows are appended before any handler is attached, so the log starts empty and holds only
    // what the test itself triggers.
    void SetUp() override
    {
        table.setObjectName("T");
        // The trailing true marks ID as required, so Post refuses a row without it.
        table.AddFieldDef("ID", ftInteger, 0, true);
        table.AddFieldDef("AD", ftString, 20);
        table.AddFieldDef("KUTLE", ftFloat);
        table.Open();
        const QList<std::tuple<int, QString, double>> rows = {
            {1, "Hidrojen", 1.008}, {2, "Helyum", 4.0026}, {3, "Lityum", 6.94}};
        // Append, the setters and Post add each row at the end; Post is the step that stores it.
        for (const auto& [id, ad, kutle] : rows) {
            table.Append();
            table.FieldByName("ID")->SetAsInteger(id);
            table.FieldByName("AD")->SetAsString(ad);
            table.FieldByName("KUTLE")->SetAsFloat(kutle);
            table.Post();
        }
        table.First();
        for (const char* name :
             {"BeforePost", "AfterPost", "BeforeDelete", "AfterDelete", "BeforeScroll", "AfterScroll"}) {
            const QString n = name;
            // n is captured by value because name changes on each pass; one lambda is built per
            // event and assigned to its matching hook.
            TDataSetNotifyEvent record = [this, n](TDataSet*) { log << n; };
            if (n == "BeforePost")
                table.BeforePost = record;
            if (n == "AfterPost")
                table.AfterPost = record;
            if (n == "BeforeDelete")
                table.BeforeDelete = record;
            if (n == "AfterDelete")
                table.AfterDelete = record;
            if (n == "BeforeScroll")
                table.BeforeScroll = record;
            if (n == "AfterScroll")
                table.AfterScroll = record;
        }
    }
};

// Bof is true on the first row after opening. Eof turns true only once Next runs past the last
// row, and RecNo still reports 3 then.
TEST_F(DbMemoryTable, NavigatesWithBofEofAndRecNo)
{
    EXPECT_TRUE(table.Bof());
    EXPECT_EQ(table.RecNo(), 1);
    QStringList names;
    while (!table.Eof()) {
        names << table.FieldByName("AD")->AsString();
        table.Next();
    }
    EXPECT_EQ(names, QStringList({"Hidrojen", "Helyum", "Lityum"}));
    EXPECT_EQ(table.RecNo(), 3);
    table.Prior();
    // FieldByName matches names without regard to case.
    EXPECT_EQ(table.FieldByName("id")->AsInteger(), 2);
    table.Last();
    EXPECT_TRUE(table.Eof());
    // From row 3, two Prior calls reach row 1, and the third only sets Bof, leaving RecNo at 1.
    table.Prior();
    table.Prior();
    table.Prior();
    EXPECT_TRUE(table.Bof());
    EXPECT_EQ(table.RecNo(), 1);
    EXPECT_EQ(table.RecordCount(), 3);
    // A missing field throws from FieldByName but gives nullptr from FindField.
    EXPECT_THROW(table.FieldByName("YOK"), EDatabaseError);
    EXPECT_EQ(table.FindField("YOK"), nullptr);
}

// Locate is exact and case-sensitive unless options say otherwise. Several fields are joined by
// ";" and matched against a list of values.
TEST_F(DbMemoryTable, LocateAndBookmarks)
{
    EXPECT_TRUE(table.Locate("AD", "Helyum"));
    EXPECT_EQ(table.RecNo(), 2);
    const TBookmark mark = table.GetBookmark();
    EXPECT_FALSE(table.Locate("AD", "helyum"));
    EXPECT_EQ(table.RecNo(), 2);  // a failed search does not move
    // Partial and case-blind together: "lit" is a prefix of Lityum once case is ignored.
    EXPECT_TRUE(table.Locate("AD", "lit", loCaseInsensitive | loPartialKey));
    EXPECT_EQ(table.RecNo(), 3);
    EXPECT_TRUE(table.Locate("ID;AD", QVariantList{1, "Hidrojen"}));
    EXPECT_TRUE(table.Locate("ID", "3"));  // the value converts to the field's type
    table.GotoBookmark(mark);
    EXPECT_EQ(table.FieldByName("AD")->AsString(), "Helyum");
    // Deleting the marked row invalidates its bookmark, and going to it then throws instead of
    // landing on another row.
    table.Delete();
    EXPECT_FALSE(table.BookmarkValid(mark));
    EXPECT_THROW(table.GotoBookmark(mark), EDatabaseError);
}

// Edit keeps the stored value as OldValue until Post, Cancel drops the change, and a failed Post
// leaves the state and the typed values in place.
TEST_F(DbMemoryTable, EditingStatesEventsAndOldValues)
{
    table.Next();
    log.clear();
    table.Edit();
    EXPECT_EQ(table.State(), dsEdit);
    table.FieldByName("AD")->SetAsString("Helium");
    EXPECT_EQ(table.FieldByName("AD")->OldValue().toString(), "Helyum");
    table.Post();
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(table.FieldByName("AD")->AsString(), "Helium");

    table.Edit();
    table.FieldByName("AD")->SetAsString("X");
    table.Cancel();
    EXPECT_EQ(table.FieldByName("AD")->AsString(), "Helium");

    table.Insert();
    EXPECT_EQ(table.State(), dsInsert);
    table.FieldByName("AD")->SetAsString("Yeni");
    // AD is set but the required ID is not, so Post throws and the row stays in dsInsert, where it
    // can still be completed.
    EXPECT_THROW(table.Post(), EDatabaseError);  // ID is required
    EXPECT_EQ(table.State(), dsInsert);
    table.FieldByName("ID")->SetAsInteger(9);
    table.Post();
    // The current row was 2 (Helium). Insert put the new row at 2 and pushed Helium to 3, so
    // deleting the new row leaves Helium current again.
    EXPECT_EQ(table.RecNo(), 2);  // inserted in front of the current row
    EXPECT_EQ(table.RecordCount(), 4);
    table.Delete();
    EXPECT_EQ(table.RecordCount(), 3);
    EXPECT_EQ(table.FieldByName("AD")->AsString(), "Helium");
    // In dsBrowse a field refuses writes.
    EXPECT_THROW(table.FieldByName("AD")->SetAsString("Z"), EDatabaseError);  // not editing
    EXPECT_TRUE(log.contains("BeforePost") && log.contains("AfterPost") && log.contains("BeforeDelete") &&
                log.contains("AfterDelete") && log.contains("AfterScroll"));
    EXPECT_LT(log.indexOf("BeforePost"), log.indexOf("AfterPost"));
}

// DisableControls nests: two calls need two EnableControls. The work done in between ends in one
// DataSetChanged, and no scroll signal is replayed.
TEST_F(DbMemoryTable, ControlsGetOneNotificationAfterDisabledWork)
{
    int changed = 0, scrolled = 0;
    QObject::connect(&table, &TDataSet::DataSetChanged, [&] { ++changed; });
    QObject::connect(&table, &TDataSet::DataSetScrolled, [&] { ++scrolled; });
    table.DisableControls();
    table.DisableControls();
    for (table.First(); !table.Eof(); table.Next()) {
        table.Edit();
        table.FieldByName("KUTLE")->SetAsFloat(0);
        table.Post();
    }
    table.EnableControls();
    EXPECT_EQ(changed + scrolled, 0);
    table.EnableControls();
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(scrolled, 0);
    table.Next();
    table.Prior();
    // With controls enabled again, moving emits DataSetScrolled.
    EXPECT_GE(scrolled, 1);
}

// Refresh reads the rows again while staying on the current row, Helyum, and fires AfterRefresh
// once.
TEST_F(DbMemoryTable, RefreshKeepsTheRowsAndTheCurrentRow)
{
    table.Next();
    int refreshed = 0;
    table.AfterRefresh = [&](TDataSet*) { ++refreshed; };
    table.Refresh();
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(table.RecordCount(), 3);
    EXPECT_EQ(table.FieldByName("AD")->AsString(), "Helyum");
}

// A named dataset prefixes its messages with "Name: ", and an unnamed one must not leave a bare
// colon in front.
TEST_F(DbMemoryTable, ErrorsOfAnUnnamedDatasetDoNotStartWithAColon)
{
    TJvMemoryData unnamed;
    unnamed.AddFieldDef("ID", ftInteger);
    // Three calls that fail: First on a closed dataset, an unknown field after Open, and Delete on
    // the open but empty dataset.
    for (const auto& fail : std::initializer_list<std::function<void()>>{[&] { unnamed.First(); },
                                                                         [&] {
                                                                             unnamed.Open();
                                                                             unnamed.FieldByName("YOK");
                                                                         },
                                                                         [&] { unnamed.Delete(); }}) {
        try {
            fail();
            // Reached only when the call returned normally.
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_FALSE(e.Message().startsWith(":")) << e.Message().toStdString();
        }
    }
    try {
        table.FieldByName("YOK");
    } catch (const EDatabaseError& e) {
        // The fixture's table is named T, so its message carries that prefix.
        EXPECT_EQ(e.Message(), "T: Field 'YOK' not found");
    }
}

// With cached updates on, CancelUpdates undoes the edit, the delete and the append together and
// restores the rows in their first order.
TEST_F(DbMemoryTable, CachedUpdatesCancelRestoresRowsInOrder)
{
    table.SetCachedUpdates(true);
    table.Next();
    table.Edit();
    table.FieldByName("AD")->SetAsString("Değişti");
    table.Post();
    table.Last();
    table.Delete();
    table.Append();
    table.FieldByName("ID")->SetAsInteger(4);
    table.Post();
    EXPECT_TRUE(table.UpdatesPending());
    table.CancelUpdates();
    EXPECT_FALSE(table.UpdatesPending());
    QStringList names;
    for (table.First(); !table.Eof(); table.Next())
        names << table.FieldByName("AD")->AsString();
    EXPECT_EQ(names, QStringList({"Hidrojen", "Helyum", "Lityum"}));
}

// Fields convert between text, numbers, dates and booleans under the current settings. A new row's
// fields start null and read as empty text.
TEST(DbFields, ConversionsDisplayFormatsAndNulls)
{
    platform::ScopedFormatSettings turkish{platform::TFormatSettings()};  // "," decimal separator
    TJvMemoryData t;
    t.AddFieldDef("S", ftString, 10);
    t.AddFieldDef("I", ftInteger);
    t.AddFieldDef("F", ftFloat);
    t.AddFieldDef("D", ftDateTime);
    t.AddFieldDef("B", ftBoolean);
    t.AddFieldDef("M", ftMemo);
    t.Open();
    t.Append();
    EXPECT_TRUE(t.FieldByName("F")->IsNull());
    EXPECT_EQ(t.FieldByName("F")->AsString(), "");
    // Text converts on assignment: "42" into the integer field, and "1,5" into the float through
    // the comma separator.
    t.FieldByName("I")->SetAsString("42");
    t.FieldByName("F")->SetAsString("1,5");
    t.FieldByName("D")->SetAsDateTime(platform::EncodeDate(2026, 3, 5) + platform::EncodeTime(9, 7, 0, 0));
    t.FieldByName("B")->SetAsString("True");
    t.FieldByName("M")->SetAsString("satır 1\r\nsatır 2");
    // A non-numeric text throws EConvertError.
    EXPECT_THROW(t.FieldByName("I")->SetAsString("kırk"), platform::EConvertError);
    t.FieldByName("S")->SetAsString("x");
    // Clear makes the field null, not empty text.
    t.FieldByName("S")->Clear();
    t.Post();
    EXPECT_TRUE(t.FieldByName("S")->IsNull());
    EXPECT_EQ(t.FieldByName("I")->AsFloat(), 42.0);
    EXPECT_EQ(t.FieldByName("F")->AsFloat(), 1.5);
    EXPECT_EQ(t.FieldByName("F")->AsString(), "1,5");
    // DisplayFormat is a FormatFloat pattern: ",0.00" gives grouping and two decimals, so 1,5
    // shows as 1,50, while AsString stays unformatted.
    t.FieldByName("F")->DisplayFormat = ",0.00";
    EXPECT_EQ(t.FieldByName("F")->DisplayText(), "1,50");
    EXPECT_TRUE(t.FieldByName("B")->AsBoolean());
    // A datetime field's Value is a QDateTime for the same moment.
    EXPECT_EQ(t.FieldByName("D")->Value().toDateTime(), QDateTime(QDate(2026, 3, 5), QTime(9, 7)));
    EXPECT_EQ(t.FieldByName("M")->AsString(), "satır 1\r\nsatır 2");
}

// Values outside qint64 raise EConvertError and leave the field's previous value.
TEST(DbFields, IntegerFieldsRefuseNumbersBeyondTheirRange)
{
    TJvMemoryData t;
    t.AddFieldDef("N", ftLargeint);
    t.Open();
    t.Append();
    TField* n = t.FieldByName("N");
    // -2^63 is exact as a double and equals qint64's minimum, so it is accepted.
    n->SetAsFloat(-9223372036854775808.0);
    EXPECT_EQ(n->AsLargeInt(), std::numeric_limits<qint64>::min());
    n->SetAsLargeInt(7);
    // Each would otherwise be stored as some other number.
    const QList<QVariant> beyond = {1e19, -1e19, 9223372036854775808.0, std::numeric_limits<double>::infinity(),
                                    QVariant(std::numeric_limits<quint64>::max())};
    for (const QVariant& v : beyond) {
        SCOPED_TRACE(v.toString().toStdString());
        EXPECT_THROW(n->SetValue(v), platform::EConvertError);
        // Each refusal keeps the 7 set before.
        EXPECT_EQ(n->AsLargeInt(), 7);
    }
}

// A date field drops the time by cutting the fraction toward zero: -1.25 (29.12.1899 06:00)
// becomes -1.0, the same day, while rounding down to -2 would give 28.12.1899.
TEST(DbFields, DateFieldsKeepTheDayOfValuesBefore1900)
{
    TJvMemoryData t;
    t.AddFieldDef("G", ftDate);
    t.Open();
    t.Append();
    // Before 30.12.1899 the whole days count back and the fraction is still the time of day.
    const QDateTime evening(QDate(1850, 6, 15), QTime(18, 0));
    // The evening's value is minus its day count minus 0,75, and cutting toward zero keeps
    // 15.6.1850.
    t.FieldByName("G")->SetAsDateTime(platform::QDateTimeToDateTime(evening));
    EXPECT_EQ(platform::DateTimeToQDate(t.FieldByName("G")->AsDateTime()), QDate(1850, 6, 15));
    t.FieldByName("G")->SetValue(QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(platform::DateTimeToQDate(t.FieldByName("G")->AsDateTime()), QDate(1899, 12, 29));
    EXPECT_EQ(t.FieldByName("G")->AsDateTime(), -1.0);
}

// ---- SQLite -------------------------------------------------------------------------------------

struct DbSQLite : ::testing::Test {
    // Members are destroyed in reverse order, so the connection goes before the temporary
    // directory that holds its file.
    QTemporaryDir dir;
    TADConnection connection;

    void SetUp() override
    {
        connection.SetDriverName("SQLite");
        // The database file lives in a fresh temporary directory, so each test starts from the
        // same two rows.
        connection.Params << "Database=" + dir.filePath("test.db");
        connection.Open();
        // AD's NOT NULL and ID's primary key become the Required flag and pfInKey checked later;
        // KESIF and RESIM serve the timestamp and blob tests.
        connection.ExecSQL(
            "CREATE TABLE ELEMENT (ID INTEGER PRIMARY KEY, AD VARCHAR(40) NOT NULL, KUTLE DOUBLE, "
            "KESIF TIMESTAMP, RESIM BLOB)");
        // ExecSQL binds the listed values to the :names in the order they appear.
        connection.ExecSQL("INSERT INTO ELEMENT (ID, AD, KUTLE) VALUES (:ID, :AD, :KUTLE)", {1, "Hidrojen", 1.008});
        connection.ExecSQL("INSERT INTO ELEMENT (ID, AD, KUTLE) VALUES (:ID, :AD, :KUTLE)", {2, "Helyum", 4.0026});
    }

    // Reads AD through a separate query ordered by ID, showing what the table holds rather than
    // another dataset's buffer.
    QStringList Names()
    {
        TADQuery q;
        q.SetConnection(&connection);
        q.SQL.SetText("SELECT AD FROM ELEMENT ORDER BY ID");
        q.Open();
        QStringList names;
        for (; !q.Eof(); q.Next())
            names << q.Fields(0)->AsString();
        return names;
    }
};

TEST_F(DbSQLite, QueryWithParametersFieldsAndOrigin)
{
    TADQuery q;
    q.SetConnection(&connection);
    // The ":YOK" inside quotes is literal text, so only EN_AZ counts as a parameter; the CRLF
    // between lines parses like a blank.
    q.SQL.SetText("SELECT E.ID, E.AD, E.KUTLE * 2 AS IKI FROM ELEMENT E\r\nWHERE E.KUTLE > :EN_AZ AND E.AD <> ':YOK'");
    ASSERT_EQ(q.ParamCount(), 1);
    q.ParamByName("EN_AZ")->SetAsFloat(2.0);
    q.Open();
    // Only Helyum's 4,0026 exceeds 2,0.
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("AD")->AsString(), "Helyum");
    // Origins name the table by its alias in the statement, so that text built from them fits it.
    EXPECT_EQ(q.FieldByName("AD")->Origin, "E.AD");
    EXPECT_TRUE(q.FieldByName("AD")->Required);
    EXPECT_TRUE(q.FieldByName("ID")->ProviderFlags & pfInKey);
    EXPECT_EQ(q.FieldByName("IKI")->Origin, "");
    // IKI is 4,0026 × 2 = 8,0052, and as a computed column it has no origin.
    EXPECT_DOUBLE_EQ(q.FieldByName("IKI")->AsFloat(), 8.0052);
    // Changes still go to the table itself.
    q.Edit();
    q.FieldByName("AD")->SetAsString("Helyum 4");
    q.Post();
    EXPECT_TRUE(Names().contains("Helyum 4"));
    EXPECT_THROW(q.ParamByName("YOK"), EDatabaseError);
    // Changing the text keeps the values of the names that stay.
    q.Close();
    q.SQL.SetText("SELECT COUNT(*) FROM ELEMENT WHERE KUTLE > :EN_AZ");
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsInteger(), 1);
}

TEST_F(DbSQLite, ANulInTheSqlTextIsRefusedInsteadOfEndingIt)
{
    // SQLite reads a text up to its first NUL: the condition after it would be dropped unseen.
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText(QStringLiteral("SELECT COUNT(*) FROM ELEMENT WHERE 1=1") + QChar(0) + QStringLiteral(" AND 1=0"));
    EXPECT_THROW(q.Open(), EDatabaseError);
    // After the refusal the dataset must stay closed.
    EXPECT_FALSE(q.Active());
}

// A text that begins with U+FEFF reads back whole, and an edit of another column keeps it.
TEST_F(DbSQLite, LeadingByteOrderMarkIsKept)
{
    // Two U+FEFF go before the letters, stored through a bound parameter.
    const QString text = QString(2, QChar(0xFEFF)) + QStringLiteral("abc");
    connection.ExecSQL("UPDATE ELEMENT SET AD = :AD WHERE ID = 1", {text});
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("SELECT ID, AD, KUTLE FROM ELEMENT WHERE ID = 1");
    q.Open();
    EXPECT_EQ(q.FieldByName("AD")->AsString().toStdU16String(), text.toStdU16String());
    q.Edit();
    q.FieldByName("KUTLE")->SetAsFloat(1.0);
    q.Post();
    // Only KUTLE was edited, yet AD must still begin with both marks.
    EXPECT_EQ(Names().first().toStdU16String(), text.toStdU16String());
}

// Edits, appends and deletes are written as statements keyed by ID, and Names sees them at once.
TEST_F(DbSQLite, PostAndDeleteWriteThroughByPrimaryKey)
{
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("SELECT ID, AD, KUTLE, KESIF FROM ELEMENT ORDER BY ID");
    q.Open();
    q.Edit();
    q.FieldByName("AD")->SetAsString("Hidrojen (H)");
    q.FieldByName("KESIF")->SetAsDateTime(platform::EncodeDate(1766, 1, 1));
    q.Post();
    q.Append();
    q.FieldByName("ID")->SetAsInteger(3);
    q.FieldByName("AD")->SetAsString("Lityum ğüşıöç");
    q.Post();
    // Locate converts 2 to match ID, and Delete removes Helyum.
    q.Locate("ID", 2);
    q.Delete();
    EXPECT_EQ(Names(), QStringList({"Hidrojen (H)", "Lityum ğüşıöç"}));

    // A row changed behind the dataset's back is not overwritten silently.
    q.First();
    // Row 1 is deleted by the connection directly, so the dataset's update finds no row: Post
    // throws and stays in dsEdit, and Cancel ends the edit.
    connection.ExecSQL("DELETE FROM ELEMENT WHERE ID = 1");
    q.Edit();
    q.FieldByName("AD")->SetAsString("Y");
    EXPECT_THROW(q.Post(), EDatabaseError);
    EXPECT_EQ(q.State(), dsEdit);
    q.Cancel();
}

// With cached updates on, Post only records changes. ApplyUpdates writes them, reports each
// failing row to OnExecuteError and returns how many failed.
TEST_F(DbSQLite, CachedUpdatesApplyInOneTransactionAndRollBack)
{
    TADQuery q;
    q.SetConnection(&connection);
    q.SetCachedUpdates(true);
    q.SQL.SetText("SELECT ID, AD FROM ELEMENT ORDER BY ID");
    q.Open();
    q.Edit();
    q.FieldByName("AD")->SetAsString("H");
    q.Post();
    q.Append();
    // ID 1 is Hidrojen's key, so this insert breaks the primary key when applied.
    q.FieldByName("ID")->SetAsInteger(1);  // duplicate key: this row fails
    q.FieldByName("AD")->SetAsString("kopya");
    q.Post();
    EXPECT_EQ(Names(), QStringList({"Hidrojen", "Helyum"}));  // nothing written yet

    QStringList errors;
    q.OnExecuteError = [&](TDataSet*, const EDatabaseError& e) { errors << e.Message(); };
    connection.StartTransaction();
    EXPECT_EQ(q.ApplyUpdates(-1), 1);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains("UNIQUE", Qt::CaseInsensitive)) << errors.first().toStdString();
    // Rollback discards whatever the applied statements wrote, so both original names return.
    connection.Rollback();
    EXPECT_EQ(Names(), QStringList({"Hidrojen", "Helyum"}));
    // The changes were not committed, so they stay pending and can be applied again.
    EXPECT_TRUE(q.UpdatesPending());
}

// An edit of a row still waiting to be inserted must land in its INSERT, so KUTLE 6,94 reaches the
// table along with ID and AD.
TEST_F(DbSQLite, CachedInsertKeepsWhatALaterEditAssigned)
{
    TADQuery q;
    q.SetConnection(&connection);
    q.SetCachedUpdates(true);
    q.SQL.SetText("SELECT ID, AD, KUTLE FROM ELEMENT ORDER BY ID");
    q.Open();
    q.Append();
    q.FieldByName("ID")->SetAsInteger(3);
    q.FieldByName("AD")->SetAsString("Lityum");
    q.Post();
    q.Edit();
    q.FieldByName("KUTLE")->SetAsFloat(6.94);
    q.Post();
    EXPECT_EQ(q.ApplyUpdates(-1), 0);
    // CommitUpdates clears the pending changes after a successful apply.
    q.CommitUpdates();
    EXPECT_EQ(q.FieldByName("KUTLE")->AsFloat(), 6.94);
    TADQuery check;
    check.SetConnection(&connection);
    check.SQL.SetText("SELECT KUTLE FROM ELEMENT WHERE ID = 3");
    check.Open();
    EXPECT_EQ(check.Fields(0)->AsFloat(), 6.94);
}

// CommitRetaining keeps 'a' and leaves the transaction open. RollbackRetaining drops 'b' but stays
// open. Rollback drops 'c' and ends the transaction.
TEST_F(DbSQLite, TransactionsCommitRetainingAndRollback)
{
    TADTransaction* tr = connection.Transaction();
    tr->StartTransaction();
    connection.ExecSQL("UPDATE ELEMENT SET AD = 'a' WHERE ID = 1");
    tr->CommitRetaining();
    EXPECT_TRUE(tr->Active());
    connection.ExecSQL("UPDATE ELEMENT SET AD = 'b' WHERE ID = 1");
    tr->RollbackRetaining();
    EXPECT_TRUE(tr->Active());
    connection.ExecSQL("UPDATE ELEMENT SET AD = 'c' WHERE ID = 2");
    tr->Rollback();
    EXPECT_FALSE(tr->Active());
    EXPECT_EQ(Names(), QStringList({"a", "Helyum"}));
}

// The replacement is destroyed at the end of the block while still set on the connection, after
// which the connection must use its own transaction again.
TEST_F(DbSQLite, ConnectionOutlivesTheTransactionThatReplacedItsOwn)
{
    {
        TADTransaction replacement;
        replacement.SetConnection(&connection);
        connection.SetTransaction(&replacement);
        EXPECT_EQ(connection.Transaction(), &replacement);
    }
    // Its own transaction serves again.
    ASSERT_NE(connection.Transaction(), nullptr);
    connection.StartTransaction();
    connection.ExecSQL("UPDATE ELEMENT SET AD = 'x' WHERE ID = 1");
    connection.Rollback();
    EXPECT_FALSE(connection.InTransaction());
    EXPECT_EQ(Names(), QStringList({"Hidrojen", "Helyum"}));
}

// Two statements in one text throw before either runs, both through ExecSQL and through Open.
TEST_F(DbSQLite, TextWithSeveralStatementsIsRefusedBeforeAnyRuns)
{
    EXPECT_THROW(connection.ExecSQL("DELETE FROM ELEMENT WHERE ID = 1; DELETE FROM ELEMENT WHERE ID = 2"),
                 EDatabaseError);
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("SELECT AD FROM ELEMENT; DELETE FROM ELEMENT");
    EXPECT_THROW(q.Open(), EDatabaseError);
    EXPECT_EQ(Names(), QStringList({"Hidrojen", "Helyum"}));
    // A closing semicolon, blanks and comments are no statement.
    EXPECT_EQ(connection.ExecSQL("DELETE FROM ELEMENT WHERE ID = 2; -- Helyum\n ; /* son */ "), 1);
    EXPECT_EQ(Names(), QStringList({"Hidrojen"}));
}

// The error names the bad column, and SQL() carries the statement text.
TEST_F(DbSQLite, ErrorsCarryMessageAndSql)
{
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("SELECT NOPE FROM ELEMENT");
    try {
        q.Open();
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("NOPE")) << e.Message().toStdString();
        EXPECT_TRUE(e.SQL().contains("SELECT NOPE FROM ELEMENT"));
    }
    EXPECT_FALSE(q.Active());
    EXPECT_FALSE(connection.InTransaction());  // the statement's own transaction was rolled back
}

// IKIZ has no key and two equal rows, so any UPDATE or DELETE built from a row's values would hit
// both. Post and Delete throw instead, both rows stay a1 and no transaction is left open.
TEST_F(DbSQLite, ChangesThatWouldHitSeveralRowsOfATableWithoutKeyChangeNothing)
{
    connection.ExecSQL("CREATE TABLE IKIZ (AD VARCHAR(10), SAYI INTEGER)");
    connection.ExecSQL("INSERT INTO IKIZ (AD, SAYI) VALUES ('a', 1)");
    connection.ExecSQL("INSERT INTO IKIZ (AD, SAYI) VALUES ('a', 1)");
    auto rows = [this] {
        TADQuery r;
        r.SetConnection(&connection);
        r.SQL.SetText("SELECT AD || SAYI FROM IKIZ");
        r.Open();
        QStringList all;
        for (; !r.Eof(); r.Next())
            all << r.Fields(0)->AsString();
        return all;
    };
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("SELECT AD, SAYI FROM IKIZ");
    q.Open();
    q.Edit();
    q.FieldByName("SAYI")->SetAsInteger(2);
    EXPECT_THROW(q.Post(), EDatabaseError);
    q.Cancel();
    EXPECT_EQ(rows(), QStringList({"a1", "a1"}));
    EXPECT_THROW(q.Delete(), EDatabaseError);
    EXPECT_EQ(rows(), QStringList({"a1", "a1"}));
    EXPECT_FALSE(connection.InTransaction());
}

TEST_F(DbSQLite, ExecSqlValuesGoToDistinctNamesInOrder)
{
    // A name used twice is one parameter: the second value belongs to the next name.
    connection.ExecSQL("UPDATE ELEMENT SET AD = :AD || '-' || :AD WHERE ID = :ID", {"He", 2});
    EXPECT_EQ(Names(), QStringList({"Hidrojen", "He-He"}));
}

// Each text goes in through a parameter and must read back as the QDateTime beside it, compared as
// ISO text with milliseconds: .5 is 500 ms and .250000 is 250 ms.
TEST_F(DbSQLite, TimestampTextsOfOtherWritersRead)
{
    // SQLite keeps dates as text; other programs write fewer or more fraction digits, or a "T".
    const QList<QPair<QString, QDateTime>> cases = {
        {"1850-06-15 06:30:15.5", QDateTime(QDate(1850, 6, 15), QTime(6, 30, 15, 500))},
        {"2024-01-01 10:00:00.250000", QDateTime(QDate(2024, 1, 1), QTime(10, 0, 0, 250))},
        {"2024-01-01T10:00:00.123", QDateTime(QDate(2024, 1, 1), QTime(10, 0, 0, 123))},
    };
    for (int i = 0; i < cases.size(); ++i)
        connection.ExecSQL("INSERT INTO ELEMENT (ID, AD, KESIF) VALUES (:ID, 'x', :KESIF)", {10 + i, cases[i].first});
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("SELECT KESIF FROM ELEMENT WHERE ID >= 10 ORDER BY ID");
    q.Open();
    // The index and the dataset's row advance together.
    for (int i = 0; i < cases.size(); ++i, q.Next())
        EXPECT_EQ(q.Fields(0)->Value().toDateTime().toString(Qt::ISODateWithMs).toStdString(),
                  cases[i].second.toString(Qt::ISODateWithMs).toStdString());
}

// The doubled quotes inside quoted names must survive into the UPDATE that Post builds.
TEST_F(DbSQLite, PostsToColumnsWhoseNamesHoldQuotes)
{
    connection.ExecSQL("CREATE TABLE \"TIRNAK\"\"LI\" (ID INTEGER PRIMARY KEY, \"A\"\"B\" VARCHAR(10))");
    connection.ExecSQL("INSERT INTO \"TIRNAK\"\"LI\" VALUES (1, 'x')");
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("SELECT ID, \"A\"\"B\" FROM \"TIRNAK\"\"LI\"");
    q.Open();
    q.Edit();
    // Fields(1) avoids spelling out the quoted name.
    q.Fields(1)->SetAsString("y");
    q.Post();
    q.Close();
    q.Open();
    EXPECT_EQ(q.Fields(1)->AsString(), "y");
}

TEST_F(DbSQLite, BlobFieldsRoundTripThroughFiles)
{
    // The 200 KiB hold the bytes of i*7 cut to char; 7 is odd, so every byte value occurs, zero
    // included.
    QByteArray picture(200 * 1024, '\0');
    for (int i = 0; i < picture.size(); ++i)
        picture[i] = char(i * 7);
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("SELECT ID, RESIM FROM ELEMENT WHERE ID = 1");
    q.Open();
    q.Edit();
    q.FieldByName("RESIM")->SetAsBytes(picture);
    q.Post();
    q.Close();
    q.Open();
    EXPECT_EQ(q.FieldByName("RESIM")->AsBytes(), picture);
    // SaveToFile and LoadFromFile round-trip the same bytes, LoadFromFile after Clear must refill
    // the field, and Cancel then discards the edit.
    q.FieldByName("RESIM")->SaveToFile(dir.filePath("resim.bin"));
    q.Edit();
    q.FieldByName("RESIM")->Clear();
    q.FieldByName("RESIM")->LoadFromFile(dir.filePath("resim.bin"));
    EXPECT_EQ(q.FieldByName("RESIM")->AsBytes(), picture);
    q.Cancel();
}

}  // namespace

namespace {

// "!" inserts its value raw, while "&" inserts it as an SQL literal with inner quotes doubled.
// Names match regardless of case, and text in comments or quotes is left alone.
TEST_F(DbSQLite, MacrosExpandOutsideLiteralsAndCommentsOnlyWhenAsked)
{
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText(
        "SELECT ID FROM !TABLO WHERE AD = &AD AND KUTLE > &EN_AZ -- !TABLO\n"
        "AND '!TABLO &AD' <> &YOK");
    q.MacroByName("tablo")->SetAsRaw("ELEMENT");
    q.MacroByName("AD")->SetAsString("Hel'yum");
    q.MacroByName("EN_AZ")->SetAsFloat(0.1);
    // Expansion also ends every line with CRLF.
    EXPECT_EQ(q.ExpandedSQL().toStdString(),
              "SELECT ID FROM ELEMENT WHERE AD = 'Hel''yum' AND KUTLE > 0.1 -- !TABLO\r\n"
              "AND '!TABLO &AD' <> &YOK\r\n");  // an unassigned macro stays as written
    // An empty string becomes '', which makes the last condition true, and the UPDATE gives row 2
    // the value the query looks for.
    q.MacroByName("YOK")->SetAsString("");
    connection.ExecSQL("UPDATE ELEMENT SET AD = 'Hel''yum' WHERE ID = 2");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.Fields(0)->AsInteger(), 2);
    q.Close();

    q.ResourceOptions.MacroExpand = false;  // the library's own "!" marks stay in the text
    EXPECT_EQ(q.ExpandedSQL(), q.SQL.Text());
    // Without expansion, "!TABLO" reaches the database and fails.
    EXPECT_THROW(q.Open(), EDatabaseError);
}

}  // namespace

// A case-blind Locate folds letters as Turkish does (i and İ, ı and I are pairs), as the grid's find
// dialog does; the host's next edit lands on the row found, as another connection reads it.
TEST_F(DbSQLite, CaseBlindLocateFoldsTurkishLettersAndTheEditLandsOnTheRowFound)
{
    // The table is emptied so that IDs 1 to 6 follow the names list.
    connection.ExecSQL("DELETE FROM ELEMENT");
    const QStringList names{"Izmir", "İzmir", "ığdır", "Iğdır", "istanbul", "Isparta"};
    for (int i = 0; i < names.size(); ++i)
        connection.ExecSQL("INSERT INTO ELEMENT (ID, AD) VALUES (:ID, :AD)", {i + 1, names[i]});
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("SELECT ID, AD, KUTLE FROM ELEMENT ORDER BY ID");
    q.Open();
    // id 0 means the search must fail: IZMIR folds to ızmır, which no row holds, while izmir folds
    // to İzmir, id 2.
    const struct {
        const char* wanted;
        TLocateOptions options;
        int id;  // 0: none
    } cases[] = {
        {"izmir", loCaseInsensitive, 2},
        {"İZMİR", loCaseInsensitive, 2},
        {"IZMİR", loCaseInsensitive, 1},
        {"ızmir", loCaseInsensitive, 1},
        {"IZMIR", loCaseInsensitive, 0},
        {"IĞDIR", loCaseInsensitive, 3},
        {"iğdir", loCaseInsensitive, 0},
        {"İSTANBUL", loCaseInsensitive, 5},
        {"ISTANBUL", loCaseInsensitive, 0},
        {"isp", loCaseInsensitive | loPartialKey, 0},
        {"ısp", loCaseInsensitive | loPartialKey, 6},
        {"izmir", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted);
        // Each search starts from the first row.
        q.First();
        const bool found = q.Locate("AD", QString::fromUtf8(c.wanted), c.options);
        EXPECT_EQ(found, c.id != 0);
        if (!found)
            continue;
        EXPECT_EQ(q.FieldByName("ID")->AsInteger(), c.id);
        q.Edit();
        // KUTLE set to id × 10 marks the row that was edited, e.g. 20 for İzmir.
        q.FieldByName("KUTLE")->SetAsFloat(c.id * 10);
        q.Post();
        // A second connection to the same file sees only what was written, so it shows which row
        // the edit reached.
        TADConnection other;
        other.SetDriverName("SQLite");
        other.Params = connection.Params;
        TADQuery read;
        read.SetConnection(&other);
        read.SQL.SetText("SELECT ID FROM ELEMENT WHERE KUTLE IS NOT NULL");
        read.Open();
        EXPECT_EQ(read.RecordCount(), 1);
        EXPECT_EQ(read.FieldByName("ID")->AsInteger(), c.id);
        read.Close();
        other.Close();
        // Clears the mark and refreshes q, so the next case starts with no row marked.
        connection.ExecSQL("UPDATE ELEMENT SET KUTLE = NULL");
        q.Refresh();
    }
}
