/*
 * Binds a line edit to one field. ShowField reloads the text and read-only state from the field,
 * and WriteField hands the text back. The focus handlers swap between the field's edit text and
 * its display text, unless the link holds an unsaved change.
 */
#include "platform/ui/TsDBEdit.h"

#include <QKeyEvent>

#include "platform/db/DataSet.h"

TsDBEdit::TsDBEdit(QWidget* parent) : TDBControl<QLineEdit>(parent)
{
    // Whatever changes the text (keys, paste, cut) starts editing first; refused, the text goes back.
    connect(this, &QLineEdit::textEdited, this, [this] { link_.TextChanged(); });
    ShowField(nullptr);
}

void TsDBEdit::ShowField(TField* field)
{
    setReadOnly(!field || !link_.Link().CanModify());
    // A string field of size 20 limits typing to 20 characters; other types don't set the length
    // here.
    if (field && platform::db::IsStringType(field->DataType()) && field->Size() > 0)
        setMaxLength(field->Size());
    setText(field ? (hasFocus() ? field->Text() : field->DisplayText()) : QString());
}

void TsDBEdit::WriteField(TField* field) { field->SetText(text()); }

void TsDBEdit::keyPressEvent(QKeyEvent* event)
{
    // Esc is claimed only while the link holds a change; otherwise the line edit's own handling
    // gets it.
    if (event->key() == Qt::Key_Escape && link_.Link().Modified()) {
        link_.Reset();
        selectAll();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TsDBEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (Field() && !link_.Link().Modified())
        setText(Field()->Text());
}

void TsDBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The display text is put back only if the edit still lacks focus after Leave has run.
    link_.Leave([this] { selectAll(); });
    if (Field() && !link_.Link().Modified() && !hasFocus())
        setText(Field()->DisplayText());
}
