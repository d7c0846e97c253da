// Operating-system helpers.
#include <QSysInfo>

#include "general/KvGenelU.h"

QString TKvGenelCmp::GetMachine() const { return QSysInfo::machineHostName(); }
