// The button edit and the time edit, driven with keys, the clipboard and focus changes on a real
// form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <functional>

#include "components/KvEdit.h"
#include "components/sTooledit.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "tests/support/UiDoubles.h"

using testsupport::EditForm;
using testsupport::TypeKeys;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

void SetClipboardText(const QString& text) { QApplication::clipboard()->setText(text); }

}  // namespace

// ---- TKvTimeEdit ------------------------------------------------------------------------------------

TEST(KvTimeEditCompletion, CompletesEachPartAndResetsWhatIsOutOfRange)
{
    using F = TKvTimeEdit;
    struct Case {
        const char* text;
        F::TKvTimeFormat format;
        const char* expected;  // nullptr: no time text
    } cases[] = {
        {"1 :  ", F::AtfSSDD, "10:00"},  // a lone digit keeps its place
        {" 1:  ", F::AtfSSDD, "01:00"},         {"1 :3 ", F::AtfSSDD, "10:30"},
        {" 9: 3", F::AtfSSDD, "09:03"},         {"9 :  ", F::AtfSSDD, "00:00"},  // 90 is no hour
        {"12:  ", F::AtfSSDD, "12:00"},         {"  :45", F::AtfSSDD, "  :  "},  // no hour, no time
        {"23:59", F::AtfSSDD, "23:59"},         {"24:30", F::AtfSSDD, "00:30"},
        {"23:60", F::AtfSSDD, "23:00"},         {"12:3 :  ", F::AtfSSDDSS, "12:30:00"},
        {"12:34: 7", F::AtfSSDDSS, "12:34:07"}, {"12:34:60", F::AtfSSDDSS, "12:34:00"},
        {"12:34:7 ", F::AtfSSDDSS, "12:34:00"}, {"  :  :  ", F::AtfSSDDSS, "  :  :  "},
        {"99:99:99", F::AtfSSDDSS, "00:00:00"}, {"1a:00", F::AtfSSDD, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<QString> result =
            F::CompleteTimeText(QString::fromLatin1(c.text), QLatin1Char(':'), c.format);
        if (c.expected)
            EXPECT_EQ(result.value_or(QStringLiteral("<refused>")), QString::fromLatin1(c.expected)) << c.text;
        else
            EXPECT_FALSE(result.has_value()) << c.text;
    }
}

TEST(KvTimeEditKeys, TypedKeysAreCompletedOnLeaving)
{
    using F = TKvTimeEdit;
    struct Case {
        F::TKvTimeFormat format;
        const char* keys;
        const char* typed;  // the text before leaving
        const char* left;   // the text after leaving
        double time;        // Time after leaving
    } cases[] = {
        {F::AtfSSDD, "9", "9 :  ", "00:00", 0.0},  // 90 is no hour: it resets
        {F::AtfSSDD, "1230", "12:30", "12:30", 12.5 / 24},
        {F::AtfSSDD, "12.30", "12:30", "12:30", 12.5 / 24},  // a dot stands for the colon
        {F::AtfSSDD, "12:30", "12:30", "12:30", 12.5 / 24},
        {F::AtfSSDD, "2430", "24:30", "00:30", 0.5 / 24},  // every digit where it was typed
        {F::AtfSSDD, "1.5", "1 :5 ", "10:50", (10 + 50 / 60.0) / 24},
        {F::AtfSSDD, "{RIGHT}9:3", " 9:3 ", "09:30", 9.5 / 24},  // the separator jumps to the minutes
        {F::AtfSSDD, "{RIGHT}1", " 1:  ", "01:00", 1 / 24.0},
        {F::AtfSSDD, "{RIGHT}{RIGHT}{RIGHT}45", "  :45", "  :  ", 1.0},
        {F::AtfSSDD, "25", "25:  ", "00:00", 0.0},
        {F::AtfSSDD, "2360", "23:60", "23:00", 23 / 24.0},
        {F::AtfSSDD, "1a-b/2", "12:  ", "12:00", 0.5},  // only digits and separators type
        {F::AtfSSDD, "12{BS}", "1 :  ", "10:00", 10 / 24.0},
        {F::AtfSSDD, "1230{HOME}{DEL}", " 2:30", "02:30", 2.5 / 24},
        {F::AtfSSDD, "1230{ENTER}", "12:30", "12:30", 12.5 / 24},
        {F::AtfSSDDSS, "123456", "12:34:56", "12:34:56", (12 + 34 / 60.0 + 56 / 3600.0) / 24},
        {F::AtfSSDDSS, "1234", "12:34:  ", "12:34:00", (12 + 34 / 60.0) / 24},
        {F::AtfSSDDSS, "235960", "23:59:60", "23:59:00", (23 + 59 / 60.0) / 24},
        {F::AtfSSDDSS, "12.34.56", "12:34:56", "12:34:56", (12 + 34 / 60.0 + 56 / 3600.0) / 24},
    };
    for (const Case& c : cases) {
        EditForm<TKvTimeEdit> form;
        form.edit->SetTimeFormat(c.format);
        TypeKeys(form.edit, QString::fromLatin1(c.keys));
        EXPECT_EQ(form.edit->Text(), QString::fromLatin1(c.typed)) << c.keys;
        form.Leave();
        EXPECT_EQ(form.edit->Text(), QString::fromLatin1(c.left)) << c.keys;
        EXPECT_NEAR(form.edit->Time(), c.time, 1e-9) << c.keys;
    }
}

namespace {

// Types every sequence of four keys of the alphabet into the blank edit, from the caret at start.
// After each key: a digit stands in the first place at or after the caret and the caret is past it
// (behind any separators); a separator changes no character and leaves the caret where it was
// when the caret has just passed a separator, else just past the next one. So no key puts a digit
// anywhere but where the caret stood. check(typed, placed) runs after each sequence, with the
// places the digits went to.
void TypeEverySequence(TsMaskEdit& edit, QWidget& other, const QString& alphabet, int start,
                       const std::function<void(const QString&, const QString&)>& check)
{
    const QString blank = edit.EditText();
    const auto literal = [&](int i) {
        return i < blank.size() && !blank.at(i).isLetterOrNumber() && blank.at(i) != QLatin1Char('_') &&
               blank.at(i) != QLatin1Char(' ');
    };
    const int length = int(blank.size());
    const auto nextPlace = [&](int i) {
        while (i < length && literal(i))
            ++i;
        return i;
    };
    const int n = int(alphabet.size());
    for (int sequence = 0; sequence < n * n * n * n; ++sequence) {
        QString keys;
        for (int k = 0, rest = sequence; k < 4; ++k, rest /= n)
            keys.prepend(alphabet.at(rest % n));
        edit.SetText(QString());
        edit.setFocus(Qt::TabFocusReason);
        edit.SetSelStart(start);
        QString placed(length, QLatin1Char(' '));
        for (QChar key : keys) {
            const QString before = edit.EditText();
            const int caret = edit.cursorPosition();
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
            const QString after = edit.EditText();
            if (key.isDigit()) {
                const int at = nextPlace(caret);
                if (at >= length) {  // past the last place: nothing to type into
                    ASSERT_EQ(after, before) << keys.toStdString();
                    continue;
                }
                QString expected = before;
                expected[at] = key;
                ASSERT_EQ(after, expected) << keys.toStdString();
                ASSERT_EQ(edit.cursorPosition(), nextPlace(at + 1)) << keys.toStdString();
                placed[at] = key;
                continue;
            }
            ASSERT_EQ(after, before) << keys.toStdString();
            int expectedCaret = caret;
            if (!(caret > 0 && literal(caret - 1))) {
                int q = caret;
                while (q < length && !literal(q))
                    ++q;
                if (q < length)
                    expectedCaret = q + 1;
            }
            ASSERT_EQ(edit.cursorPosition(), expectedCaret) << keys.toStdString();
        }
        other.setFocus(Qt::TabFocusReason);
        check(keys, placed);
    }
}

}  // namespace

// Every sequence of four keys, digits and the dot, typed into a blank hh:mm edit: every digit lands
// where the caret stood, and on leaving every part keeps its typed digits, completed with zeros,
// unless it was out of range, when it reads 00. Before, a refused digit left the caret in place, so
// that the next digit took its place (2430 gave 23:00).
TEST(KvTimeEditKeys, TypedDigitsKeepTheirPlaces)
{
    EditForm<TKvTimeEdit> form;
    TKvTimeEdit& edit = *form.edit;
    TypeEverySequence(
        edit, *form.other, QStringLiteral("0123456789."), 0, [&](const QString& keys, const QString& placed) {
            const QString left = edit.Text();
            if (placed.left(2) == QLatin1String("  ")) {
                ASSERT_EQ(left, QStringLiteral("  :  ")) << keys.toStdString();
                return;
            }
            for (int part : {0, 3}) {
                const QString typed = placed.mid(part, 2), shown = left.mid(part, 2);
                const bool kept = (typed.at(0) == QLatin1Char(' ') || shown.at(0) == typed.at(0)) &&
                                  (typed.at(1) == QLatin1Char(' ') || shown.at(1) == typed.at(1));
                ASSERT_TRUE(kept || shown == QLatin1String("00"))
                    << keys.toStdString() << " left " << left.toStdString();
                ASSERT_LE(shown.toInt(), part == 0 ? 23 : 59) << keys.toStdString() << " left " << left.toStdString();
            }
            ASSERT_NO_THROW(edit.Time()) << keys.toStdString();
        });
}

// The same for the date edit, from the day and from the month; leaving changes nothing typed.
TEST(DateEditKeys, TypedDigitsKeepTheirPlaces)
{
    platform::ScopedFormatSettings turkish{platform::TFormatSettings()};
    EditForm<TsDateEdit> form;
    TsDateEdit& edit = *form.edit;
    for (int start : {0, 3})
        TypeEverySequence(edit, *form.other, QStringLiteral("0123456789."), start,
                          [&](const QString& keys, const QString& placed) {
                              for (int i = 0; i < placed.size(); ++i)
                                  if (placed.at(i) != QLatin1Char(' '))
                                      ASSERT_EQ(edit.Text().at(i), placed.at(i)) << keys.toStdString();
                          });
}

TEST(KvTimeEditMouse, ClickIntoABlankEditTypesFromTheFirstPlace)
{
    EditForm<TKvTimeEdit> form;
    form.Leave();
    QTest::mouseClick(form.edit, Qt::LeftButton, {}, QPoint(form.edit->width() * 3 / 4, form.edit->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), form.edit);
    EXPECT_EQ(form.edit->cursorPosition(), 0);
    TypeKeys(QApplication::focusWidget(), QStringLiteral("1230"));
    EXPECT_EQ(form.edit->Text(), QStringLiteral("12:30"));

    // In a filled edit the click places the caret as usual.
    form.Leave();
    QTest::mouseClick(form.edit, Qt::LeftButton, {}, QPoint(form.edit->width() - 4, form.edit->height() / 2));
    EXPECT_EQ(form.edit->cursorPosition(), 5);
}

TEST(KvTimeEditKeys, ShowsBlanksAsTheMaskCharacter)
{
    EditForm<TKvTimeEdit> form;
    EXPECT_EQ(form.edit->EditMask(), QStringLiteral("!99:99;1;_"));
    EXPECT_EQ(form.edit->EditText(), QStringLiteral("__:__"));
    TypeKeys(form.edit, QStringLiteral("1"));
    EXPECT_EQ(form.edit->EditText(), QStringLiteral("1_:__"));
}

TEST(KvTimeEditPaste, PastesPositionByPositionAndRefusesWhatNoTimeHolds)
{
    struct Case {
        const char* clipboard;
        const char* keys;
        const char* expected;
    } cases[] = {
        {"12:30", "{+INS}", "12:30"}, {"09:5", "{+INS}", "09:5 "},
        {"9:5", "{+INS}", "9 :5 "},    // every digit where it was pasted
        {"25:00", "{+INS}", "25:00"},  // reset on leaving
        {"12.30", "{+INS}", "12:30"},  // a dot for the colon
        {"ab", "{+INS}", "  :  "},     // no digits
        {"0815", "{^V}", "08:15"},    {"17", "12{HOME}{+INS}", "17:  "},
    };
    for (const Case& c : cases) {
        EditForm<TKvTimeEdit> form;
        SetClipboardText(QString::fromLatin1(c.clipboard));
        TypeKeys(form.edit, QString::fromLatin1(c.keys));
        EXPECT_EQ(form.edit->Text(), QString::fromLatin1(c.expected)) << c.clipboard << " " << c.keys;
    }
    // A clipboard without text changes nothing.
    EditForm<TKvTimeEdit> form;
    form.edit->SetText(QStringLiteral("11:11"));
    QApplication::clipboard()->clear();
    TypeKeys(form.edit, QStringLiteral("{+INS}"));
    EXPECT_EQ(form.edit->Text(), QStringLiteral("11:11"));
}

TEST(KvTimeEditValue, TimeWritesTwoDigitPartsAndReadsCompletedText)
{
    TKvTimeEdit edit;
    struct Case {
        double value;
        TKvTimeEdit::TKvTimeFormat format;
        const char* text;
    } cases[] = {
        {1.0, TKvTimeEdit::AtfSSDD, "  :  "},
        {0.0, TKvTimeEdit::AtfSSDD, "00:00"},
        {45000.75, TKvTimeEdit::AtfSSDD, "18:00"},  // the date part is ignored
        {0.5 + 5 / 86400.0, TKvTimeEdit::AtfSSDDSS, "12:00:05"},
    };
    for (const Case& c : cases) {
        edit.SetTimeFormat(c.format);
        edit.SetTime(c.value);
        EXPECT_EQ(edit.Text(), QString::fromLatin1(c.text)) << c.value;
    }
    edit.SetTimeFormat(TKvTimeEdit::AtfSSDD);
    edit.SetTime(1.0);
    EXPECT_EQ(edit.Time(), 1.0);

    // A text not yet completed reads as it would after leaving, and is left as it is.
    edit.SetText(QStringLiteral(" 9:3 "));
    EXPECT_NEAR(edit.Time(), 9.5 / 24, 1e-9);
    EXPECT_EQ(edit.Text(), QStringLiteral(" 9:3 "));

    // An out-of-range time is no value: reading raises and the text stays.
    edit.SetText(QStringLiteral("25:70"));
    EXPECT_THROW(edit.Time(), platform::Exception);
    EXPECT_EQ(edit.Text(), QStringLiteral("25:70"));
}

TEST(KvTimeEditValue, OutOfRangeTextIsResetOnLeaving)
{
    testsupport::CapturedExceptions errors;
    EditForm<TKvTimeEdit> form;
    form.edit->SetText(QStringLiteral("24:30"));
    form.Leave();
    EXPECT_EQ(form.edit->Text(), QStringLiteral("00:30"));
    EXPECT_FALSE(form.edit->hasFocus());
    EXPECT_TRUE(errors.messages.isEmpty());
}

TEST(KvTimeEditValue, SeparatorAndFormatRebuildTheMask)
{
    TKvTimeEdit edit;
    edit.SetTime(12.5 / 24);
    edit.SetTimeSeperator(QLatin1Char('.'));
    EXPECT_EQ(edit.EditMask(), QStringLiteral("!99.99;1;_"));
    EXPECT_EQ(edit.Text(), QStringLiteral("12.30"));
    edit.SetTimeFormat(TKvTimeEdit::AtfSSDDSS);
    EXPECT_EQ(edit.EditMask(), QStringLiteral("!99.99.99;1;_"));
    EXPECT_EQ(edit.Text(), QStringLiteral("12.30.00"));
    edit.SetMaskChar(QLatin1Char('#'));
    EXPECT_EQ(edit.EditMask(), QStringLiteral("!99.99.99;1;#"));
}

// ---- TKvBtnEdit -------------------------------------------------------------------------------------

TEST(KvBtnEditPaste, PastesWithoutLineBreaksAndKeepsTheCaretAfterThePaste)
{
    struct Case {
        const char* text;
        int selStart, selLength;
        const char* clipboard;
        const char* expected;
        int caret;
        int maxLength = 32767;
    } cases[] = {
        {"", 0, 0, "a\r\nb", "ab", 2},
        {"abc", 2, 0, "X", "abXc", 3},
        {"abc", 1, 2, "X", "aX", 2},
        {"xy", 0, 0, "a\r\nb", "abxy", 2},
        {"abc", 1, 1, "", "abc", 2},  // a clipboard without text deletes nothing
        // What does not fit is cut from the paste, never from the text already there.
        {"abc", 1, 0, "XY\r\nZW", "aXYbc", 3, 5},
        {"abc", 1, 1, "XYZW", "aXYZc", 4, 5},
        {"abcde", 5, 0, "X", "abcde", 5, 5},
    };
    for (const Case& c : cases) {
        EditForm<TKvBtnEdit> form;
        form.edit->setMaxLength(c.maxLength);
        form.edit->SetText(QString::fromLatin1(c.text));
        form.edit->setSelection(c.selStart, c.selLength);
        if (*c.clipboard)
            SetClipboardText(QString::fromLatin1(c.clipboard));
        else
            QApplication::clipboard()->clear();
        TypeKeys(form.edit, QStringLiteral("{^V}"));
        EXPECT_EQ(form.edit->Text(), QString::fromLatin1(c.expected)) << c.text << "+" << c.clipboard;
        EXPECT_EQ(form.edit->cursorPosition(), c.caret) << c.text << "+" << c.clipboard;
    }
}

TEST(KvBtnEditPaste, ImageOnTheClipboardOrReadOnlyEditPastesNothing)
{
    EditForm<TKvBtnEdit> form;
    form.edit->SetText(QStringLiteral("abc"));
    form.edit->selectAll();
    auto* image = new QMimeData;
    image->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QApplication::clipboard()->setMimeData(image);
    TypeKeys(form.edit, QStringLiteral("{+INS}"));
    EXPECT_EQ(form.edit->Text(), QStringLiteral("abc"));

    SetClipboardText(QStringLiteral("X"));
    form.edit->SetReadOnly(true);
    TypeKeys(form.edit, QStringLiteral("{^V}"));
    EXPECT_EQ(form.edit->Text(), QStringLiteral("abc"));
}

TEST(KvBtnEditKeys, EnterTypesNothingButReachesOnKeyPress)
{
    EditForm<TKvBtnEdit> form;
    QList<QChar> seen;
    form.edit->OnKeyPress = [&](QObject*, QChar& key) { seen.append(key); };
    TypeKeys(form.edit, QStringLiteral("ab{ENTER}c"));
    EXPECT_EQ(form.edit->Text(), QStringLiteral("abc"));
    EXPECT_EQ(seen, (QList<QChar>{QLatin1Char('a'), QLatin1Char('b'), QChar(13), QLatin1Char('c')}));
}

TEST(KvBtnEditText, LineBreaksSetByCodeAreDropped)
{
    TKvBtnEdit edit;
    edit.SetText(QStringLiteral("satır\r\nbir\niki"));
    EXPECT_EQ(edit.Text(), QStringLiteral("satırbiriki"));
}

TEST(KvBtnEditFocus, KeyboardEntrySelectsAllMouseEntryDoesNot)
{
    EditForm<TKvBtnEdit> form;
    form.edit->SetText(QStringLiteral("metin"));
    form.Leave();
    form.Enter();
    EXPECT_EQ(form.edit->selectedText(), QStringLiteral("metin"));

    form.Leave();
    QTest::mouseClick(form.edit, Qt::LeftButton, {}, QPoint(2, form.edit->height() / 2));
    EXPECT_TRUE(form.edit->hasFocus());
    EXPECT_TRUE(form.edit->selectedText().isEmpty());
}

TEST(KvBtnEditButton, ButtonWidthIsZeroWhenTheButtonIsHidden)
{
    EditForm<TKvBtnEdit> form;
    EXPECT_GT(form.edit->ButtonWidth(), 0);
    EXPECT_EQ(form.edit->Button()->cursor().shape(), Qt::PointingHandCursor);
    int clicks = 0;
    form.edit->OnButtonClick = [&](QObject*) { ++clicks; };
    QTest::mouseClick(form.edit->Button(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    form.edit->SetButtonVisible(false);
    EXPECT_EQ(form.edit->ButtonWidth(), 0);
}
