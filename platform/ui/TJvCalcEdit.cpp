/*
 * A number edit that keeps an exact TBcd value rounded to decimalPlaces_. ShowValue shows the
 * plain EditText while focused and the patterned DisplayText otherwise. Typed text is only read
 * back on leaving or through ApplyText, which parses it with TextValue, stores it through SetAsBCD
 * (which fires OnChange) and then calls ValueTyped. empty_ marks a NULL value and blanks both
 * texts until a value is set.
 */
#include "platform/ui/TJvCalcEdit.h"

#include <QKeyEvent>

#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"

using platform::TBcd;

TJvCalcEdit::TJvCalcEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value_ = TBcd(0, decimalPlaces_);
    ShowValue();
}

void TJvCalcEdit::SetValue(double value) { SetAsBCD(TBcd::FromDouble(value, decimalPlaces_)); }

void TJvCalcEdit::SetAsBCD(const TBcd& value)
{
    const TBcd rounded = value.Rescaled(decimalPlaces_);
    empty_ = false;
    // Same value at the same scale: OnChange does not fire, but empty_ is cleared and the text
    // redrawn, so a blank edit shows the value again.
    if (rounded == value_ && rounded.Scale() == value_.Scale()) {
        ShowValue();
        return;
    }
    value_ = rounded;
    ShowValue();
    if (OnChange)
        OnChange(this);
}

void TJvCalcEdit::SetDecimalPlaces(int places)
{
    // Changing the number of places rescales the value without firing OnChange.
    places = qBound(0, places, TBcd::MaxScale);
    if (places == decimalPlaces_)
        return;
    decimalPlaces_ = places;
    value_ = value_.Rescaled(places);
    ShowValue();
}

void TJvCalcEdit::SetDisplayFormat(const QString& format)
{
    displayFormat_ = format;
    ShowValue();
}

void TJvCalcEdit::SetDecimalPlacesAlwaysShown(bool on)
{
    alwaysShown_ = on;
    ShowValue();
}

QString TJvCalcEdit::DisplayText() const
{
    if (empty_)
        return QString();
    QString format = displayFormat_;
    if (format.isEmpty())
        format = QStringLiteral(",0.") + QString(decimalPlaces_, QLatin1Char('#'));
    if (alwaysShown_) {
        // The first section's decimals become DecimalPlaces zeros.
        QString first = format.section(QLatin1Char(';'), 0, 0);
        const qsizetype point = first.indexOf(QLatin1Char('.'));
        if (point >= 0) {
            qsizetype end = point + 1;
            // The whole run of 0 and # after the point is replaced: ",0.#" with 3 places becomes
            // ",0.000", and with 0 places the point goes too, giving ",0".
            while (end < first.size() && (first.at(end) == QLatin1Char('0') || first.at(end) == QLatin1Char('#')))
                ++end;
            first.replace(
                point, end - point,
                decimalPlaces_ > 0 ? QStringLiteral(".") + QString(decimalPlaces_, QLatin1Char('0')) : QString());
        } else if (decimalPlaces_ > 0) {
            first += QStringLiteral(".") + QString(decimalPlaces_, QLatin1Char('0'));
        }
        const qsizetype semicolon = format.indexOf(QLatin1Char(';'));
        format = semicolon < 0 ? first : first + format.mid(semicolon);
    }
    return platform::FormatFloat(format, value_);
}

QString TJvCalcEdit::EditText() const
{
    if (empty_)
        return QString();
    // The display pattern is not used while editing: 2 places give "0.##", or ",0.##" with
    // FormatOnEditing, and "0.00" when the decimals are always shown.
    const QString fraction = QString(decimalPlaces_, alwaysShown_ ? QLatin1Char('0') : QLatin1Char('#'));
    const QString format = (FormatOnEditing ? QStringLiteral(",0") : QStringLiteral("0")) +
                           (decimalPlaces_ > 0 ? QStringLiteral(".") + fraction : QString());
    return platform::FormatFloat(format, value_);
}

void TJvCalcEdit::ShowValue() { setText(hasFocus() ? EditText() : DisplayText()); }

TBcd TJvCalcEdit::TextValue() const
{
    const QChar separator = platform::FormatSettings().DecimalSeparator;
    const QChar thousands = platform::FormatSettings().ThousandSeparator;
    const auto invalid = [this] {
        return platform::EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text()));
    };
    QString typed = text().trimmed();
    // Grouping marks stand before the decimals only: "1,234.56" pasted under Turkish settings is
    // no number, rather than 1,23.
    const qsizetype decimals = typed.indexOf(separator);
    // E.g. with "," as the decimal separator and "." for grouping, "1.234,5" passes this check,
    // loses its dot and is read as 1234.50 at 2 places.
    if (decimals >= 0 && typed.indexOf(thousands, decimals) >= 0)
        throw invalid();
    typed.remove(thousands);
    TBcd value;
    // A cleared text or a lone minus counts as zero, not as an empty value.
    if (typed.isEmpty() || typed == QLatin1String("-"))
        value = TBcd(0, decimalPlaces_);
    else if (!TBcd::TryParse(typed, value, separator))
        throw invalid();
    return value.Rescaled(decimalPlaces_);
}

void TJvCalcEdit::ApplyText()
{
    const TBcd value = TextValue();
    const TBcd before = value_;
    const bool wasEmpty = empty_;
    SetAsBCD(value);
    // ValueTyped also runs when the edit was empty, so typing into a NULL edit reports even a
    // value equal to the old one. A parse error has already thrown before anything changed.
    if (value_ != before || wasEmpty)
        ValueTyped();
}

void TJvCalcEdit::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Only single printable characters typed without Ctrl are filtered; editing keys and pastes
    // reach the line edit unchecked, which is why TextValue checks the text again.
    if (text.size() == 1 && text.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
        const QChar c = text.at(0);
        const QChar separator = platform::FormatSettings().DecimalSeparator;
        // The key replaces the selection: a sign or separator inside it does not count.
        QString rest = this->text();
        int at = cursorPosition();
        if (hasSelectedText()) {
            at = selectionStart();
            rest.remove(at, selectedText().size());
        }
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (decimalPlaces_ == 0 || rest.contains(separator)) {
                event->accept();
                return;
            }
            // Either key is sent on carrying the locale's separator, so the text holds the
            // separator that TextValue parses.
            QKeyEvent typed(event->type(), event->key(), event->modifiers(), QString(separator));
            QLineEdit::keyPressEvent(&typed);
            return;
        }
        // A minus is allowed only at the start, and only when no leading minus remains outside the
        // selection.
        const bool minus = c == QLatin1Char('-') && at == 0 && !rest.startsWith(QLatin1Char('-'));
        if (!c.isDigit() && !minus) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TJvCalcEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Plain digits for editing, all selected so that the first key replaces them.
    setText(EditText());
    selectAll();
}

void TJvCalcEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // An unreadable text is dropped: the exception is swallowed and the held value is shown again.
    try {
        ApplyText();
    } catch (const platform::Exception&) {
        ShowValue();
    }
    setText(DisplayText());
}
