#include "platform/ui/FileDialogs.h"

#include <QFileDialog>

namespace platform {

namespace {

class QtFileDialogs : public FileDialogs {
public:
    QString SelectDirectory(QWidget* parent, const QString& caption, const QString& startFolder) override
    {
        return QFileDialog::getExistingDirectory(parent, caption, startFolder);
    }
};

}  // namespace

FileDialogs& FileDialogs::Default()
{
    static QtFileDialogs dialogs;
    return dialogs;
}

}  // namespace platform
