#include "platform/ui/TJvDBCalcEdit.h"

#include <QKeyEvent>

#include "platform/db/DataSet.h"

TJvDBCalcEdit::TJvDBCalcEdit(QWidget* parent) : TDBControl<TJvCalcEdit>(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] { link_.TextChanged(); });
    ShowField(nullptr);
}

void TJvDBCalcEdit::WriteField(TField* field)
{
    ApplyText();  // the typed text, read and rounded as the edit does
    field->SetAsBCD(AsBCD());
}

void TJvDBCalcEdit::ShowField(TField* field)
{
    setReadOnly(!field || !link_.Link().CanModify());
    if (field && !field->IsNull()) {
        SetAsBCD(field->AsBCD());
    } else {
        SetAsBCD(platform::TBcd());
        SetEmpty(true);
        ShowValue();
    }
}

void TJvDBCalcEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && link_.Link().Modified()) {
        link_.Reset();
        event->accept();
        return;
    }
    TJvCalcEdit::keyPressEvent(event);
}

void TJvDBCalcEdit::focusOutEvent(QFocusEvent* event)
{
    // The typed text goes to the field first (the edit's own reading of it is part of that).
    QLineEdit::focusOutEvent(event);
    link_.Leave([this] { selectAll(); });
    if (!link_.Link().Modified())
        ShowValue();
}
