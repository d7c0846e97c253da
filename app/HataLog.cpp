// (Minimal until the error log lands.)
#include "app/HataLog.h"

void THataLog::Ac(const QString&) {}
void THataLog::Yaz(const QString&) {}
void THataLog::ExceptionYaz(const QString&, const QStringList&) {}
