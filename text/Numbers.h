#pragma once
// Number helpers of the service component that need no component; amounts are extended precision.
// TKvGenelCmp's methods of the same names forward to them.
#include <QString>
#include <QVariant>

#include "text/Ceviri.h"

namespace platform {
class TStringList;
}

namespace kv {

// Mode 0 half away from zero, 1 toward zero, 2 toward positive infinity; another mode leaves the
// number as it is. Negative decimals round to tens, hundreds and so on.
long double SayiYuvarla(quint8 mode, long double number, long double decimals);
// The fractional part as the number's 15-digit text shows it (no binary noise), with its sign.
long double KvFrac(long double number);
long double KvABS(long double number, int decimals);
// With sifirAtla and a zero among them the other (larger) value wins.
long double KvMin(long double a, long double b, bool sifirAtla);
int BooleanToInt(bool value, int trueValue, int falseValue);
bool IntToBoolean(int value, int trueValue, int falseValue, bool defaultValue);
// Null or unconvertible values give the default.
long double VarToFloat(const QVariant& value, long double defaultValue);
// Null gives the default; an unconvertible value raises platform::EConvertError.
int VarToInteger(const QVariant& value, int defaultValue);
// The number's text left-padded with "0" up to length characters.
QString NumaraUret(long double number, int length);
// Which side of an account the rounded amounts leave: the debit text when the debit is larger, the
// credit text when the credit is, else the zero text; an empty text stands for the translated
// "Borç", "Alacak" or "Sıfır".
QString BorcAlacakHesapla(long double borc, long double alacak, int decimals, const QString& borcText,
                          const QString& alacakText, const QString& sifirText, const Ceviri& ceviri);
// Numeric comparison of two lines of a list (-1, 0, 1); a non-number raises the conversion error.
int SListCustomSortExtended(const platform::TStringList& list, int index1, int index2);

}  // namespace kv
