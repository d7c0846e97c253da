// Usage paragraphs and class descriptions. (Texts arrive with the full element data.)
#include "app/Genel.h"

void KullanimAlaniYaz1(QObject*) {}
void KullanimAlaniYaz2(QObject*) {}
void SinifDetayYaz() {}
