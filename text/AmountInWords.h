#pragma once
// Amounts of money in words, without the service component. TKvGenelCmp's methods of the same names
// forward to them, translating the Turkish words through the component.
#include <QString>

#include "text/Ceviri.h"

namespace kv {

// Turkish words of an amount from 0 to 999,999,999,999,999 ("Yüz . TL Beş . Kr "), each word through
// the translation; 0 gives the empty text; a negative or larger amount, or more than 18 decimals (the
// digits the group words reach), raises platform::Exception.
QString SayiyiYaziyaCevir(long double amount, int decimals, const QString& currency, const QString& subUnit,
                          const Ceviri& ceviri = {});
// English words ("one hundred and ten dollars and five cents."); amounts of 10^18 and more give "ERROR:".
QString SayiyiYaziyaCevirEng(long double amount, int decimals, const QString& currency, const QString& subUnit);

}  // namespace kv
