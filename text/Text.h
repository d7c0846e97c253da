#pragma once
// Text helpers of the service component that need no component: callable and testable on their own.
// TKvGenelCmp's methods of the same names forward to them.
#include <QChar>
#include <QString>
#include <QStringList>

namespace kv {

// Trims as the library does: blanks and control characters at both ends.
QString TrimControls(const QString& text);
// The lines between the lines "<[tag]>" and "</[tag]>" (whole lines, case ignored), joined with CR LF.
QString StringGetPart(const QString& text, const QString& tag);
QString BooleanToStr(bool value, const QString& trueText, const QString& falseText);
bool StrToBoolean(const QString& text, const QString& trueText, const QString& falseText, bool defaultValue);
bool KvIn(const QString& text, const QStringList& list);
// Folding to plain upper-case ASCII, length kept ("ş" -> "S", "i" -> "I"); an apostrophe becomes a blank.
QString FUPEng(const QString& text);
QChar CharFUpEng(QChar c);
// Bitwise complement of every UTF-16 unit; its own inverse.
QString EnDeCrypt(const QString& text);
// Split at the last blank: part 1 the first names, any other part the surname.
QString AdSoyadAyir(const QString& adSoyad, quint16 part);
// Turkish identity number: 11 ASCII digits, the first not 0, both check digits right.
bool CheckTCNoA(const QString& tcNo);
using TStringArrayYuz = QString[100];
// Stores each value in the first empty entry; values with no free entry are dropped.
void SetStringArrayYuz(TStringArrayYuz& dizi, const QStringList& values, bool clear);
// A Turkish mobile number as "90-5xx-xxxxxxx", or "????????????" when it is not one.
QString CepTelKontrol(const QString& phone);
// A field origin without its double quotes: "T"."ADI" -> T.ADI.
QString GetOrigin(const QString& text);
// Message text made safe for SMS: Turkish letters folded, quotes and tabs blanked, CR LF to a blank.
QString CepTelHarfDuzelt(const QString& text);

}  // namespace kv
