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

    // Qt's dialogs.
    static FileDialogs& Default();
};

}  // namespace platform
