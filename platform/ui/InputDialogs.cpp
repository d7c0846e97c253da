#include "platform/ui/InputDialogs.h"

#include <QApplication>
#include <QInputDialog>

namespace platform {

namespace {

class QtInputDialogs : public InputDialogs {
public:
    bool InputQuery(QWidget* parent, const QString& caption, const QString& prompt, QString& value) override
    {
        bool ok = false;
        const QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, value, &ok);
        if (ok)
            value = text;
        return ok;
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
