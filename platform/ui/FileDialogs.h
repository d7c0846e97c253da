#pragma once
// The file-dialog seam: choosing files and folders asks the user, so it goes through
// FileDialogs::Current(); tests install a double that answers instead of a person.
#include <QString>

#include "platform/core/Seam.h"

class QWidget;

namespace platform {

class FileDialogs : public Seam<FileDialogs> {
public:
    virtual ~FileDialogs() = default;
    // The folder the user chose, starting at startFolder; empty when the dialog was cancelled.
    virtual QString SelectDirectory(QWidget* parent, const QString& caption, const QString& startFolder) = 0;
    // The file the user chose to save to, suggesting fileName; a name typed without an extension gets
    // defaultSuffix (no dot). Empty when the dialog was cancelled. A double that does not answer
    // this cancels.
    virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& fileName,
                                 const QString& defaultSuffix)
    {
        Q_UNUSED(parent)
        Q_UNUSED(caption)
        Q_UNUSED(fileName)
        Q_UNUSED(defaultSuffix)
        return {};
    }

    // Qt's dialogs.
    static FileDialogs& Default();
};

}  // namespace platform
