// Data sources and links over a memory table: a control's text reaches its field before a post, the
// links follow the cursor and the state, and any row is read by index without events.
#include <gtest/gtest.h>

#include "platform/db/DataSource.h"
#include "platform/db/MemoryData.h"
#include "tests/support/MemoryTable.h"

namespace {

// A stand-in for an edit control: its text, shown from the field and written back to it.
struct FakeEdit {
    TFieldDataLink link;
    QString text;
    QStringList log;

    FakeEdit(TDataSource* source, const QString& field)
    {
        link.OnDataChange = [this](QObject*) {
            text = link.Field() ? link.Field()->Text() : QString();
            log << "data";
        };
        link.OnUpdateData = [this](QObject*) { link.Field()->SetText(text); };
        link.OnEditingChange = [this](QObject*) { log << (link.Editing() ? "editing" : "browsing"); };
        link.SetDataSource(source);
        link.SetFieldName(field);
    }
    // A key typed into the control: editing starts as AutoEdit allows.
    void Type(const QString& typed)
    {
        if (link.Edit()) {
            text = typed;
            link.SetModified();
        }
    }
};

struct DbDataSource : testsupport::MemoryTableTest {
    int scrolls = 0, posts = 0;

    void SetUp() override
    {
        const char* names[] = {"Hidrojen", "Helyum", "Lityum"};
        Fill({{"ID", ftInteger}, {"AD", ftString, 20}}, 3, [&](int i) {
            table.FieldByName("ID")->SetAsInteger(table.RecordCount() + 1);
            table.FieldByName("AD")->SetAsString(names[i]);
        });
        table.AfterScroll = [this](TDataSet*) { ++scrolls; };
        table.BeforePost = [this](TDataSet*) { ++posts; };
    }
};

TEST_F(DbDataSource, TypedTextReachesTheFieldBeforeThePost)
{
    FakeEdit edit(&source, "AD");
    EXPECT_EQ(edit.text, "Hidrojen");
    edit.Type("Hidrojen-1");
    EXPECT_EQ(table.State(), dsEdit);
    EXPECT_EQ(edit.log.last(), "editing");
    table.Post();  // nothing but the link wrote the text
    EXPECT_EQ(table.FieldByName("AD")->AsString(), "Hidrojen-1");
    EXPECT_EQ(edit.log.last(), "data");
    EXPECT_FALSE(edit.link.Modified());

    // Moving on posts what was typed; the control follows the cursor.
    edit.Type("Helyum-2");
    table.Next();
    EXPECT_EQ(edit.text, "Helyum");
    table.Prior();
    EXPECT_EQ(edit.text, "Helyum-2");
    table.Next();

    // An insert shows an empty control; left untouched it goes away again.
    table.Insert();
    EXPECT_EQ(edit.text, "");
    table.Next();
    EXPECT_EQ(table.RecordCount(), 3);
    EXPECT_EQ(edit.text, "Lityum");

    // Without AutoEdit, or read-only, typing starts nothing; a disabled source shows nothing.
    source.AutoEdit = false;
    edit.Type("x");
    EXPECT_EQ(table.State(), dsBrowse);
    source.AutoEdit = true;
    edit.link.ReadOnly = true;
    edit.Type("x");
    EXPECT_EQ(table.State(), dsBrowse);
    source.SetEnabled(false);
    EXPECT_FALSE(edit.link.Active());
    EXPECT_EQ(edit.text, "");
    source.SetEnabled(true);
    EXPECT_EQ(edit.text, "Lityum");
}

TEST_F(DbDataSource, AnUnknownFieldLeavesTheControlEmptyAndReadOnly)
{
    FakeEdit edit(&source, "YOK");
    EXPECT_EQ(edit.link.Field(), nullptr);
    EXPECT_FALSE(edit.link.CanModify());
    edit.Type("x");
    EXPECT_EQ(table.State(), dsBrowse);
}

TEST_F(DbDataSource, SourceEventsFollowTheDataSet)
{
    int stateChanges = 0, dataChanges = 0, updates = 0;
    source.OnStateChange = [&](TDataSource*) { ++stateChanges; };
    source.OnDataChange = [&](TDataSource*, TField*) { ++dataChanges; };
    source.OnUpdateData = [&](TDataSource*) { ++updates; };
    table.Edit();
    table.FieldByName("AD")->SetAsString("H");
    table.Post();
    EXPECT_EQ(stateChanges, 2);  // edit, browse
    EXPECT_GE(dataChanges, 2);   // the field, the posted row
    EXPECT_EQ(updates, 1);
    table.Close();
    EXPECT_EQ(source.State(), dsInactive);
}

TEST_F(DbDataSource, RowsAreReadByIndexWithoutEventsAndWithThePendingEdit)
{
    FakeEdit edit(&source, "AD");
    table.Next();
    edit.Type("Helyum (düzeltme)");
    table.UpdateRecord();  // the control's text is in the edit buffer now, not posted
    scrolls = 0;
    QStringList rows;
    for (int row = 0; row < table.RowCount(); ++row)
        rows << table.RowValue(row, 1).toString();
    EXPECT_EQ(rows, QStringList({"Hidrojen", "Helyum (düzeltme)", "Lityum"}));
    EXPECT_EQ(table.AtRow(2, [&] { return table.FieldByName("AD")->DisplayText(); }), "Lityum");
    // The record number is the read row's too (striped rows are told by it).
    EXPECT_EQ(table.AtRow(2, [&] { return table.RecNo(); }), 3);
    EXPECT_EQ(table.AtRow(0, [&] { return table.RecNo(); }), 1);
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(table.State(), dsEdit);
    EXPECT_EQ(table.RecNo(), 2);
    table.Cancel();

    // The row being inserted has its place among the rows.
    table.Insert();
    table.FieldByName("AD")->SetAsString("Yeni");
    EXPECT_EQ(table.RowCount(), 4);
    EXPECT_EQ(table.CurrentRow(), 1);
    EXPECT_EQ(table.RowValue(1, 1).toString(), "Yeni");
    EXPECT_EQ(table.RowValue(2, 1).toString(), "Helyum");
    EXPECT_EQ(table.RowBookmark(1), 0);
    EXPECT_EQ(table.AtRow(3, [&] { return table.RecNo(); }), 4);
    EXPECT_EQ(posts, 0);
    table.Cancel();
}

}  // namespace
