/*
 * Binds the time edit to a date-time field: ShowField loads the field's time (NULL shows blank),
 * editing keys start editing, WriteField completes the text and stores the time on the field's own
 * day, and CMExit completes the text before leaving.
 */
#include "components/KvDBEdit.h"

#include <algorithm>

#include "platform/db/DataSet.h"

TKvDBTimeEdit::TKvDBTimeEdit(QWidget* parent) : TDBMaskControl<TKvTimeEdit>(parent) { ShowField(nullptr); }

TKvDBTimeEdit::~TKvDBTimeEdit() = default;

void TKvDBTimeEdit::ShowField(TField* field)
{
    ShowValue([&] { SetTime(field && !field->IsNull() ? field->AsDateTime() : NoTime); });
}

void TKvDBTimeEdit::WriteField(TField* field)
{
    ValidateEdit();
    // Written as leaving would leave it (an Enter in the grid writes before the edit is left).
    NormaliseText();
    const QString text = Text();
    // Text with no digit at all, such as blank hour and minutes, counts as no time and clears the
    // field.
    const bool typed =
        std::any_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    const platform::TDateTime time = typed ? Time() : NoTime;
    if (time == NoTime)
        field->Clear();
    else
        field->SetAsDateTime(platform::ComposeDateTime(field->AsDateTime(), time));
}

void TKvDBTimeEdit::KeyPress(QChar& key)
{
    const char16_t c = key.unicode();
    // Codes 8, 22 and 24 are Backspace, Ctrl+V and Ctrl+X.
    if (c == 8 || c == 22 || c == 24 || (c >= '0' && c <= '9'))
        StartEditing();
    TKvTimeEdit::KeyPress(key);
}

void TKvDBTimeEdit::CMExit()
{
    TimeEditExit();
    // DoExit runs only when Leave returns true.
    if (link_.Leave([this] { selectAll(); }))
        DoExit();
}
