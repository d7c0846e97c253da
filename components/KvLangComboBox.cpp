/*
 * Items and FieldList are matched by index, so the field is read or chosen by position and never
 * by the translated caption.
 */
#include "components/KvLangComboBox.h"

TKvLangComboBox::TKvLangComboBox(QWidget* parent) : QComboBox(parent) {}

TKvLangComboBox::~TKvLangComboBox() = default;

QString TKvLangComboBox::SelectedField() const
{
    const int index = currentIndex();
    return index >= 0 && index < FFieldList.Count() ? FFieldList[index] : QString();
}

int TKvLangComboBox::FieldIndex(const QString& fieldName) const
{
    for (int i = 0; i < FFieldList.Count(); ++i)
        if (FFieldList[i] == fieldName)
            return i;
    return -1;
}

void TKvLangComboBox::SelectField(const QString& fieldName)
{
    const int index = FieldIndex(fieldName);
    // FieldIndex gives -1 when the name is absent, and an index past the items (FieldList longer
    // than the list) also clears the selection.
    setCurrentIndex(index < count() ? index : -1);
}

void TKvLangComboBox::showPopup()
{
    if (OnDropDown)
        OnDropDown(this);
    QComboBox::showPopup();
}

QString TKvLangComboBox::GetTanim() const
{
    return QStringLiteral(
        "Başlıkları dile göre çevrilen, her başlığın alan adını FieldList "
        "içinde aynı sırada tutan açılır liste.");
}
