// The date edit: its layout from the format settings, Date, the completion of a partly typed date
// on Enter, the special keys, the calendar and the check on leaving.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include "components/sTooledit.h"
#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"
#include "tests/support/FixedClock.h"
#include "tests/support/UiDoubles.h"

using platform::EncodeDate;
using testsupport::TypeKeys;

// Lets gtest print QString values in failed expectations as quoted text; gtest finds it through
// argument-dependent lookup in QString's namespace.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QDateTime At(int year, int month, int day) { return QDateTime(QDate(year, month, day), QTime(10, 0)); }

using DateForm = testsupport::EditForm<TsDateEdit>;

}  // namespace

// The order of day, month and year follows ShortDateFormat, and the year width follows yyyy or yy.
// DateFormat and the mask always use '/', while the shown text uses DateSeparator; for example,
// M/d/yyyy still pads to 03/05/2024.
TEST(DateEditLayout, FollowsTheShortDateFormat)
{
    struct Case {
        const char* shortDate;
        char separator;
        const char* format;
        const char* mask;
        const char* shown;  // 5 March 2024
    } cases[] = {
        {"dd.mm.yyyy", '.', "DD/MM/YYYY", "!99/99/9999;1; ", "05.03.2024"},
        {"M/d/yyyy", '/', "MM/DD/YYYY", "!99/99/9999;1; ", "03/05/2024"},
        {"yyyy-MM-dd", '-', "YYYY/MM/DD", "!9999/99/99;1; ", "2024-03-05"},
        {"dd.mm.yy", '.', "DD/MM/YY", "!99/99/99;1; ", "05.03.24"},
    };
    testsupport::FixedClock clock(At(2024, 3, 15));
    for (const Case& c : cases) {
        platform::TFormatSettings fs;
        fs.ShortDateFormat = QString::fromLatin1(c.shortDate);
        fs.DateSeparator = QLatin1Char(c.separator);
        // The edit is built inside this scope, so it is created while these settings are in force.
        platform::ScopedFormatSettings scoped(fs);
        TsDateEdit edit;
        EXPECT_EQ(edit.DateFormat(), QString::fromLatin1(c.format));
        EXPECT_EQ(edit.EditMask(), QString::fromLatin1(c.mask));
        edit.SetDate(EncodeDate(2024, 3, 5));
        EXPECT_EQ(edit.Text(), QString::fromLatin1(c.shown)) << c.shortDate;
        EXPECT_EQ(edit.Date(), EncodeDate(2024, 3, 5)) << c.shortDate;
    }
}

// Blanks around digits are read as absent digits. Two year digits are placed within 50 years of
// today (15 March 2024), so 80 gives 1980 and 24 gives 2024. An impossible day such as 31 April,
// or a missing part, reads as 0. With DefaultToday, an empty text reads as today.
TEST(DateEditValue, DateReadsTheTextOrTheEmptyDate)
{
    testsupport::FixedClock clock(At(2024, 3, 15));
    TsDateEdit edit;
    struct Case {
        const char* text;
        double date;
    } cases[] = {
        {"05.03.2024", EncodeDate(2024, 3, 5)},
        {" 5. 3.2024", EncodeDate(2024, 3, 5)},
        {"5 .3 .2024", EncodeDate(2024, 3, 5)},  // blanks after the digits count as well
        {"05.03.  80", EncodeDate(1980, 3, 5)},  // two year digits: within 50 years of today
        {"05.03.  24", EncodeDate(2024, 3, 5)},
        {"31.04.2024", 0},
        {"05.03.    ", 0},
        {"  .  .    ", 0},
    };
    for (const Case& c : cases) {
        edit.SetText(QString::fromLatin1(c.text));
        EXPECT_EQ(edit.Date(), c.date) << c.text;
    }
    edit.DefaultToday = true;
    edit.SetText(QString());
    EXPECT_EQ(edit.Date(), EncodeDate(2024, 3, 15));
}

// Modified tells whether the last SetDate changed the value: the second call with the same day
// gives false. Date 0 shows the empty mask; with DefaultToday, both NaN and 0 show today instead.
TEST(DateEditValue, SettingTheDateShowsItAndTellsWhetherItChanged)
{
    testsupport::FixedClock clock(At(2024, 3, 15));
    TsDateEdit edit;
    edit.SetDate(EncodeDate(2024, 3, 5) + 0.75);  // the time of day is dropped
    EXPECT_EQ(edit.Text(), QStringLiteral("05.03.2024"));
    EXPECT_TRUE(edit.Modified());
    edit.SetDate(EncodeDate(2024, 3, 5));
    EXPECT_FALSE(edit.Modified());
    edit.SetDate(0);
    EXPECT_EQ(edit.Text(), QStringLiteral("  .  .    "));
    EXPECT_EQ(edit.EditText(), QStringLiteral("  .  .    "));
    edit.DefaultToday = true;
    edit.SetDate(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(edit.Text(), QStringLiteral("15.03.2024"));
    edit.SetDate(0);
    EXPECT_EQ(edit.Text(), QStringLiteral("15.03.2024"));
}

// Enter fills the missing parts from today. A field ending in a blank, such as a day "5 " or a
// month "3 ", could still take another digit, so it counts as unfinished and the completion stops
// before it. An impossible result, such as 31 in April or month 13, is left as typed. The key "t"
// puts in today.
TEST(DateEditKeys, EnterCompletesWhatWasTyped)
{
    struct Case {
        QDate today;
        const char* keys;
        const char* text;  // after the keys
    } cases[] = {
        {QDate(2024, 3, 15), "05{ENTER}", "05.03.2024"},
        {QDate(2024, 3, 15), "{RIGHT}5{ENTER}", "05.03.2024"},
        {QDate(2024, 3, 15), "5{ENTER}", "5 .  .    "},  // "5 " may yet become 51: no day
        {QDate(2024, 3, 15), "5{RIGHT}{ENTER}", "5 .  .    "},
        {QDate(2024, 4, 15), "053{ENTER}", "05.04.2024"},  // a month of "3 " is none either
        {QDate(2024, 3, 15), "0507{ENTER}", "05.07.2024"},
        {QDate(2024, 3, 15), "05072023{ENTER}", "05.07.2023"},
        {QDate(2024, 3, 15), "050724{ENTER}", "05.07.2024"},  // a two-digit year gets its century
        {QDate(2024, 3, 15), "050780{ENTER}", "05.07.1980"},
        {QDate(2024, 4, 15), "31{ENTER}", "31.  .    "},  // no 31 April: left as typed
        {QDate(2024, 3, 15), "3113{ENTER}", "31.13.    "},
        {QDate(2024, 3, 15), "{ENTER}", "  .  .    "},
        {QDate(2024, 3, 15), "t", "15.03.2024"},
        {QDate(2024, 3, 15), "05+-", "05.  .    "},  // + and - type nothing while the calendar is closed
    };
    for (const Case& c : cases) {
        // Each row gets its own clock and form, because the rows use different values for today.
        testsupport::FixedClock clock(QDateTime(c.today, QTime(9, 0)));
        DateForm form;
        TypeKeys(form.edit, QString::fromLatin1(c.keys));
        EXPECT_EQ(form.edit->Text(), QString::fromLatin1(c.text)) << c.keys;
    }
}

// After leaving the edit, a click in its middle still puts the cursor at 0, so typing fills the
// date from the day onward.
TEST(DateEditKeys, ClickIntoABlankEditTypesFromTheFirstPlace)
{
    testsupport::FixedClock clock(At(2024, 3, 15));
    DateForm form;
    form.Leave();
    QTest::mouseClick(form.edit, Qt::LeftButton, {}, QPoint(form.edit->width() / 2, form.edit->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), form.edit);
    EXPECT_EQ(form.edit->cursorPosition(), 0);
    TypeKeys(QApplication::focusWidget(), QStringLiteral("05072023"));
    EXPECT_EQ(form.edit->Text(), QStringLiteral("05.07.2023"));
}

// With DirectInput off, typed digits, "t", paste by Ctrl+V or Shift+Insert, and Backspace leave
// the empty text unchanged. The calendar opened on the empty edit gives today on Enter, and Home
// then Delete cannot clear it.
TEST(DateEditKeys, WithoutDirectInputOnlyTheCalendarSetsTheDate)
{
    testsupport::FixedClock clock(At(2024, 3, 15));
    DateForm form;
    form.edit->DirectInput = false;
    QApplication::clipboard()->setText(QStringLiteral("01.01.2020"));
    TypeKeys(form.edit, QStringLiteral("05t{^V}{+INS}{BS}"));
    EXPECT_EQ(form.edit->Text(), QStringLiteral("  .  .    "));
    QTest::mouseClick(form.edit->Button(), Qt::LeftButton);
    TypeKeys(QApplication::focusWidget(), QStringLiteral("{ENTER}"));
    EXPECT_EQ(form.edit->Text(), QStringLiteral("15.03.2024"));
    TypeKeys(form.edit, QStringLiteral("{HOME}{DEL}"));
    EXPECT_EQ(form.edit->Text(), QStringLiteral("15.03.2024"));
}

// The form is made on 31 March and the clock then moves to 1 April. The completion uses the clock
// at Enter, giving 05.04.2024 and not 05.03.2024, and afterwards the whole text is selected.
TEST(DateEditKeys, CompletionUsesTodayNotTheDayTheEditWasMade)
{
    testsupport::FixedClock clock(At(2024, 3, 31));
    DateForm form;
    clock.now = QDateTime(QDate(2024, 4, 1), QTime(0, 5));  // past midnight at the month's end
    TypeKeys(form.edit, QStringLiteral("05{ENTER}"));
    EXPECT_EQ(form.edit->Date(), EncodeDate(2024, 4, 5));
    EXPECT_EQ(form.edit->GecerliAy(), 4);
    EXPECT_EQ(form.edit->selectedText(), QStringLiteral("05.04.2024"));
}

// Enter completes only what was typed since the edit was last entered. Text set by code is not
// typing, and "07" typed before Leave no longer counts after Enter, so both texts stay partial.
TEST(DateEditKeys, EnterWithoutTypingSinceLeavingChangesNothing)
{
    testsupport::FixedClock clock(At(2024, 3, 15));
    DateForm form;
    form.edit->SetText(QStringLiteral("05.  .    "));  // set by code
    TypeKeys(form.edit, QStringLiteral("{ENTER}"));
    EXPECT_EQ(form.edit->Text(), QStringLiteral("05.  .    "));

    TypeKeys(form.edit, QStringLiteral("{HOME}07"));
    form.Leave();  // leaving neither completes nor remembers the typing
    form.Enter();
    EXPECT_EQ(form.edit->Text(), QStringLiteral("07.  .    "));
    TypeKeys(form.edit, QStringLiteral("{ENTER}"));
    EXPECT_EQ(form.edit->Text(), QStringLiteral("07.  .    "));
}

// The calendar opens on the edit's date. "+" and "-" move it by one day: in the leap year 2024, 28
// February + 2 gives 1 March and − 1 gives 29 February. Only Enter writes the date into the edit
// and closes the calendar.
TEST(DateEditCalendar, KeysMoveTheCalendarAndEnterTakesItsDate)
{
    testsupport::FixedClock clock(At(2024, 3, 15));
    DateForm form;
    form.edit->SetDate(EncodeDate(2024, 2, 28));
    QTest::mouseClick(form.edit->Button(), Qt::LeftButton);
    ASSERT_TRUE(form.edit->DroppedDown());
    QCalendarWidget* calendar = form.edit->Calendar();
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 2, 28));

    QWidget* keys = QApplication::focusWidget();
    ASSERT_NE(keys, nullptr);
    TypeKeys(keys, QStringLiteral("++"));
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 3, 1));
    TypeKeys(keys, QStringLiteral("-"));
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 2, 29));
    EXPECT_EQ(form.edit->Text(), QStringLiteral("28.02.2024"));  // nothing applied yet
    TypeKeys(keys, QStringLiteral("{ENTER}"));
    EXPECT_FALSE(form.edit->DroppedDown());
    EXPECT_EQ(form.edit->Text(), QStringLiteral("29.02.2024"));

    QTest::mouseClick(form.edit->Button(), Qt::LeftButton);
    keys = QApplication::focusWidget();
    TypeKeys(keys, QStringLiteral("T{ESC}"));
    EXPECT_FALSE(form.edit->DroppedDown());
    EXPECT_EQ(form.edit->Text(), QStringLiteral("29.02.2024"));  // Esc takes nothing
}

// CapturedExceptions collects the messages of raised errors. Without CheckOnExit an impossible
// date is kept and the focus leaves. With it, "Invalid Date" is raised and the focus stays in the
// edit.
TEST(DateEditExit, CheckOnExitRefusesNoDateAndKeepsTheLimits)
{
    testsupport::FixedClock clock(At(2024, 3, 15));
    testsupport::CapturedExceptions errors;
    DateForm form;
    form.edit->SetText(QStringLiteral("31.02.2024"));
    form.Leave();  // no check: the text stays, the focus goes
    EXPECT_TRUE(errors.messages.isEmpty());
    EXPECT_TRUE(form.other->hasFocus());

    form.edit->CheckOnExit = true;
    form.Enter();
    form.Leave();
    EXPECT_EQ(errors.messages, QStringList{QStringLiteral("Invalid Date")});
    EXPECT_TRUE(form.edit->hasFocus());

    // With limits set, a date outside them is moved to the nearer limit on leaving without an
    // error, which is why the error count stays at 1.
    form.edit->SetMinDate(EncodeDate(2024, 1, 1));
    form.edit->SetMaxDate(EncodeDate(2024, 12, 31));
    struct Case {
        const char* text;
        const char* left;
    } cases[] = {
        {"05.03.2025", "31.12.2024"},
        {"05.03.2023", "01.01.2024"},
        {"05.03.2024", "05.03.2024"},
        {"  .  .    ", "  .  .    "},  // a blank edit is no error
    };
    for (const Case& c : cases) {
        // Each case enters the edit first, so that the Leave that follows runs the exit check.
        form.Enter();
        form.edit->SetText(QString::fromLatin1(c.text));
        form.Leave();
        EXPECT_EQ(form.edit->Text(), QString::fromLatin1(c.left)) << c.text;
    }
    EXPECT_EQ(errors.messages.size(), 1);
}
