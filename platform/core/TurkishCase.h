#pragma once
// Upper case by the Turkish rules, as the Windows program got it from the system's linguistic casing
// under a Turkish locale: "i" becomes "İ", "ı" becomes "I", every other character its simple (one to
// one) upper case, so the length is kept ("ß" stays). The service component's KvUpperCase and the
// grid's find dialog fold with it.
#include <QString>

namespace platform {

QString TurkishUpperCase(const QString& text);

}  // namespace platform
