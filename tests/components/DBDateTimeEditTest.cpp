// The data-aware time and date edits as a user drives them: typing into them and posting stores the
// values through their fields (on the Firebird server), blank and invalid entries, the keys that
// start editing, and the edits following the dataset's cursor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QToolButton>

#include "components/KvDBEdit.h"
#include "components/sTooledit.h"
#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/MemoryData.h"
#include "platform/db/Query.h"
#include "tests/support/FirebirdTable.h"
#include "tests/support/FixedClock.h"
#include "tests/support/UiDoubles.h"

using namespace platform;
using testsupport::TypeKeys;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QDateTime& dt, std::ostream* os) { *os << dt.toString(Qt::ISODateWithMs).toStdString(); }

namespace {

// A value to the millisecond, as a person reads it.
QDateTime Stamp(TDateTime value) { return DateTimeToQDateTime(value); }
QDateTime Stamp(int y, int mo, int d, int h = 0, int mi = 0) { return QDateTime(QDate(y, mo, d), QTime(h, mi)); }

// A shown, active window with one edit per field of interest and a plain edit to move the focus to.
struct EditsForm {
    EditsForm() : time(form.edit) {}

    template <typename Edit>
    Edit* Add(TDataSource& source, const char* field)
    {
        auto* edit = new Edit(&form.window);
        form.window.layout()->addWidget(edit);
        edit->SetDataSource(&source);
        edit->SetDataField(QString::fromLatin1(field));
        edit->show();
        return edit;
    }
    void Focus(QWidget* edit) { edit->setFocus(Qt::TabFocusReason); }
    void Leave() { form.Leave(); }

    testsupport::EditForm<TKvDBTimeEdit> form;
    TKvDBTimeEdit* time;
};

struct DBDateTimeEditFirebird : testsupport::FirebirdTableTest<> {
    ScopedFormatSettings turkish{TFormatSettings()};
    testsupport::FixedClock clock{QDateTime(QDate(2025, 6, 10), QTime(10, 0))};

    void SetUp() override
    {
        CreateTable("T_DT_", "ID INTEGER NOT NULL PRIMARY KEY, ZAMAN TIMESTAMP, GUN DATE, SAAT TIME");
        connection.ExecSQL(
            QStringLiteral("INSERT INTO %1 VALUES (1, '2024-03-15 09:00', '2024-03-15', NULL)").arg(table));
    }
};

TEST_F(DBDateTimeEditFirebird, TypedDatesAndTimesArePostedThroughTheirFields)
{
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText(QStringLiteral("SELECT ID, ZAMAN, GUN, SAAT FROM %1").arg(table));
    q.Open();
    TDataSource source;
    source.SetDataSet(&q);

    // A date edit and a time edit on one timestamp (as the grid's date-and-time group has them), and
    // one edit on each of the date and the time column.
    EditsForm f;
    f.time->SetDataSource(&source);
    f.time->SetDataField(QStringLiteral("ZAMAN"));
    auto* stampDate = f.Add<TsDBDateEdit>(source, "ZAMAN");
    auto* date = f.Add<TsDBDateEdit>(source, "GUN");
    auto* time = f.Add<TKvDBTimeEdit>(source, "SAAT");
    EXPECT_EQ(f.time->Text(), "09:00");
    EXPECT_EQ(stampDate->Text(), "15.03.2024");
    EXPECT_EQ(date->Text(), "15.03.2024");
    EXPECT_EQ(time->Text(), "  :  ");  // NULL

    f.Focus(f.time);
    TypeKeys(f.time, QStringLiteral("{HOME}1730"));
    EXPECT_EQ(q.State(), dsEdit);
    f.Focus(stampDate);  // leaving writes 15.03.2024 17:30; the date then keeps that time
    EXPECT_EQ(Stamp(q.FieldByName("ZAMAN")->AsDateTime()), Stamp(2024, 3, 15, 17, 30));
    TypeKeys(stampDate, QStringLiteral("{HOME}20042024"));
    f.Focus(time);
    TypeKeys(time, QStringLiteral("0704"));
    f.Focus(date);
    TypeKeys(date, QStringLiteral("{DEL}01{ENTER}"));  // month and year completed from today's
    q.Post();                                          // the focused edit's date goes in first

    TADConnection other;
    testsupport::OpenTestFirebird(other);
    TADQuery server;
    server.SetConnection(&other);
    server.SQL.SetText(QStringLiteral("SELECT ZAMAN, GUN, SAAT FROM %1").arg(table));
    server.Open();
    EXPECT_EQ(Stamp(server.FieldByName("ZAMAN")->AsDateTime()), Stamp(2024, 4, 20, 17, 30));
    EXPECT_EQ(Stamp(server.FieldByName("GUN")->AsDateTime()), Stamp(2025, 6, 1));
    EXPECT_EQ(Stamp(server.FieldByName("SAAT")->AsDateTime()).time(), QTime(7, 4));
}

// A date typed with its day and month short shows, once left, as it was stored: whole.
TEST_F(DBDateTimeEditFirebird, LeftItShowsTheDateItStored)
{
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText(QStringLiteral("SELECT ID, ZAMAN, GUN FROM %1").arg(table));
    q.Open();
    TDataSource source;
    source.SetDataSet(&q);
    EditsForm f;
    auto* date = f.Add<TsDBDateEdit>(source, "GUN");
    auto* stamp = f.Add<TsDBDateEdit>(source, "ZAMAN");
    struct Case {
        const char* typed;
        bool byTab;  // else a click on another control
        const char* shown;
        QDate stored;
    } const cases[] = {
        {"1.1.1850", true, "01.01.1850", QDate(1850, 1, 1)},
        {"1.1.1850", false, "01.01.1850", QDate(1850, 1, 1)},
        {"5.3.2024", true, "05.03.2024", QDate(2024, 3, 5)},
        {"7.11.99", false, "07.11.1999", QDate(1999, 11, 7)},
        {"{DEL}", true, "  .  .    ", QDate()},
    };
    for (TsDBDateEdit* edit : {date, stamp}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << edit->DataField().toStdString() << " " << c.typed);
            QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(4, edit->height() / 2));
            ASSERT_EQ(QApplication::focusWidget(), edit);
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            TypeKeys(edit, QString::fromLatin1(c.typed));
            if (c.byTab)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            else
                QTest::mouseClick(f.form.other, Qt::LeftButton);
            EXPECT_NE(QApplication::focusWidget(), edit);
            EXPECT_EQ(edit->Text(), c.shown);
            q.Post();
            TADConnection other;
            testsupport::OpenTestFirebird(other);
            TADQuery server;
            server.SetConnection(&other);
            server.SQL.SetText(QStringLiteral("SELECT %1 FROM %2").arg(edit->DataField(), table));
            server.Open();
            if (c.stored.isValid()) {
                EXPECT_EQ(Stamp(server.Fields(0)->AsDateTime()).date(), c.stored);
                if (edit == stamp) {
                    EXPECT_EQ(Stamp(server.Fields(0)->AsDateTime()).time(), QTime(9, 0));
                }
            } else {
                EXPECT_TRUE(server.Fields(0)->IsNull());
            }
            EXPECT_EQ(edit->Text(), c.shown);
            // Back on the record as stored, for the next case.
            if (!c.stored.isValid()) {
                q.Edit();
                q.FieldByName(edit->DataField())->SetAsDateTime(EncodeDate(2024, 3, 15) + EncodeTime(9, 0, 0, 0));
                q.Post();
            }
        }
    }
}

// ---- on a memory dataset ----------------------------------------------------------------------------

struct DBDateTimeEdits : ::testing::Test {
    TJvMemoryData data;
    TDataSource source;
    ScopedFormatSettings turkish{TFormatSettings()};
    testsupport::FixedClock clock{QDateTime(QDate(2024, 3, 20), QTime(10, 0))};

    void SetUp() override
    {
        data.AddFieldDef("ZAMAN", ftTimeStamp);
        data.AddFieldDef("GUN", ftDate);
        data.Open();
        data.Append();
        data.FieldByName("ZAMAN")->SetAsDateTime(EncodeDate(2024, 3, 15) + EncodeTime(9, 0, 0, 0));
        data.FieldByName("GUN")->SetAsDateTime(EncodeDate(2024, 3, 15));
        data.Post();
        data.Append();  // a row of NULLs
        data.Post();
        data.First();
        source.SetDataSet(&data);
    }
    TField* Zaman() { return data.FieldByName("ZAMAN"); }
    TField* Gun() { return data.FieldByName("GUN"); }
};

TEST_F(DBDateTimeEdits, FollowTheCursorAndCombineDateAndTimeOfOneField)
{
    EditsForm f;
    f.time->SetDataSource(&source);
    f.time->SetDataField(QStringLiteral("ZAMAN"));
    auto* date = f.Add<TsDBDateEdit>(source, "ZAMAN");
    EXPECT_EQ(f.time->Text(), "09:00");
    EXPECT_EQ(date->Text(), "15.03.2024");
    data.Next();
    EXPECT_EQ(f.time->Text(), "  :  ");
    EXPECT_EQ(date->Text(), "  .  .    ");
    data.Prior();
    EXPECT_EQ(date->Text(), "15.03.2024");

    // On the NULL row: the time typed first lands on the zero day, the date then takes it over; and
    // the other way round on the first row.
    data.Next();
    f.Focus(f.time);
    TypeKeys(f.time, QStringLiteral("0815"));
    f.Focus(date);
    EXPECT_EQ(Stamp(Zaman()->AsDateTime()), Stamp(1899, 12, 30, 8, 15));
    TypeKeys(date, QStringLiteral("01052024"));
    data.Post();
    EXPECT_EQ(Stamp(Zaman()->AsDateTime()), Stamp(2024, 5, 1, 8, 15));

    data.First();
    f.Focus(date);
    TypeKeys(date, QStringLiteral("{HOME}02"));
    f.Focus(f.time);
    TypeKeys(f.time, QStringLiteral("23"));
    f.Leave();
    data.Post();
    EXPECT_EQ(Stamp(Zaman()->AsDateTime()), Stamp(2024, 3, 2, 23, 0));
    EXPECT_EQ(date->Text(), "02.03.2024");
    EXPECT_EQ(f.time->Text(), "23:00");
}

TEST_F(DBDateTimeEdits, BlankEntriesStoreNullAndAnInvalidDateIsRefused)
{
    testsupport::CapturedExceptions errors;
    EditsForm f;
    f.time->SetDataSource(&source);
    f.time->SetDataField(QStringLiteral("ZAMAN"));
    auto* date = f.Add<TsDBDateEdit>(source, "GUN");
    int exits = 0;
    date->OnExit = [&](QObject*) { ++exits; };

    // A date that does not exist keeps the focus, is not written and raises no OnExit.
    f.Focus(date);
    TypeKeys(date, QStringLiteral("{HOME}31022024"));
    f.Leave();
    EXPECT_EQ(errors.messages, QStringList{QStringLiteral("Invalid Date")});
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(date->selectedText(), "31.02.2024");
    EXPECT_EQ(Gun()->AsDateTime(), EncodeDate(2024, 3, 15));
    EXPECT_EQ(exits, 0);

    // Blanked, it stores NULL; so does a time edit whose hour is blanked (the minutes go with it).
    TypeKeys(date, QStringLiteral("{DEL}"));
    f.Focus(f.time);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(Gun()->IsNull());
    TypeKeys(f.time, QStringLiteral("{HOME}{DEL}{RIGHT}{DEL}"));
    f.Leave();
    EXPECT_EQ(f.time->Text(), "  :  ");
    data.Post();
    EXPECT_TRUE(Zaman()->IsNull());
    EXPECT_TRUE(Gun()->IsNull());
    EXPECT_EQ(date->Text(), "  .  .    ");

    // With DefaultToday a blank date means today.
    date->DefaultToday = true;
    f.Focus(date);
    TypeKeys(date, QStringLiteral("1{BS}"));
    f.Leave();
    EXPECT_EQ(Gun()->AsDateTime(), EncodeDate(2024, 3, 20));
    EXPECT_EQ(errors.messages.size(), 1);
}

TEST_F(DBDateTimeEdits, OnlyKeysThatChangeTheTextStartEditing)
{
    EditsForm f;
    f.time->SetDataSource(&source);
    f.time->SetDataField(QStringLiteral("ZAMAN"));
    auto* date = f.Add<TsDBDateEdit>(source, "GUN");
    QApplication::clipboard()->setText(QStringLiteral("1"));
    struct Case {
        bool dateEdit;
        const char* keys;
        bool edits;
    } cases[] = {
        {false, "a", false},   {false, ":", false},   {false, "{ENTER}", false}, {false, "{RIGHT}", false},
        {false, "5", true},    {false, "{BS}", true}, {false, "{DEL}", true},    {false, "{+INS}", true},
        {false, "{^V}", true}, {false, "{^X}", true}, {true, "+", false},        {true, "{ENTER}", false},
        {true, "7", true},     {true, "{DEL}", true}, {true, "T", true},         {true, "{^V}", true},
    };
    for (const Case& c : cases) {
        QWidget* edit = c.dateEdit ? static_cast<QWidget*>(date) : f.time;
        f.Focus(edit);
        TypeKeys(edit, QString::fromLatin1(c.keys));
        EXPECT_EQ(data.State(), c.edits ? dsEdit : dsBrowse) << c.keys;
        data.Cancel();
    }
    f.Focus(date);
    TypeKeys(date, QStringLiteral("T"));
    EXPECT_EQ(date->Text(), "20.03.2024");  // today
    data.Cancel();

    // The calendar button edits too; Esc drops what was typed.
    QTest::mouseClick(date->Button(), Qt::LeftButton);
    EXPECT_TRUE(date->DroppedDown());
    EXPECT_EQ(data.State(), dsEdit);
    date->CloseUp(false);
    TypeKeys(date, QStringLiteral("{HOME}09{ESC}"));
    EXPECT_EQ(date->Text(), "15.03.2024");
    data.Cancel();

    // Without AutoEdit, or with the link read-only, nothing can be typed.
    for (const bool linkReadOnly : {false, true}) {
        source.AutoEdit = linkReadOnly;
        f.time->SetReadOnly(linkReadOnly);
        f.Focus(f.time);
        TypeKeys(f.time, QStringLiteral("{HOME}11{DEL}"));
        EXPECT_EQ(data.State(), dsBrowse);
        EXPECT_EQ(f.time->Text(), "09:00");
    }
}

}  // namespace
