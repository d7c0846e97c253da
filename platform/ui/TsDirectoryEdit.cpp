/*
 * Turns the button click into a folder dialog that starts at the current text. OnAfterDialog may
 * adjust the choice before the edit shows it.
 */
#include "platform/ui/TsDirectoryEdit.h"

#include "platform/ui/FileDialogs.h"

TsDirectoryEdit::TsDirectoryEdit(QWidget* parent) : TsComboEdit(parent) {}

void TsDirectoryEdit::ButtonClick()
{
    TsComboEdit::ButtonClick();
    QString folder = platform::FileDialogs::Current().SelectDirectory(window(), DialogText, Text());
    bool action = !folder.isEmpty();
    if (OnAfterDialog)
        OnAfterDialog(this, folder, action);
    if (action)
        SetText(folder);
}
