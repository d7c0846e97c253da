// TKvGenelCmp: the text and number utilities that speak to the user, in the component's language
// and through its messages.
#include "general/KvGenelU.h"
#include "general/Messages.h"
#include "text/Numbers.h"

QString TKvGenelCmp::BorcAlacakHesapla(long double borc, long double alacak, int decimals, const QString& borcText,
                                       const QString& alacakText, const QString& sifirText) const
{
    return kv::BorcAlacakHesapla(borc, alacak, decimals, borcText, alacakText, sifirText, Ceviri());
}

void TKvGenelCmp::CheckTCNoB(const QString& tcNo, QWidget* control)
{
    kv::CheckTCNoB(
        tcNo, control, [this, control](const QString& text) { MesajBilgi(text, FMesajTipi, control); }, Ceviri());
}
