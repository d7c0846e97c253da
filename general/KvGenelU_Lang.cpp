// Translation entry points. (Minimal until the language table lands: texts come back unchanged.)
#include "general/KvGenelU.h"

QString TKvGenelCmp::_(const QString& text) const
{
    QString result = text;
    return result.replace(QStringLiteral("^M"), QStringLiteral("\n"));
}

void TKvGenelCmp::ControlDilYukle(QWidget*) {}
