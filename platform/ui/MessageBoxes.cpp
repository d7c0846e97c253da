/*
 * Shows the application's modal message boxes with Qt, speaking the Windows flag and answer codes.
 * Show reads three fields of the flags: the low four bits pick the button set, the next four the
 * icon, and bits 8 and 9 the default button. It then maps the pressed Qt button back to its ID*
 * answer. MessageBoxes::Default holds one shared instance, and ApplicationMessageBox asks whatever
 * MessageBoxes::Current() returns, so an installed double answers in its place.
 */
#include "platform/ui/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

// Turkish label for each standard button that Show can add; any other button gets an empty text.
// The Yes and No labels carry '&' before their first letter.
QString ButtonText(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return QStringLiteral("Tamam");
    case QMessageBox::Cancel:
        return QStringLiteral("İptal");
    case QMessageBox::Abort:
        return QStringLiteral("Durdur");
    case QMessageBox::Retry:
        return QStringLiteral("Yeniden Dene");
    case QMessageBox::Ignore:
        return QStringLiteral("Yoksay");
    case QMessageBox::Yes:
        return QStringLiteral("&Evet");
    case QMessageBox::No:
        return QStringLiteral("&Hayır");
    default:
        return {};
    }
}

class QtMessageBoxes : public MessageBoxes {
public:
    // Builds the box on the active window, adds the buttons in list order, runs it modally and
    // translates the result.
    int Show(const QString& text, const QString& caption, unsigned flags) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(caption);
        // Messages carry database and file texts: "<I>" or "&lt;" there is text, not markup.
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        // The icon field alone decides the icon. For example, MB_YESNO | MB_ICONQUESTION is 0x24,
        // 0x24 & 0xF0 is 0x20, so the box shows the Question icon. An unknown icon value leaves
        // the box without an icon.
        switch (flags & 0xF0) {
        case MB_ICONERROR:
            box.setIcon(QMessageBox::Critical);
            break;
        case MB_ICONQUESTION:
            box.setIcon(QMessageBox::Question);
            break;
        case MB_ICONWARNING:
            box.setIcon(QMessageBox::Warning);
            break;
        case MB_ICONINFORMATION:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
        }
        // Pairs each Qt button with the code returned when it is pressed. The list order is both
        // the order the buttons are added in and the index the default-button field counts in.
        struct Button {
            QMessageBox::StandardButton button;
            int answer;
        };
        QList<Button> buttons;
        // The button field keeps the Windows numbering; any value above MB_RETRYCANCEL falls back
        // to a lone OK.
        switch (flags & 0x0F) {
        case MB_OKCANCEL:
            buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
            break;
        case MB_ABORTRETRYIGNORE:
            buttons = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
            break;
        case MB_YESNOCANCEL:
            buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
            break;
        case MB_YESNO:
            buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
            break;
        case MB_RETRYCANCEL:
            buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
            break;
        default:
            buttons = {{QMessageBox::Ok, IDOK}};
            break;
        }
        // The buttons speak the program's language, as a Turkish Windows labels them; an underlined
        // letter answers the box, alone or with Alt.
        for (const Button& b : buttons)
            box.addButton(b.button)->setText(ButtonText(b.button));
        // MB_DEFBUTTON2 is 0x100, and (0x100 >> 8) & 0x3 is 1, which selects the second button.
        // MB_DEFBUTTON3 on a Yes/No box gives 2, which is past the list, so Qt keeps its own
        // default.
        const int defaultIndex = (flags >> 8) & 0x3;
        if (defaultIndex < buttons.size())
            box.setDefaultButton(buttons[defaultIndex].button);
        // Buttons added as standard buttons make exec return that button's value, which is matched
        // against the list.
        const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
        for (const Button& b : buttons)
            if (b.button == pressed)
                return b.answer;
        // Closing the box with Esc or the close box answers like Cancel where there is one.
        return buttons.size() > 1 ? IDCANCEL : IDOK;
    }
};

}  // namespace

// Built on first use and kept until the program ends; every caller shares this one instance.
MessageBoxes& MessageBoxes::Default()
{
    static QtMessageBoxes boxes;
    return boxes;
}

int ApplicationMessageBox(const QString& text, const QString& caption, unsigned flags)
{
    return MessageBoxes::Current().Show(text, caption, flags);
}

}  // namespace platform
