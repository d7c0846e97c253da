#pragma once
// Unit sTooledit: the date edit. TsCustomDateEdit is a masked edit with a drop-down calendar; its
// layout follows the short date format of the format settings (day, month and year in that
// order, two or four year digits, the date separator between them). TsDateEdit publishes it.
//
// The library's additions let a user type only the day, or the day and month, and press Enter:
// SetTarih completes the missing month and year from today (the clock seam) and applies the date.
// It acts only when a key was typed since the edit was last left (FKeyDegisti). Two-digit years,
// typed or read, take the century within 50 years of today.
//
// Keys: with the calendar open, "+", "-" and "T" move its date a day on, a day back or to today,
// Enter takes its date and Esc closes it; with it closed, Enter completes the typed date (SetTarih),
// "T" applies today, and "+" and "-" type nothing. Without DirectInput the date is only chosen from
// the calendar.
//
// TsDBDateEdit binds the date edit to a date or timestamp field of the current record (below).
#include <QString>

#include "platform/core/DateTime.h"
#include "platform/ui/DBMaskControl.h"
#include "platform/ui/TsComboEdit.h"

class QCalendarWidget;
class TsPopupCalendar;

class TsCustomDateEdit : public TsComboEdit {
    Q_OBJECT
    Q_PROPERTY(double Date READ Date WRITE SetDate)
    Q_PROPERTY(bool DefaultToday MEMBER DefaultToday)
    Q_PROPERTY(bool CheckOnExit MEMBER CheckOnExit)
    Q_PROPERTY(bool DirectInput MEMBER DirectInput)
    Q_PROPERTY(double MinDate READ MinDate WRITE SetMinDate)
    Q_PROPERTY(double MaxDate READ MaxDate WRITE SetMaxDate)

public:
    explicit TsCustomDateEdit(QWidget* parent = nullptr);
    ~TsCustomDateEdit() override;

    // The date typed, in whole days; when the text is no date: today with DefaultToday, else 0.
    platform::TDateTime Date() const;
    // An invalid date or 0 becomes today (DefaultToday) or 0; 0 blanks the edit.
    void SetDate(platform::TDateTime value);
    // Completes the typed day (and month) with today's month and year and applies the date; does
    // nothing when no day is typed (a day of "5 " counts as none) or no key was typed since the
    // edit was last left, and leaves an impossible date as typed. Never raises.
    void SetTarih();

    // Today's year and month, the completion of a date typed without them.
    quint16 GecerliYil() const;
    quint16 GecerliAy() const;

    platform::TDateTime MinDate() const { return FMinDate; }
    void SetMinDate(platform::TDateTime value);
    platform::TDateTime MaxDate() const { return FMaxDate; }
    void SetMaxDate(platform::TDateTime value);

    bool DroppedDown() const;
    void DropDown();
    // Closes the calendar; with accept its date is applied.
    void CloseUp(bool accept);
    // The calendar of the drop-down (created on first use).
    QCalendarWidget* Calendar();

    // The layout: "DD/MM/YYYY", "MM/DD/YYYY" or "YYYY/MM/DD", or the same with "YY".
    QString DateFormat() const { return FDateFormat; }
    // Re-reads the short date format of the format settings (after they changed).
    void UpdateFormat();
    static QString DateFormatFromSettings();
    // The day, month and year of a date text in the layout: each the digits of its positions,
    // blanks around them ignored; 0 when the positions hold no number. Strict: a day or month with a
    // blank after its digits holds no number.
    struct DateParts {
        int day = 0, month = 0, year = 0;
        int yearDigits = 0;  // digits typed for the year
    };
    static DateParts ReadParts(const QString& text, const QString& format, bool strict = false);
    // The text of a date in the layout (separators as "/").
    static QString FormatDate(platform::TDateTime value, const QString& format);

    bool DefaultToday = false;
    bool CheckOnExit = false;
    bool DirectInput = true;

protected:
    // Sets the date and selects the whole text.
    virtual void ApplyDate(platform::TDateTime value);
    void KeyPress(QChar& key) override;
    void CMExit() override;
    // The exit handling of the date edit without OnExit: with CheckOnExit a text that is no date keeps
    // the focus and raises "Invalid Date", a date beyond MinDate or MaxDate becomes that limit; then
    // the mask's own check.
    void DateEditExit();
    bool AcceptEdit(const QString& newText) const override;
    void ButtonClick() override;
    // The date the text holds (DefaultToday aside); false when it holds none.
    bool TryTextDate(platform::TDateTime& value) const;
    // No digit typed in any day, month or year position.
    bool TextBlank() const;

private:
    friend class TsPopupCalendar;
    friend class TsDBDateEdit;
    void PopupKey(QKeyEvent* event);
    platform::TDateTime Today() const;

    bool FKeyDegisti = false;
    QString FDateFormat;
    platform::TDateTime FMinDate = 0;
    platform::TDateTime FMaxDate = 0;
    TsPopupCalendar* popup_ = nullptr;
};

class TsDateEdit : public TsCustomDateEdit {
    Q_OBJECT
public:
    using TsCustomDateEdit::TsCustomDateEdit;
};

// The date edit bound to a date or timestamp field of the current record. It shows the field's day
// (a NULL field: the blank edit). A digit, Backspace, Ctrl+V, Ctrl+X, Delete, Shift+Insert, opening
// the calendar or applying a date ("T", Enter) starts editing the dataset; Esc shows the field's
// value again. Leaving the edit or posting the record writes the date and shows it whole: a blank
// edit stores NULL (DefaultToday: today), a text that is no date is refused with "Invalid Date" (the
// focus stays in the edit), and a timestamp keeps its time of day.
class TsDBDateEdit : public TDBMaskControl<TsCustomDateEdit> {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)

public:
    explicit TsDBDateEdit(QWidget* parent = nullptr);
    ~TsDBDateEdit() override;

protected:
    void ShowField(TField* field) override;
    void WriteField(TField* field) override;
    void ApplyDate(platform::TDateTime value) override;
    void KeyPress(QChar& key) override;
    void CMExit() override;
    void ButtonClick() override;
};
