/*
 * Implements the date edit. The text is a mask of digit positions laid out by FDateFormat;
 * ReadParts splits it by position into day, month and year, and TryTextDate and FormatDate convert
 * between that text and a TDateTime. Typed keys pass through KeyPress, which drives the calendar
 * when it is open, completes a partial date on Enter through SetTarih, and sets FKeyDegisti, which
 * CMExit clears after the exit checks. The popup is created on first use by Calendar and takes its
 * limits from FMinDate and FMaxDate then and on every change. TsDBDateEdit routes showing, writing
 * and applying dates through its field link and starts editing the dataset before a key, the
 * calendar or an applied date changes the text.
 */
#include "components/sTooledit.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <cmath>

#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DataSet.h"

// The drop-down: a calendar in a popup window. Keys that type a character go to the edit (which
// hands "+", "-" and "T" back to the calendar); the others move about the calendar.
class TsPopupCalendar : public QFrame {
public:
    // As a Qt::Popup the frame closes itself on a click outside it; being a child of the edit, it
    // is freed with the edit.
    explicit TsPopupCalendar(TsCustomDateEdit* edit) : QFrame(edit, Qt::Popup), edit_(edit)
    {
        setFrameShape(QFrame::Box);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(1, 1, 1, 1);
        calendar = new QCalendarWidget(this);
        calendar->setGridVisible(true);
        layout->addWidget(calendar);
        // A single click and activation (a double click or Enter) both close the calendar and
        // apply its selected date.
        connect(calendar, &QCalendarWidget::clicked, edit, [edit] { edit->CloseUp(true); });
        connect(calendar, &QCalendarWidget::activated, edit, [edit] { edit->CloseUp(true); });
        installEventFilter(this);
        // Installed on the frame and on every child present now, so key presses reach eventFilter
        // before the calendar handles them.
        for (QWidget* child : findChildren<QWidget*>())
            child->installEventFilter(this);
    }

    QCalendarWidget* calendar;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys that produce no character, such as the arrows, stay with the calendar for
        // navigation.
        if (TsMaskEdit::KeyChar(key).isNull())
            return false;
        // The edit's own key handling deals with "+", "-", "T", Enter and Esc against the open
        // calendar; returning true keeps the calendar from also seeing the key.
        edit_->PopupKey(key);
        return true;
    }

private:
    TsCustomDateEdit* edit_;
};

namespace {

bool ValidDate(platform::TDateTime value)
{
    // Non-finite values are refused before DecodeDate sees them; after decoding, only years 1 to
    // 9999 pass.
    if (!std::isfinite(value) || std::fabs(value) > 3e6)
        return false;
    int y = 0, m = 0, d = 0;
    platform::DecodeDate(value, y, m, d);
    return y >= 1 && y <= 9999;
}

// The number of a part's positions: blanks before the digits are ignored, and so are blanks after
// them unless strict; 0 when there is none.
int PartNumber(const QString& digits, bool strict, int* count = nullptr)
{
    QString t = digits;
    while (!t.isEmpty() && t.front() == QLatin1Char(' '))
        t.remove(0, 1);
    // Leading blanks always go, trailing ones only when not strict: " 5" gives 5 either way, while
    // "5 " gives 5 loosely, but strictly its blank fails the digit check and gives 0.
    if (!strict)
        t = t.trimmed();
    bool ok = !t.isEmpty();
    for (QChar c : t)
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (count)
        *count = ok ? int(t.size()) : 0;
    return ok ? t.toInt() : 0;
}

}  // namespace

TsCustomDateEdit::TsCustomDateEdit(QWidget* parent) : TsComboEdit(parent) { UpdateFormat(); }

TsCustomDateEdit::~TsCustomDateEdit() = default;

QString TsCustomDateEdit::DateFormatFromSettings()
{
    const QString pattern = platform::FormatSettings().ShortDateFormat.toUpper();
    const qsizetype d = pattern.indexOf(QLatin1Char('D')), m = pattern.indexOf(QLatin1Char('M')),
                    y = pattern.indexOf(QLatin1Char('Y'));
    // Three Y letters mean a four-digit year: "dd.MM.yyyy" upper-cased gives "DD/MM/YYYY", while
    // "d.M.yy" gives "DD/MM/YY". The separators of the settings are not kept; the layout always
    // uses "/".
    const QString year = pattern.contains(QLatin1String("YYY")) ? QStringLiteral("YYYY") : QStringLiteral("YY");
    // The year leads only when it precedes every D and M present, e.g. "yyyy-MM-dd" gives
    // "YYYY/MM/DD".
    if (y >= 0 && (d < 0 || y < d) && (m < 0 || y < m))
        return year + QStringLiteral("/MM/DD");
    if (m >= 0 && d >= 0 && m < d)
        return QStringLiteral("MM/DD/") + year;
    // Month before day gives month first; any other pattern, one lacking D or M included, gives
    // day first.
    return QStringLiteral("DD/MM/") + year;
}

void TsCustomDateEdit::UpdateFormat()
{
    // A date shown in the old layout is shown again in the new one.
    const platform::TDateTime date = !FDateFormat.isEmpty() && !TextBlank() ? Date() : 0.0;
    FDateFormat = DateFormatFromSettings();
    QString mask = QStringLiteral("!");
    for (QChar c : FDateFormat)
        mask += c == QLatin1Char('/') ? QLatin1Char('/') : QLatin1Char('9');
    // Each date letter becomes a digit position and each "/" stays a literal, so "DD/MM/YYYY"
    // becomes "!99/99/9999;1; ".
    SetEditMask(mask + QStringLiteral(";1; "));
    if (date != 0)
        SetDate(date);
}

TsCustomDateEdit::DateParts TsCustomDateEdit::ReadParts(const QString& text, const QString& format, bool strict)
{
    QString day, month, year;
    // Characters are matched to the format by position, so "05/03/24" with "DD/MM/YY" gives day
    // "05", month "03" and year "24"; a shorter text leaves the later parts short or empty.
    for (qsizetype i = 0; i < format.size() && i < text.size(); ++i) {
        switch (format.at(i).unicode()) {
        case 'D':
            day += text.at(i);
            break;
        case 'M':
            month += text.at(i);
            break;
        case 'Y':
            year += text.at(i);
            break;
        default:
            break;
        }
    }
    DateParts parts;
    parts.day = PartNumber(day, strict);
    parts.month = PartNumber(month, strict);
    // Two year digits typed before the blanks are a year of their own (with its century).
    parts.year = PartNumber(year, false, &parts.yearDigits);
    return parts;
}

QString TsCustomDateEdit::FormatDate(platform::TDateTime value, const QString& format)
{
    int y = 0, m = 0, d = 0;
    platform::DecodeDate(value, y, m, d);
    const bool fourDigits = format.count(QLatin1Char('Y')) == 4;
    // Only exactly four Y letters print four digits; otherwise the year is taken mod 100, so 2024
    // prints as "24".
    const QString yy = QStringLiteral("%1").arg(fourDigits ? y : y % 100, fourDigits ? 4 : 2, 10, QLatin1Char('0'));
    const QString dd = QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
    const QString mm = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    QString text = format;
    text.replace(fourDigits ? QStringLiteral("YYYY") : QStringLiteral("YY"), yy);
    text.replace(QLatin1String("DD"), dd);
    text.replace(QLatin1String("MM"), mm);
    return text;
}

bool TsCustomDateEdit::TextBlank() const
{
    const QString text = Text();
    // Positions beyond the end of the text count as blank, so an empty text is blank.
    for (qsizetype i = 0; i < FDateFormat.size() && i < text.size(); ++i)
        if (FDateFormat.at(i) != QLatin1Char('/') && text.at(i) != QLatin1Char(' '))
            return false;
    return true;
}

platform::TDateTime TsCustomDateEdit::Today() const { return platform::Date(); }

quint16 TsCustomDateEdit::GecerliYil() const { return quint16(platform::DateTimeToQDate(Today()).year()); }

quint16 TsCustomDateEdit::GecerliAy() const { return quint16(platform::DateTimeToQDate(Today()).month()); }

bool TsCustomDateEdit::TryTextDate(platform::TDateTime& value) const
{
    const DateParts p = ReadParts(Text(), FDateFormat);
    // Up to two year digits get their century from ExpandTwoDigitYear; a longer year is used as
    // typed.
    const int year = p.yearDigits <= 2 ? platform::ExpandTwoDigitYear(p.year) : p.year;
    // Every part must be present, and TryEncodeDate then refuses an impossible day such as 31 in a
    // 30-day month.
    return p.day > 0 && p.month > 0 && p.yearDigits > 0 && platform::TryEncodeDate(year, p.month, p.day, value);
}

platform::TDateTime TsCustomDateEdit::Date() const
{
    platform::TDateTime value = 0;
    if (TryTextDate(value))
        return value;
    return DefaultToday ? Today() : 0.0;
}

void TsCustomDateEdit::SetDate(platform::TDateTime value)
{
    // Read first so that Modified is set only when the shown date really changes, not when the
    // same day is written again.
    const platform::TDateTime before = Date();
    if (!ValidDate(value) || value == 0.0)
        value = DefaultToday ? Today() : 0.0;
    // trunc drops any time of day, so only the day is shown.
    SetText(value == 0.0 ? QString() : FormatDate(std::trunc(value), FDateFormat));
    SetModified(Date() != before);
    update();
}

void TsCustomDateEdit::ApplyDate(platform::TDateTime value)
{
    SetDate(value);
    selectAll();
}

void TsCustomDateEdit::SetTarih()
{
    try {
        // A part with a blank after its digits is not complete: a day of "5 " may yet become 51.
        const DateParts p = ReadParts(Text(), FDateFormat, true);
        // Enter on a date that has not been typed into since the edit was last left rewrites
        // nothing.
        if (p.day == 0 || !FKeyDegisti)
            return;
        // With "DD/MM/YYYY" and text "15/  /    ", the month and the year come from today; with
        // "15/04/24" the year is expanded from two digits.
        const int month = p.month == 0 ? GecerliAy() : p.month;
        int year = p.year;
        if (p.yearDigits == 0)
            year = GecerliYil();
        else if (p.yearDigits <= 2)
            year = platform::ExpandTwoDigitYear(p.year);
        else if (year == 0)
            year = GecerliYil();
        platform::TDateTime value = 0;
        // An impossible combination leaves the text exactly as typed.
        if (platform::TryEncodeDate(year, month, p.day, value))
            ApplyDate(value);
    } catch (...) {
        // An impossible date stays as typed, without a message.
    }
}

void TsCustomDateEdit::SetMinDate(platform::TDateTime value)
{
    // Limits are kept as whole days; 0 means no limit, which the calendar receives as 1 January of
    // year 1 or 31 December 9999.
    FMinDate = std::trunc(value);
    if (popup_)
        popup_->calendar->setMinimumDate(FMinDate != 0 ? platform::DateTimeToQDate(FMinDate) : QDate(1, 1, 1));
}

void TsCustomDateEdit::SetMaxDate(platform::TDateTime value)
{
    FMaxDate = std::trunc(value);
    if (popup_)
        popup_->calendar->setMaximumDate(FMaxDate != 0 ? platform::DateTimeToQDate(FMaxDate) : QDate(9999, 12, 31));
}

QCalendarWidget* TsCustomDateEdit::Calendar()
{
    // The limits set before the popup existed are passed to it here.
    if (!popup_) {
        popup_ = new TsPopupCalendar(this);
        SetMinDate(FMinDate);
        SetMaxDate(FMaxDate);
    }
    return popup_->calendar;
}

bool TsCustomDateEdit::DroppedDown() const { return popup_ && popup_->isVisible(); }

void TsCustomDateEdit::DropDown()
{
    if (DroppedDown() || isReadOnly())
        return;
    QCalendarWidget* calendar = Calendar();
    const platform::TDateTime date = Date();
    // The calendar opens on the typed date, or on today when the text holds none and DefaultToday
    // is off.
    calendar->setSelectedDate(platform::DateTimeToQDate(date != 0 ? date : Today()));
    popup_->adjustSize();
    // Placed just below the edit in global coordinates, because the popup is a top-level window.
    popup_->move(mapToGlobal(QPoint(0, height())));
    popup_->show();
    calendar->setFocus(Qt::PopupFocusReason);
}

void TsCustomDateEdit::CloseUp(bool accept)
{
    if (!DroppedDown())
        return;
    popup_->hide();
    if (accept) {
        // Goes through the virtual ApplyDate, so the bound edit starts editing before the text
        // changes.
        ApplyDate(platform::QDateToDateTime(popup_->calendar->selectedDate()));
    }
    setFocus(Qt::PopupFocusReason);
}

void TsCustomDateEdit::ButtonClick()
{
    if (DroppedDown())
        CloseUp(false);
    else
        DropDown();
    TsComboEdit::ButtonClick();
}

// A key filtered out of the popup goes through the edit's handling as if it had been typed into
// the edit.
void TsCustomDateEdit::PopupKey(QKeyEvent* event) { keyPressEvent(event); }

void TsCustomDateEdit::KeyPress(QChar& key)
{
    const char16_t c = key.unicode();
    const bool calendarKey = c == '+' || c == '-' || c == 'T' || c == 't';
    // With the calendar open these keys only move its selection and are swallowed; "+" on the last
    // day of a month selects the first of the next.
    if (calendarKey && DroppedDown()) {
        QCalendarWidget* calendar = Calendar();
        if (c == '+')
            calendar->setSelectedDate(calendar->selectedDate().addDays(1));
        else if (c == '-')
            calendar->setSelectedDate(calendar->selectedDate().addDays(-1));
        else
            calendar->setSelectedDate(platform::DateTimeToQDate(Today()));
        key = QChar();
    } else if (c == 13 && !DroppedDown()) {
        SetTarih();
    } else if (DirectInput && !isReadOnly()) {
        if (c == '+' || c == '-') {
            key = QChar();
        } else if (c == 'T' || c == 't') {
            ApplyDate(Today());
            key = QChar();
        }
    }
    // The combo edit's own handling: Enter and Esc close an open calendar.
    if (DroppedDown() && (key == QChar(13) || key == QChar(27))) {
        CloseUp(key == QChar(13));
        key = QChar();
    }
    TsComboEdit::KeyPress(key);
    // Checked on the key as the handling above left it, so a swallowed key, even an Enter that
    // closed the calendar, still counts as typed; only an Enter left standing does not.
    if (key != QChar(13))
        FKeyDegisti = true;
}

bool TsCustomDateEdit::AcceptEdit(const QString&) const
{
    // Without DirectInput the date comes from the calendar (or "T") only.
    return DirectInput;
}

void TsCustomDateEdit::DateEditExit()
{
    if (CheckOnExit) {
        platform::TDateTime date = 0;
        const bool isDate = TryTextDate(date);
        // A blank text passes the check; with a valid date, MaxDate is checked before MinDate.
        if (!isDate && !TextBlank()) {
            selectAll();
            setFocus();
            throw platform::EConvertError(QStringLiteral("Invalid Date"));
        }
        if (isDate && FMaxDate != 0 && date > FMaxDate)
            SetDate(FMaxDate);
        else if (isDate && FMinDate != 0 && date < FMinDate)
            SetDate(FMinDate);
    }
    // Runs only when the date checks above did not raise.
    MaskedExit();
}

void TsCustomDateEdit::CMExit()
{
    DateEditExit();
    // Reached only when DateEditExit did not raise, so a refused text keeps FKeyDegisti set.
    DoExit();
    FKeyDegisti = false;
}

// ---- TsDBDateEdit -----------------------------------------------------------------------------------

TsDBDateEdit::TsDBDateEdit(QWidget* parent) : TDBMaskControl<TsCustomDateEdit>(parent) { ShowField(nullptr); }

TsDBDateEdit::~TsDBDateEdit() = default;

void TsDBDateEdit::ShowField(TField* field)
{
    // A NULL or missing field shows the blank edit; only the field's day is shown.
    ShowValue([&] { SetText(field && !field->IsNull() ? FormatDate(field->AsDateTime(), DateFormat()) : QString()); });
}

void TsDBDateEdit::WriteField(TField* field)
{
    ValidateEdit();
    platform::TDateTime date = 0;
    // Without a date in the text, DefaultToday stores today, a blank text stores NULL and anything
    // else raises.
    if (!TryTextDate(date)) {
        if (DefaultToday) {
            date = Date();
        } else if (TextBlank()) {
            field->Clear();
            return;
        } else {
            throw platform::EConvertError(QStringLiteral("Invalid Date"));
        }
    }
    // A field that already holds a value keeps its time of day; a NULL field gets the bare date.
    field->SetAsDateTime(field->IsNull() ? date : platform::ComposeDateTime(date, field->AsDateTime()));
    // A date typed short ("1.1.1850") shows as stored.
    ShowField(field);
}

void TsDBDateEdit::ApplyDate(platform::TDateTime value)
{
    // Applying the date already shown changes nothing, so it needs no editing.
    platform::TDateTime shown = 0;
    // Compared as whole days, because the text shows no time of day.
    const bool same = TryTextDate(shown) && shown == std::trunc(value);
    if (same || StartEditing())
        TsCustomDateEdit::ApplyDate(value);
}

void TsDBDateEdit::KeyPress(QChar& key)
{
    const char16_t c = key.unicode();
    const bool today = (c == 'T' || c == 't') && DirectInput && !DroppedDown();
    // Digits, Backspace and the Ctrl+V and Ctrl+X characters change the text, so editing starts
    // before the base handling runs; "T" starts it only when it will apply today.
    if (c == 8 || c == 22 || c == 24 || (c >= '0' && c <= '9') || today)
        StartEditing();
    TsCustomDateEdit::KeyPress(key);
    // An Esc the open calendar did not take drops what was typed.
    if (key == QChar(27) && link_.Link().Modified()) {
        link_.Reset();
        selectAll();
        key = QChar();
    }
}

void TsDBDateEdit::ButtonClick()
{
    // The calendar opens only on an edit that can take its date.
    if (!DroppedDown())
        StartEditing();
    TsCustomDateEdit::ButtonClick();
}

void TsDBDateEdit::CMExit()
{
    DateEditExit();
    // When Leave returns false, DoExit is skipped and FKeyDegisti stays set.
    if (!link_.Leave([this] { selectAll(); }))
        return;
    DoExit();
    FKeyDegisti = false;
}
