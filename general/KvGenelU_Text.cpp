// Text and number utilities that speak to the user: the debit/credit caption and the checked
// identity number. The rest lives in Text.cpp, Numbers.cpp and Crypt.cpp.
#include "general/ControlHelpers.h"
#include "general/KvGenelU.h"
#include "text/Numbers.h"

QString TKvGenelCmp::BorcAlacakHesapla(long double borc, long double alacak, int decimals, const QString& borcText,
                                       const QString& alacakText, const QString& sifirText) const
{
    const long double b = kv::SayiYuvarla(0, borc, decimals);
    const long double a = kv::SayiYuvarla(0, alacak, decimals);
    if (b > a)
        return borcText.isEmpty() ? _(QStringLiteral("Borç")) : borcText;
    if (b < a)
        return alacakText.isEmpty() ? _(QStringLiteral("Alacak")) : alacakText;
    return sifirText.isEmpty() ? _(QStringLiteral("Sıfır")) : sifirText;
}

void TKvGenelCmp::CheckTCNoB(const QString& tcNo, QWidget* control)
{
    if (kv::TrimControls(tcNo).isEmpty() || kv::CheckTCNoA(tcNo))
        return;
    kv::SetFocus(control);
    MesajBilgi(_(QStringLiteral("Girilen TC No geçerli değildir.^M(Bu kontrol internet üzerinde yapılmamıştır.)")),
               FMesajTipi, control);
}
