#pragma once
// For the tests of the service component and the program: a program folder of the test's own.
#include <QString>
#include <QTemporaryDir>

#include "general/KvGenelU.h"

namespace testsupport {

// Points the program folder at a fresh temporary folder for the guard's lifetime, then unsets it.
struct TemporaryProgramFolder {
    QTemporaryDir dir;
    TemporaryProgramFolder() { TKvGenelCmp::SetProgramDizini(dir.path()); }
    ~TemporaryProgramFolder() { TKvGenelCmp::SetProgramDizini(QString()); }
    TemporaryProgramFolder(const TemporaryProgramFolder&) = delete;
    TemporaryProgramFolder& operator=(const TemporaryProgramFolder&) = delete;
};

}  // namespace testsupport
