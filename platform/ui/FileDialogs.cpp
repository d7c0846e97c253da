/*
 * Supplies the Qt-backed FileDialogs that Default() returns. Choosing a folder goes straight to
 * QFileDialog's static helper. Choosing a save file builds a modal save dialog so that a default
 * suffix can be set.
 */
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
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& fileName,
                         const QString& defaultSuffix) override
    {
        QFileDialog dialog(parent, caption);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(defaultSuffix);
        dialog.selectFile(fileName);
        // An accepted dialog with no selected file is treated like a cancel.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }
};

}  // namespace

FileDialogs& FileDialogs::Default()
{
    // A function-local static: one instance per process, built on the first call.
    static QtFileDialogs dialogs;
    return dialogs;
}

}  // namespace platform
