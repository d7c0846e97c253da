#pragma once
// TsDirectoryEdit: the skin pack's folder edit: its button asks for a folder (through the
// file-dialog seam, starting at the folder shown) and shows the choice. Without DirectInput the
// folder cannot be typed, only chosen.
#include <QString>

#include "platform/ui/TsComboEdit.h"

#include <functional>

class TsDirectoryEdit : public TsComboEdit {
    Q_OBJECT
    Q_PROPERTY(bool DirectInput READ DirectInput WRITE SetDirectInput)
    Q_PROPERTY(QString DialogText MEMBER DialogText)

public:
    explicit TsDirectoryEdit(QWidget* parent = nullptr);

    bool DirectInput() const { return !isReadOnly(); }
    void SetDirectInput(bool value) { setReadOnly(!value); }

    QString DialogText;
    // After the dialog: the folder and whether one was chosen (the handler may change the folder).
    std::function<void(QObject* sender, QString& folder, bool& action)> OnAfterDialog;

protected:
    void ButtonClick() override;
};
