#pragma once
// The message-box seam. Everything that asks the user goes through MessageBoxes::Current(), so that
// tests can answer instead of a person. Flags and answers keep the Windows values callers combine.
#include <QString>

#include "platform/core/Seam.h"

class QWidget;

namespace platform {

enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONHAND = 0x10,
    MB_ICONERROR = 0x10,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_ICONASTERISK = 0x40,
    MB_DEFBUTTON1 = 0x000,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
};

enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

class MessageBoxes : public Seam<MessageBoxes> {
public:
    virtual ~MessageBoxes() = default;
    // Shows a modal box and returns the answer code (IDOK, IDCANCEL, IDYES, ...).
    virtual int Show(const QString& text, const QString& caption, unsigned flags) = 0;

    // Qt's modal message boxes.
    static MessageBoxes& Default();
};

// The application's message box (Application.MessageBox): text, caption, MB_* flags.
int ApplicationMessageBox(const QString& text, const QString& caption, unsigned flags);

}  // namespace platform
