#include "platform/ui/InputDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

#include <algorithm>

namespace platform {

namespace {

class QtInputDialogs : public InputDialogs {
public:
    bool InputQuery(QWidget* parent, const QString& caption, const QString& prompt, QString& value) override
    {
        QInputDialog dialog(parent);
        dialog.setWindowTitle(caption);
        dialog.setLabelText(prompt);
        dialog.setTextValue(value);
        // Wide enough for the whole title beside the window icon and the title bar's buttons; the
        // window manager's title font may be larger than the dialog's.
        const QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
        const int title = std::max(QFontMetrics(titleFont).horizontalAdvance(caption),
                                   QFontMetrics(dialog.font()).horizontalAdvance(caption));
        // The dialog's layout sets its minimum size from its controls: the edit carries the width.
        if (auto* edit = dialog.findChild<QLineEdit*>())
            edit->setMinimumWidth(std::min(title * 6 / 5 + 140, 880));
        if (dialog.exec() != QDialog::Accepted)
            return false;
        value = dialog.textValue();
        return true;
    }
};

}  // namespace

InputDialogs& InputDialogs::Default()
{
    static QtInputDialogs dialogs;
    return dialogs;
}

QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue)
{
    QString value = defaultValue;
    if (!InputDialogs::Current().InputQuery(QApplication::activeWindow(), caption, prompt, value))
        return defaultValue;
    return value;
}

}  // namespace platform
