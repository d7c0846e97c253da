/*
 * Shows one field of the current record as a tri-state check box and writes the box back into it.
 * ShowField maps the field's value to a state and WriteField maps the state back. nextCheckState
 * turns a user click into one whole change: begin, set, mark changed, leave.
 */
#include "platform/ui/TsDBCheckBox.h"

#include "platform/db/DataSet.h"

namespace {
// Compares against each ";"-separated entry, ignoring case. An empty list still splits into one
// empty entry, so an empty text matches it.
bool InList(const QString& text, const QString& list)
{
    for (const QString& value : list.split(QLatin1Char(';')))
        if (value.compare(text, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
}  // namespace

TsDBCheckBox::TsDBCheckBox(QWidget* parent) : TDBControl<QCheckBox>(parent)
{
    // Tristate lets the partial state stand for NULL or an unlisted text; with no field the box
    // starts partial.
    setTristate(true);
    ShowField(nullptr);
}

void TsDBCheckBox::SetValueChecked(const QString& values)
{
    valueChecked_ = values;
    ShowField(Field());
}

void TsDBCheckBox::SetValueUnchecked(const QString& values)
{
    valueUnchecked_ = values;
    ShowField(Field());
}

void TsDBCheckBox::ShowField(TField* field)
{
    // ValueChecked is tried first: with ValueChecked "Y;1" and ValueUnchecked "N;1", the text "1"
    // shows checked.
    Qt::CheckState state = Qt::PartiallyChecked;
    if (field && !field->IsNull()) {
        if (field->DataType() == ftBoolean)
            state = field->AsBoolean() ? Qt::Checked : Qt::Unchecked;
        else if (InList(field->Text(), valueChecked_))
            state = Qt::Checked;
        else if (InList(field->Text(), valueUnchecked_))
            state = Qt::Unchecked;
    }
    setCheckState(state);
}

void TsDBCheckBox::WriteField(TField* field)
{
    const bool checked = checkState() == Qt::Checked;
    if (field->DataType() == ftBoolean)
        field->SetAsBoolean(checked);
    else
        field->SetText((checked ? valueChecked_ : valueUnchecked_).section(QLatin1Char(';'), 0, 0));
}

void TsDBCheckBox::nextCheckState()
{
    // A click toggles between checked and unchecked (from the third state to checked), once the
    // dataset is editing; the field gets the value at once, as a click is a whole change.
    if (!link_.BeginChange())
        return;
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    link_.Changed();
    link_.Leave();
}

void TsDBCheckBox::focusOutEvent(QFocusEvent* event)
{
    QCheckBox::focusOutEvent(event);
    link_.Leave();
}
