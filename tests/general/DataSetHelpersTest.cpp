// Dataset helpers on memory datasets and SQLite: states, locating with the after-scroll event, loop
// brackets, copying records, combos, IN lists, number formats, blob parts and one-record navigation.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTemporaryDir>

#include <stdexcept>

#include "general/KvGenelU.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/StringList.h"
#include "platform/db/MemoryData.h"
#include "platform/db/Query.h"
#include "platform/ui/TJvCalcEdit.h"
#include "tests/support/UiDoubles.h"

namespace {

// A table of the given field definitions with the rows given.
struct Table {
    TJvMemoryData data;
    // Each definition becomes a field definition, and each row is appended with its values in
    // field order; at the end the cursor is put back on the first record.
    Table(const QList<TFieldDef>& defs, const QList<QVariantList>& rows)
    {
        for (const TFieldDef& d : defs)
            data.AddFieldDef(d.Name, d.DataType, d.Size);
        data.CreateDataSet();
        for (const QVariantList& row : rows) {
            data.Append();
            for (int i = 0; i < row.size(); ++i)
                data.Fields(i)->SetAsVariant(row[i]);
            data.Post();
        }
        data.First();
    }
};

// Exposes only a DisplayFormat property, with no EditFormat, so FieldHassAyarla can be tried on an
// object that has just one of the two.
class FormatHolder : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString DisplayFormat MEMBER display)

public:
    QString display;
};

}  // namespace

TEST(DataSetHelpers, StatesPostAndCancel)
{
    Table t({{"ID", ftInteger}}, {{1}});
    TKvGenelCmp cmp;
    struct Case {
        TDataSetState state;
        bool kinds[4];  // 0, 1, 2, 5
    };
    // In browse every kind is false; in edit kinds 0 and 1 are true; in insert kinds 0 and 2 are
    // true; kind 5 is false in all three states.
    for (const Case& c : {Case{dsBrowse, {false, false, false, false}}, Case{dsEdit, {true, true, false, false}},
                          Case{dsInsert, {true, false, true, false}}}) {
        if (c.state == dsEdit)
            t.data.Edit();
        if (c.state == dsInsert)
            t.data.Insert();
        int k = 0;
        for (int kind : {0, 1, 2, 5})
            EXPECT_EQ(cmp.DsKontrol(&t.data, kind), c.kinds[k++]) << c.state << " " << kind;
        // Each case must end back in browse, so the next case starts from the same state.
        cmp.DsCancel(&t.data);
        EXPECT_EQ(t.data.State(), dsBrowse);
    }
    t.data.Edit();
    t.data.Fields(0)->SetAsInteger(2);
    cmp.DsPost(&t.data);
    EXPECT_EQ(t.data.Fields(0)->AsInteger(), 2);
    // Posting again in browse state must not raise.
    cmp.DsPost(&t.data);  // nothing to post: no error

    testsupport::RecordingMessageBoxes boxes;
    testsupport::ScopedMessageBoxes install(&boxes);
    t.data.Edit();
    // In edit state it refuses, returning false, and tells the user to finish the record first.
    EXPECT_FALSE(cmp.DataSetDeleteEditKontrol(&t.data, nullptr));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Öncelikle kaydı tamamlayınız.");
    t.data.Cancel();
    t.data.Insert();
    // In insert state it allows the action and shows no new message: the count stays at one.
    EXPECT_TRUE(cmp.DataSetDeleteEditKontrol(&t.data, nullptr));
    EXPECT_EQ(boxes.shown.size(), 1);
}

TEST(DataSetHelpers, LocateKeepsTheAfterScrollEventOnEveryWayOut)
{
    Table t({{"ID", ftInteger}, {"AD", ftString, 10}}, {{1, "a"}, {2, "b"}, {3, "c"}});
    int scrolls = 0;
    t.data.AfterScroll = [&](TDataSet*) { ++scrolls; };
    TKvGenelCmp cmp;
    // A successful locate moves the cursor to the matched record and fires AfterScroll once.
    EXPECT_TRUE(cmp.DsLocate(&t.data, "ID", false, {3}));
    EXPECT_EQ(t.data.FieldByName("AD")->AsString(), "c");
    EXPECT_EQ(scrolls, 1);
    // Several fields are separated by ';' with one value each, and the comparison is case
    // sensitive, so "B" does not match "b".
    EXPECT_FALSE(cmp.DsLocate(&t.data, "ID;AD", false, {2, "B"}));  // case matters
    EXPECT_TRUE(cmp.DsLocate(&t.data, "ID;AD", false, {2, "b"}));
    // Together the failed and the successful locate add two scrolls.
    EXPECT_EQ(scrolls, 3);
    // An unknown field name raises EDatabaseError, yet the handler is back in place afterwards.
    EXPECT_THROW(cmp.DsLocate(&t.data, "NO_SUCH_FIELD", false, {1}), EDatabaseError);
    ASSERT_TRUE(t.data.AfterScroll);  // back after the error too
    t.data.Next();
    EXPECT_EQ(scrolls, 4);

    // The loop brackets: controls off however often, the event off and back, run once when asked.
    t.data.DisableControls();
    // Controls were already disabled once by the test. With true, the call removes the AfterScroll
    // handler and goes to record 1.
    cmp.DataSetFirstBasla(&t.data, true);
    EXPECT_FALSE(t.data.AfterScroll);
    EXPECT_EQ(t.data.RecNo(), 1);
    // DataSetFirstBitir installs this handler and runs it once: 4 plus 10 gives 14. It also
    // enables controls fully, even though they were disabled twice.
    const TDataSetNotifyEvent saved = [&](TDataSet*) { scrolls += 10; };
    cmp.DataSetFirstBitir(&t.data, true, saved);
    EXPECT_EQ(scrolls, 14);
    EXPECT_FALSE(t.data.ControlsDisabled());
    EXPECT_TRUE(t.data.AfterScroll);
}

TEST(DataSetHelpers, RecordsCopiedIntoEditedTargetsOnly)
{
    // EXTRA has no match in the target, and a timestamp of 0.0 counts as no date.
    Table source({{"ID", ftInteger}, {"AD", ftString, 10}, {"T", ftTimeStamp}, {"N", ftFloat}, {"EXTRA", ftString, 5}},
                 {{7, "yedi", 0.0, 1.5, "x"}});
    Table target({{"ID", ftInteger}, {"AD", ftString, 10}, {"T", ftTimeStamp}, {"N", ftFloat}},
                 {{1, "bir", 45000.5, 2.5}});
    TKvGenelCmp cmp;
    // The target is only browsing, so nothing is copied.
    cmp.AssignDsRecord(&source.data, &target.data, {});
    EXPECT_EQ(target.data.FieldByName("AD")->AsString(), "bir");  // browsing: nothing copied
    target.data.FieldByName("N")->ReadOnly = true;
    target.data.Edit();
    // The skip list compares names exactly: "ID" is skipped, but "ad" does not skip AD.
    cmp.AssignDsRecord(&source.data, &target.data, {"ID", "ad"});
    EXPECT_EQ(target.data.FieldByName("ID")->AsInteger(), 1);        // skipped
    EXPECT_EQ(target.data.FieldByName("AD")->AsString(), "yedi");    // the skip list compares exactly
    // The source's zero timestamp is not written, so the target keeps 45000.5.
    EXPECT_EQ(target.data.FieldByName("T")->AsDateTime(), 45000.5);  // no date in the source: kept
    EXPECT_EQ(target.data.FieldByName("N")->AsFloat(), 2.5);         // read-only
}

TEST(DataSetHelpers, CombosTakeItemsAndValuesInStep)
{
    Table t({{"AD", ftString, 10}, {"KOD", ftInteger}}, {{"Demir", 26}, {"Bakır", 29}});
    QComboBox first, second;
    first.addItem("eski");
    platform::TStringList values(QStringList{"eski"});
    TKvGenelCmp cmp;
    // Each combo is cleared, and with the flag true it starts with a " " item. The value list is
    // rebuilt in the same order as the items, and the dataset is closed at the end.
    cmp.ComboVeriAktarBase(&t.data, {&first, &second}, true, &values);
    for (QComboBox* combo : {&first, &second}) {
        ASSERT_EQ(combo->count(), 3);
        EXPECT_EQ(combo->itemText(0), " ");
        EXPECT_EQ(combo->itemText(2), "Bakır");
    }
    EXPECT_EQ(values.Lines(), QStringList({" ", "26", "29"}));
    EXPECT_FALSE(t.data.Active());
}

TEST(DataSetHelpers, InListsKeepEveryValueQuotedWhereItIsText)
{
    // A comma decimal separator is in force for the whole test; the number lists below must still
    // use a dot.
    const platform::ScopedFormatSettings comma([] {
        platform::TFormatSettings s;
        s.DecimalSeparator = ',';
        return s;
    }());
    Table text({{"A", ftString, 20}}, {{"a"}, {"A"}, {""}, {"b"}, {"a"}, {"O'Brien"}});
    // Moves the cursor to record 3, which must be restored afterwards.
    text.data.Next();
    text.data.Next();
    TKvGenelCmp cmp;
    for (bool quote : {false, true})
        EXPECT_EQ(cmp.KvSQLListFunc(&text.data, "A", quote), QStringList{"'a','A','b','O''Brien'"});
    EXPECT_EQ(text.data.RecNo(), 3);  // back on its record
    EXPECT_FALSE(text.data.ControlsDisabled());

    Table numbers({{"N", ftFloat}, {"I", ftInteger}}, {{1.5, 1}, {-2.25, 2}, {1.5, 2}});
    // Floats are written with a dot despite the comma setting, and the repeated 1.5 appears once.
    EXPECT_EQ(cmp.KvSQLListFunc(&numbers.data, "N", false), QStringList{"1.5,-2.25"});
    EXPECT_EQ(cmp.KvSQLListFunc(&numbers.data, "I", true), QStringList{"'1','2'"});
    Table none({{"N", ftInteger}}, {});
    // With no rows the list is "-1", so the IN condition stays valid; the condition uses the given
    // column name, not the field name.
    EXPECT_EQ(cmp.KvSQLListFunc(&none.data, "N", false), QStringList{"-1"});
    EXPECT_EQ(cmp.KvSQLInKosulu(&none.data, "N", "T.N", false), "T.N IN (-1)");

    // More than 1,300 values: several lists, none dropped.
    QList<QVariantList> rows;
    // 2601 values are 2 × 1300 + 1, so two full lists and a third holding only 2601.
    for (int i = 1; i <= 2601; ++i)
        rows << QVariantList{i};
    Table many({{"N", ftInteger}}, rows);
    const QStringList lists = cmp.KvSQLListFunc(&many.data, "N", false);
    ASSERT_EQ(lists.size(), 3);
    EXPECT_EQ(lists[0].count(',') + 1, 1300);
    EXPECT_EQ(lists[1].count(',') + 1, 1300);
    EXPECT_EQ(lists[2], "2601");
    // Several lists are joined as "(X IN (...) OR X IN (...) OR X IN (...))", with the whole
    // condition in brackets.
    const QString condition = cmp.KvSQLInKosulu(&many.data, "N", "X", false);
    EXPECT_TRUE(condition.startsWith("(X IN (1,2,")) << qPrintable(condition.left(30));
    EXPECT_EQ(condition.count(" OR X IN ("), 2);
}

TEST(DataSetHelpers, NumberFormatsByPrecision)
{
    struct Case {
        int decimals;
        QString display, edit;
    };
    // The display format is ",0." followed by one zero per decimal, then ';' and the same with a
    // '-' in front; the edit format is the same without the ','. Zero decimals leave just "0.".
    const Case cases[] = {{2, ",0.00;-,0.00", "0.00;-0.00"},
                          {12, ",0.0000000000;-,0.0000000000", "0.0000000000;-0.0000000000"},
                          {0, ",0.;-,0.", "0.;-0."}};
    TKvGenelCmp cmp;
    for (const Case& c : cases) {
        QString display, edit;
        quint16 precision = 99;
        // Precision starts at 99 and must be overwritten with the number of decimals.
        cmp.HassasiyetBul(display, edit, precision, c.decimals);
        EXPECT_EQ(display, c.display);
        EXPECT_EQ(edit, c.edit);
        EXPECT_EQ(precision, c.decimals);
    }

    Table source({{"N", ftFloat}, {"B", ftBCD}, {"AD", ftString, 5}, {"I", ftInteger}}, {});
    Table target({{"N", ftFloat}, {"AD", ftString, 5}}, {});
    cmp.FieldHassAyarla(
        QList<TField*>{source.data.FieldByName("N"), source.data.FieldByName("AD"), source.data.FieldByName("I")},
        ",0.00", "0.00");
    EXPECT_EQ(source.data.FieldByName("N")->DisplayFormat, ",0.00");
    EXPECT_EQ(source.data.FieldByName("I")->EditFormat, "0.00");
    EXPECT_EQ(source.data.FieldByName("AD")->DisplayFormat, "");
    // Formats are copied field to field by name; AD's empty format stays empty.
    cmp.HassasiyetKopyala(&source.data, &target.data);
    EXPECT_EQ(target.data.FieldByName("N")->EditFormat, "0.00");
    EXPECT_EQ(target.data.FieldByName("AD")->DisplayFormat, "");

    FormatHolder holder;  // has DisplayFormat but no EditFormat: no error
    QObject plain;
    cmp.FieldHassAyarla(QList<QObject*>{&holder, &plain}, ",0.0", "0.0");
    EXPECT_EQ(holder.display, ",0.0");

    TJvCalcEdit edit;
    // The null entry is skipped; the edit gets 3 decimal places and the display format.
    cmp.JvCalcHassAyarla({&edit, nullptr}, ",0.000", 3);
    EXPECT_EQ(edit.DecimalPlaces(), 3);
    EXPECT_EQ(edit.DisplayFormat(), ",0.000");
}

TEST(DataSetHelpers, OldValuesDatesAndFieldTypes)
{
    Table t({{"N", ftInteger}, {"T", ftTimeStamp}, {"AD", ftString, 5}}, {{5, 45000.25, "x"}});
    TKvGenelCmp cmp;
    t.data.Edit();
    t.data.FieldByName("N")->SetAsInteger(7);
    // During an edit the field's old value 5 comes back, not the new 7.
    EXPECT_EQ(cmp.FieldOldValueInt(t.data.FieldByName("N"), 0), 5);
    t.data.Cancel();
    t.data.Append();
    t.data.FieldByName("N")->SetAsInteger(9);
    // On an appended record, a second argument of -1 gives the current 9, while 0 gives 0.
    EXPECT_EQ(cmp.FieldOldValueInt(t.data.FieldByName("N"), -1), 9);
    EXPECT_EQ(cmp.FieldOldValueInt(t.data.FieldByName("N"), 0), 0);
    t.data.Cancel();

    QVariant v = 1;
    // 0 means no date and becomes an invalid QVariant, that is NULL; other values, even negative
    // ones, are kept.
    cmp.DBDateValueAktar(v, 0);
    EXPECT_FALSE(v.isValid());
    cmp.DBDateValueAktar(v, -5);  // 25 Dec 1899
    EXPECT_EQ(v.toDouble(), -5.0);
    cmp.DBDateValueAktar(v, 45000.5);
    EXPECT_EQ(v.toDouble(), 45000.5);

    // Every timestamp field becomes the given type and keeps its name, position and value.
    cmp.DataSetTimeStampToDate(&t.data, ftDateTime);
    EXPECT_EQ(t.data.Fields(1)->DataType(), ftDateTime);
    EXPECT_EQ(t.data.Fields(1)->FieldName(), "T");
    EXPECT_EQ(t.data.Fields(1)->AsDateTime(), 45000.25);
    // A string field cannot be changed to a date type.
    EXPECT_THROW(t.data.ChangeFieldType(t.data.Fields(2), ftDate), EDatabaseError);
    EXPECT_EQ(cmp.GetOrigin("\"STOK\".\"AD\""), "STOK.AD");
}

TEST(DataSetHelpers, BlobPartsReplacedWithoutLosingOthers)
{
    // Each part is an opening line <[TAG]>, its value lines and a closing line </[TAG]>, separated
    // by CR LF.
    Table t({{"M", ftMemo}}, {{QString("<[A]>\r\neski a\r\n</[A]>\r\n<[B]>\r\nbe\r\n</[B]>")}});
    TField* memo = t.data.FieldByName("M");
    TKvGenelCmp cmp;
    // Tags match regardless of case: the old A part is removed and the new one is appended at the
    // end under the tag as given. The dataset is put into edit mode for the change.
    cmp.BlobSetPart(memo, "a", "yeni a\r\nikinci satır");
    EXPECT_EQ(t.data.State(), dsEdit);
    t.data.Post();
    EXPECT_EQ(memo->AsString(), "<[B]>\r\nbe\r\n</[B]>\r\n<[a]>\r\nyeni a\r\nikinci satır\r\n</[a]>\r\n");
    // Reading ignores case too, so "A" finds the part stored as "a".
    EXPECT_EQ(cmp.BlobGetPart(memo, "A"), "yeni a\r\nikinci satır");
    EXPECT_EQ(cmp.BlobGetPart(memo, "B"), "be");

    // A closing line before the opening one, and a second copy: one part is left, the rest stays.
    t.data.Edit();
    memo->SetAsString("</[C]>\r\nx\r\n<[C]>\r\nbir\r\n</[C]>\r\n<[B]>\r\nbe\r\n</[B]>\r\n<[C]>\r\niki\r\n</[C]>");
    // The stray closing line and both copies of C are removed, "x" stays, and the one new C part
    // is appended.
    cmp.BlobSetPart(memo, "C", "üç");
    EXPECT_EQ(memo->AsString(), "x\r\n<[B]>\r\nbe\r\n</[B]>\r\n<[C]>\r\nüç\r\n</[C]>\r\n");
    EXPECT_EQ(cmp.BlobGetPart(memo, "C"), "üç");

    const QString before = memo->AsString();
    // A value holding this tag's closing line raises EConvertError and leaves the memo as it was.
    EXPECT_THROW(cmp.BlobSetPart(memo, "C", "a\r\n</[C]>\r\nb"), platform::EConvertError);
    EXPECT_EQ(memo->AsString(), before);

    // Another part's value may hold a marker line of this tag: it is that part's text.
    t.data.Edit();
    memo->SetAsString(QString());
    // Setting B twice must not touch the "</[B]>" line inside A's value.
    cmp.BlobSetPart(memo, "A", "gizli\r\n</[B]>");
    cmp.BlobSetPart(memo, "B", "be");
    cmp.BlobSetPart(memo, "B", "bee");
    EXPECT_EQ(cmp.BlobGetPart(memo, "A"), "gizli\r\n</[B]>");
    EXPECT_EQ(memo->AsString(), "<[A]>\r\ngizli\r\n</[B]>\r\n</[A]>\r\n<[B]>\r\nbee\r\n</[B]>\r\n");
}

TEST(DataSetHelpers, DetailClearedQuietlyAndTheQuestionSwitchRestored)
{
    Table t({{"ID", ftInteger}}, {{1}, {2}, {3}});
    TKvGenelCmp cmp;
    QList<bool> askedWhileDeleting;
    // Records whether questions are on at the moment of each deletion.
    t.data.BeforeDelete = [&](TDataSet*) { askedWhileDeleting << cmp.SoruSor(); };
    // All three records are deleted with questions off, and questions are back on afterwards.
    cmp.DetayDsTemizle(&t.data, true);
    EXPECT_TRUE(t.data.IsEmpty());
    EXPECT_EQ(askedWhileDeleting, QList<bool>({false, false, false}));
    EXPECT_TRUE(cmp.SoruSor());

    // Back to what it was, also when a deletion is refused.
    Table refused({{"ID", ftInteger}}, {{1}, {2}});
    // Any deletion is refused, so the abort comes out of DetayDsTemizle.
    refused.data.BeforeDelete = [](TDataSet*) { platform::Abort(); };
    EXPECT_THROW(cmp.DetayDsTemizle(&refused.data, true), platform::EAbort);
    EXPECT_TRUE(cmp.SoruSor());
    // When questions were off beforehand, they stay off afterwards.
    cmp.SetSoruSor(false);
    Table again({{"ID", ftInteger}}, {{1}});
    cmp.DetayDsTemizle(&again.data, true);
    EXPECT_FALSE(cmp.SoruSor());
}

TEST(DataSetHelpers, OneRecordFormMovesThroughItsList)
{
    QTemporaryDir dir;
    TADConnection connection;
    connection.SetDriverName("SQLite");
    connection.Params << "Database=" + dir.filePath("list.db");
    connection.Open();
    connection.ExecSQL("CREATE TABLE T (ID INTEGER PRIMARY KEY, AD VARCHAR(10))");
    for (int id : {10, 20, 30})
        connection.ExecSQL(QStringLiteral("INSERT INTO T VALUES (%1, 'k%1')").arg(id));
    TADQuery list, record;
    list.SetConnection(&connection);
    list.SQL.SetText("SELECT ID FROM T ORDER BY ID");
    list.Open();
    record.SetConnection(&connection);
    record.SQL.SetText("SELECT ID, AD FROM T WHERE ID=:ID");
    testsupport::RecordingMessageBoxes boxes;
    testsupport::ScopedMessageBoxes install(&boxes);
    TKvGenelCmp cmp;
    enum { First = 1, Last, Prior, Next };
    auto press = [&](int code) {
        // A list dataset is given this time, so moving follows the list's rows.
        cmp.DsPriorNext(&list, &record, code, First, Last, Prior, Next, nullptr, nullptr, "T", "ID", "");
    };

    // The record is not open yet and the list is on its first row: Prior only shows the message.
    press(Prior);  // at the first record
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Şu an ilk kayıttasınız.");
    EXPECT_FALSE(record.Active());
    press(Next);
    EXPECT_EQ(record.FieldByName("AD")->AsString(), "k20");
    press(Last);
    EXPECT_EQ(record.FieldByName("ID")->AsInteger(), 30);
    press(Next);
    EXPECT_EQ(boxes.shown.value(1).text, "Şu an son kayıttasınız.");
    press(First);
    EXPECT_EQ(record.FieldByName("ID")->AsInteger(), 10);
    // Editing the record blocks every move: a message is shown and the ID stays 10.
    record.Edit();
    press(Next);  // the record is being edited: nothing moves
    EXPECT_EQ(boxes.shown.value(2).text, "Öncelikle kaydı tamamlayınız.");
    EXPECT_EQ(record.FieldByName("ID")->AsInteger(), 10);
    record.Cancel();
}

TEST(DataSetHelpers, AFailedSecondCommitKeepsOnlyTheScriptNotYetCommitted)
{
    QTemporaryDir dir;
    TADConnection first, second, reader;
    const auto open = [&](TADConnection& c, const QString& file) {
        c.SetDriverName("SQLite");
        c.Params << "Database=" + dir.filePath(file);
        c.Open();
    };
    open(first, "first.db");
    open(second, "second.db");
    // The reader opens the same file as the second connection.
    open(reader, "second.db");
    first.ExecSQL("CREATE TABLE T (ID INTEGER PRIMARY KEY)");
    first.ExecSQL("INSERT INTO T VALUES (10)");
    second.ExecSQL("CREATE TABLE L (ID INTEGER)");
    // SQLite then reports a busy database at once instead of waiting.
    second.ExecSQL("PRAGMA busy_timeout = 0");
    // A reader inside its transaction keeps the second database from being committed.
    reader.StartTransaction();
    TADQuery read;
    read.SetConnection(&reader);
    read.SQL.SetText("SELECT COUNT(*) FROM L");
    read.Open();

    TADQuery list;
    list.SetConnection(&first);
    list.SQL.SetText("SELECT ID FROM T");
    list.Open();
    platform::TStringList mine(QStringList{"DELETE FROM T WHERE ID=10"});
    platform::TStringList theirs(QStringList{"INSERT INTO L VALUES (1)"});
    TKvGenelCmp cmp;
    // The first script's delete is committed, so that script is emptied; the second commit fails
    // and its script is kept.
    EXPECT_THROW(cmp.DsKayitSil(&list, &first, &second, &mine, &theirs), EDatabaseError);
    // The first script is on its server: run again, it would run twice.
    EXPECT_TRUE(mine.IsEmpty());
    EXPECT_EQ(theirs.Count(), 1);
    // With the reader's transaction gone, L still has no rows: the failed insert was not kept.
    read.Close();
    reader.Rollback();
    TADQuery count;
    count.SetConnection(&reader);
    count.SQL.SetText("SELECT COUNT(*) FROM L");
    count.Open();
    EXPECT_EQ(count.Fields(0)->AsInteger(), 0);
}

#include "DataSetHelpersTest.moc"
