// Typing into every date and time edit of the library as a person does: dates with dots, slashes or
// digits only, times with dots, colons or digits only, and Ctrl+A before Backspace, Delete or a
// digit; the data-aware edits write what was typed into their field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

#include "components/KvDBEdit.h"
#include "components/KvEdit.h"
#include "components/KvFiltreEdit.h"
#include "components/sTooledit.h"
#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryData.h"
#include "tests/support/FixedClock.h"
#include "tests/support/UiDoubles.h"

using namespace platform;
using testsupport::TypeKeys;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

enum class Kind { Date, FilterDate, DBDate, Time, FilterTime, DBTime };

const char* Name(Kind kind)
{
    static const char* names[] = {"date", "filter date", "db date", "time", "filter time", "db time"};
    return names[int(kind)];
}

bool IsDate(Kind kind) { return kind == Kind::Date || kind == Kind::FilterDate || kind == Kind::DBDate; }

// One row whose date and time the data-aware edits show and take.
struct DateTimeTyping : ::testing::Test {
    ScopedFormatSettings turkish{TFormatSettings()};
    testsupport::FixedClock clock{QDateTime(QDate(2024, 3, 20), QTime(10, 0))};
    TJvMemoryData data;
    TDataSource source;

    void SetUp() override
    {
        data.AddFieldDef("GUN", ftDate);
        data.AddFieldDef("ZAMAN", ftTimeStamp);
        data.Open();
        data.Append();
        data.FieldByName("GUN")->SetAsDateTime(EncodeDate(2024, 3, 15));
        data.FieldByName("ZAMAN")->SetAsDateTime(EncodeDate(2024, 3, 15) + EncodeTime(9, 0, 0, 0));
        data.Post();
        source.SetDataSet(&data);
    }

    // A shown, active window with the edit, showing 15.03.2024 or 09:00, and a second edit to leave to.
    struct Form {
        Form(DateTimeTyping& t, Kind kind)
        {
            auto* layout = new QVBoxLayout(&window);
            switch (kind) {
            case Kind::Date:
                date = new TsDateEdit(&window);
                break;
            case Kind::FilterDate:
                date = new TKvFiltreDateEdit(&window);
                break;
            case Kind::DBDate: {
                auto* edit = new TsDBDateEdit(&window);
                edit->SetDataSource(&t.source);
                edit->SetDataField(QStringLiteral("GUN"));
                date = edit;
                break;
            }
            case Kind::Time:
                time = new TKvTimeEdit(&window);
                break;
            case Kind::FilterTime:
                time = new TKvFiltreTimeEdit(&window);
                break;
            case Kind::DBTime: {
                auto* edit = new TKvDBTimeEdit(&window);
                edit->SetDataSource(&t.source);
                edit->SetDataField(QStringLiteral("ZAMAN"));
                time = edit;
                break;
            }
            }
            edit = date ? static_cast<TsMaskEdit*>(date) : time;
            if (kind == Kind::Date || kind == Kind::FilterDate)
                date->SetDate(EncodeDate(2024, 3, 15));
            if (kind == Kind::Time || kind == Kind::FilterTime)
                time->SetTime(EncodeTime(9, 0, 0, 0));
            other = new QLineEdit(&window);
            layout->addWidget(edit);
            layout->addWidget(other);
            window.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
            QApplication::setActiveWindow(&window);
            edit->setFocus(Qt::TabFocusReason);
        }
        void Type(const QString& keys) { TypeKeys(QApplication::focusWidget(), keys); }
        void Leave() { other->setFocus(Qt::TabFocusReason); }

        QWidget window;
        TsCustomDateEdit* date = nullptr;
        TKvTimeEdit* time = nullptr;
        TsMaskEdit* edit = nullptr;
        QLineEdit* other = nullptr;
    };
};

}  // namespace

// Home, then a date typed with its dots, with slashes or digits only: every date edit shows the
// same date and takes it; the data-aware one writes it into its field. Before, the dot typed just
// after the caret had skipped one by itself pushed the month into the year ("01.  .0118").
TEST_F(DateTimeTyping, DatesTypedWithDotsSlashesOrDigitsOnlyGiveTheSameDate)
{
    struct Case {
        const char* keys;
        const char* text;
    } cases[] = {
        {"{HOME}01.01.1850", "01.01.1850"},        {"{HOME}01/01/1850", "01.01.1850"},
        {"{HOME}01011850", "01.01.1850"},          {"{HOME}01.01.1850{ENTER}", "01.01.1850"},
        {"{HOME}01/01.1850{ENTER}", "01.01.1850"}, {"{^A}{DEL}01..01..1850", "01.01.1850"},
        {"{^A}{DEL}1.1.1850", "1 .1 .1850"},  // a lone digit keeps its place; the date reads the same
    };
    testsupport::CapturedExceptions errors;
    for (Kind kind : {Kind::Date, Kind::FilterDate, Kind::DBDate}) {
        for (const Case& c : cases) {
            Form form(*this, kind);
            form.Type(QString::fromLatin1(c.keys));
            EXPECT_EQ(form.date->Text(), QString::fromLatin1(c.text)) << Name(kind) << " " << c.keys;
            EXPECT_EQ(form.date->Date(), EncodeDate(1850, 1, 1)) << Name(kind) << " " << c.keys;
            form.Leave();
            EXPECT_EQ(errors.messages, QStringList()) << Name(kind) << " " << c.keys;
            if (kind == Kind::DBDate) {
                data.Post();
                EXPECT_EQ(data.FieldByName("GUN")->AsDateTime(), EncodeDate(1850, 1, 1)) << c.keys;
                data.Edit();
                data.FieldByName("GUN")->SetAsDateTime(EncodeDate(2024, 3, 15));
                data.Post();
            }
        }
    }
}

// The time edits take a dot for their colon; 24:30 reads 00:30 once left, as the hour resets.
TEST_F(DateTimeTyping, TimesTypedWithDotsColonsOrDigitsOnlyGiveTheSameTime)
{
    struct Case {
        const char* keys;
        const char* left;
    } cases[] = {
        {"{HOME}14.30", "14:30"},  {"{HOME}14:30", "14:30"},  {"{HOME}1430", "14:30"},
        {"{HOME}14..30", "14:30"}, {"{HOME}14:.30", "14:30"}, {"{HOME}2430", "00:30"},
    };
    testsupport::CapturedExceptions errors;
    for (Kind kind : {Kind::Time, Kind::FilterTime, Kind::DBTime}) {
        for (const Case& c : cases) {
            Form form(*this, kind);
            form.Type(QString::fromLatin1(c.keys));
            form.Leave();
            EXPECT_EQ(errors.messages, QStringList()) << Name(kind) << " " << c.keys;
            EXPECT_EQ(form.time->Text(), QString::fromLatin1(c.left)) << Name(kind) << " " << c.keys;
            if (kind == Kind::DBTime) {
                data.Post();
                const QTime stored = DateTimeToQDateTime(data.FieldByName("ZAMAN")->AsDateTime()).time();
                EXPECT_EQ(stored.toString("HH:mm"), QString::fromLatin1(c.left)) << c.keys;
            }
        }
    }
}

// Ctrl+A selects the whole text of every date and time edit, entered by mouse or keyboard; Backspace
// or Delete then blanks it and a digit replaces it. Before, Ctrl+A did nothing in them and Backspace
// took one character.
TEST_F(DateTimeTyping, CtrlASelectsAllAndBackspaceOrDeleteClearsIt)
{
    struct Case {
        const char* keys;
        const char* date;  // the date edits' text after the keys
        const char* time;
    } cases[] = {
        {"{^A}{BS}", "  .  .    ", "  :  "},
        {"{^A}{DEL}", "  .  .    ", "  :  "},
        {"{^A}7", "7 .  .    ", "7 :  "},
        {"{END}{^A}{BS}", "  .  .    ", "  :  "},
    };
    testsupport::CapturedExceptions errors;
    for (Kind kind : {Kind::Date, Kind::FilterDate, Kind::DBDate, Kind::Time, Kind::FilterTime, Kind::DBTime}) {
        for (bool byMouse : {false, true}) {
            for (const Case& c : cases) {
                Form form(*this, kind);
                if (byMouse) {
                    form.Leave();
                    QTest::mouseClick(form.edit, Qt::LeftButton, {}, QPoint(8, form.edit->height() / 2));
                    ASSERT_EQ(QApplication::focusWidget(), form.edit);
                }
                const QString keys = QString::fromLatin1(c.keys);
                form.Type(keys.left(keys.indexOf(QLatin1Char('}')) + 1));
                if (keys.startsWith(QLatin1String("{^A}")))
                    EXPECT_EQ(form.edit->selectedText(), form.edit->EditText()) << Name(kind) << " " << c.keys;
                form.Type(keys.mid(keys.indexOf(QLatin1Char('}')) + 1));
                EXPECT_EQ(form.edit->Text(), QString::fromLatin1(IsDate(kind) ? c.date : c.time))
                    << Name(kind) << (byMouse ? " mouse " : " keys ") << c.keys;
                if (kind == Kind::DBDate || kind == Kind::DBTime)
                    data.Cancel();
            }
        }
    }
}
