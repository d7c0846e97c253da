// Usage paragraphs and class descriptions. (Texts arrive with the full element data.)
#include "app/Genel.h"

QString KullanimMetni(int) { return {}; }
QStringList SinifDetaySatirlari(const QString&) { return {}; }

#include "app/GrupFormU.h"

QString GrupBasligi(TGrupFormF::TGrup) { return {}; }
QStringList GrupSatirlari(TGrupFormF::TGrup) { return {}; }
