#pragma once
// The maker, as every window and service of the program names it: one name and one web address,
// on which the about window's links, the version service and the news page live as well.
#include <QString>

namespace Firma {

inline const QString Adi = QStringLiteral("Korvanta");
inline const QString TamAdi = QStringLiteral("Korvanta Yazılım");
inline const QString WebHost = QStringLiteral("www.korvanta.com.tr");
inline const QString WebAdresi = QStringLiteral("https://") + WebHost;

}  // namespace Firma
