// Amounts of money in words, as printed on cheques and invoices: Turkish (one run of words, every
// word through translation) and English.
#include "text/AmountInWords.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"

namespace kv {

namespace {

const char* const kTrBirler[10] = {"", "bir", "iki", "üç", "dört", "beş", "altı", "yedi", "sekiz", "dokuz"};
const char* const kTrOnlar[10] = {"", "on", "yirmi", "otuz", "kırk", "elli", "altmış", "yetmiş", "seksen", "doksan"};
const char* const kTrGruplar[6] = {"", "bin", "milyon", "milyar", "trilyon", "katrilyon"};

// Units run on into the teens, so units[n] for n from 10 to 19 reads "ten " to "nineteen ".
const char* const kEnUnits[20] = {"zero ",    "one ",     "two ",       "three ",    "four ",
                                  "five ",    "six ",     "seven ",     "eight ",    "nine ",
                                  "ten ",     "eleven ",  "twelve ",    "thirteen ", "fourteen ",
                                  "fifteen ", "sixteen ", "seventeen ", "eighteen ", "nineteen "};
const char* const kEnTens[8] = {"twenty ", "thirty ", "forty ", "fifty ", "sixty ", "seventy ", "eighty ", "ninety "};
const char* const kEnGroups[6] = {"hundred ", "thousand, ", "million, ", "billion, ", "trillion, ", "quadrillion, "};

// The largest amount each language can spell: 15 digits in Turkish (the number text keeps 15
// significant digits), 18 in English (groups up to quadrillion).
constexpr long double kTrLimit = 1e15L;
constexpr long double kEnLimit = 1e18L;
// The most sub-unit digits the Turkish words reach: three per group word, up to "katrilyon".
constexpr int kTrMaxDecimals = 3 * static_cast<int>(std::size(kTrGruplar));

QString Tr(const Ceviri& ceviri, const char* word)
{
    return *word ? Cevir(ceviri, QString::fromUtf8(word)) : QString();
}

// One group of up to three digits, units first.
QString TurkishGroup(const Ceviri& ceviri, const QString& reversed)
{
    QString result;
    for (qsizetype i = 0; i < reversed.size(); ++i) {
        const int digit = reversed[i].digitValue();
        if (i == 0)
            result = Tr(ceviri, kTrBirler[digit]) + result;
        else if (i == 1)
            result = Tr(ceviri, kTrOnlar[digit]) + result;
        else if (digit == 1)
            result = Tr(ceviri, "yüz") + result;
        else if (digit > 1)
            result = Tr(ceviri, kTrBirler[digit]) + Tr(ceviri, "yüz") + result;
    }
    return result;
}

// The words of a run of ASCII digits; every group's first letter that ever stood first is capital.
QString TurkishWords(const Ceviri& ceviri, const QString& digits)
{
    QString reversed = digits;
    std::reverse(reversed.begin(), reversed.end());
    QString result;
    for (int g = 0; !reversed.isEmpty(); ++g) {
        QString words = TurkishGroup(ceviri, reversed.left(3));
        reversed.remove(0, 3);
        if (g >= static_cast<int>(std::size(kTrGruplar)) && !words.isEmpty())
            throw platform::EConvertError(Cevir(ceviri, QStringLiteral("Tutar yazıya çevrilemez: %1")).arg(digits));
        if (g > 0 && !words.isEmpty())
            words = (g == 1 && words == Tr(ceviri, "bir")) ? Tr(ceviri, "bin") : words + Tr(ceviri, kTrGruplar[g]);
        result = words + result;
        if (!result.isEmpty() && result[0] >= QLatin1Char('a') && result[0] <= QLatin1Char('z'))
            result[0] = result[0].toUpper();
    }
    return result;
}

// One to three digits; empty for "000".
QString EnglishGroup(int value)
{
    QString result;
    const int hundreds = value / 100;
    const int rest = value % 100;
    if (hundreds > 0) {
        result += QLatin1String(kEnUnits[hundreds]) + QLatin1String(kEnGroups[0]);
        if (rest > 0)
            result += QLatin1String("and ");
    }
    if (rest >= 10 && rest < 20)
        return result + QLatin1String(kEnUnits[rest]);
    if (rest >= 20)
        result += QLatin1String(kEnTens[rest / 10 - 2]);
    if (rest % 10 > 0)
        result += QLatin1String(kEnUnits[rest % 10]);
    return result;
}

// An amount of 0 or more as its decimal text shows it (15 significant digits), split at the decimal
// separator: 22366305.11 held as a double reads "22366305" and "11", although its binary fraction
// is 0.1099999994. Amounts from 10^15 on keep their whole digits and no fraction; below 0.0001 the
// fraction is the fixed form's.
struct DecimalParts {
    unsigned long long whole = 0;
    QString fraction;  // no trailing zeros
};

DecimalParts PartsOf(long double magnitude)
{
    const QString text = platform::FloatToStr(static_cast<double>(magnitude));
    DecimalParts parts;
    if (text.contains(QLatin1Char('E'))) {
        parts.whole = static_cast<unsigned long long>(std::trunc(magnitude));
        if (magnitude < 1)
            parts.fraction = QString::number(static_cast<double>(magnitude), 'f', 18).mid(2);
    } else {
        const qsizetype sep = text.indexOf(platform::FormatSettings().DecimalSeparator);
        parts.whole = text.left(sep).toULongLong();  // left(-1) is the whole text
        if (sep >= 0)
            parts.fraction = text.mid(sep + 1);
    }
    while (parts.fraction.endsWith(QLatin1Char('0')))
        parts.fraction.chop(1);
    return parts;
}

}  // namespace

QString SayiyiYaziyaCevir(long double amount, int decimals, const QString& currency, const QString& subUnit,
                          const Ceviri& ceviri)
{
    if (!std::isfinite(amount) || amount < 0 || amount >= kTrLimit)
        throw platform::Exception(
            Cevir(ceviri, QStringLiteral("Tutar yazıya çevrilemez: %1")).arg(platform::FloatToStr(amount)));
    // Refused before any work: the digits of so many sub-units would be built only to fail.
    if (decimals > kTrMaxDecimals)
        throw platform::Exception(Cevir(ceviri, QStringLiteral("Ondalık hane sayısı yazıya çevrilemez: %1 (en çok %2)"))
                                      .arg(decimals)
                                      .arg(kTrMaxDecimals));

    const DecimalParts parts = PartsOf(amount);
    QString result = TurkishWords(ceviri, QString::number(parts.whole));
    if (!result.isEmpty())
        result += QStringLiteral(" . ") + currency + QLatin1Char(' ');

    // The sub-units are the fraction digits of the amount's text, cut (not rounded) to decimals.
    if (!parts.fraction.isEmpty() && decimals > 0) {
        QString digits = parts.fraction;
        digits.truncate(decimals);
        digits += QString(decimals - digits.size(), QLatin1Char('0'));
        const QString words = TurkishWords(ceviri, digits);
        if (!words.isEmpty())
            result += words + QStringLiteral(" . ") + subUnit + QLatin1Char(' ');
    }
    return result;
}

QString SayiyiYaziyaCevirEng(long double amount, int decimals, const QString& currency, const QString& subUnit)
{
    Q_UNUSED(decimals);
    const long double magnitude = std::fabs(amount);
    if (!std::isfinite(amount) || magnitude >= kEnLimit)
        return QStringLiteral("ERROR:");

    // Whole units and sub-units as the amount's decimal text shows them, as in Turkish.
    const DecimalParts parts = PartsOf(magnitude);
    const unsigned long long whole = parts.whole;
    QString fraction = parts.fraction;

    // Groups of three digits, units first; an empty group writes no group word.
    QString result;
    unsigned long long rest = whole;
    for (int g = 0; rest > 0; ++g, rest /= 1000) {
        const QString words = EnglishGroup(static_cast<int>(rest % 1000));
        if (!words.isEmpty())
            result = words + (g > 0 ? QLatin1String(kEnGroups[g]) : QLatin1String()) + result;
    }
    // The last group word keeps no comma before the currency ("one million dollars").
    if (result.endsWith(QLatin1String(", ")))
        result.remove(result.size() - 2, 1);

    const bool dollar = currency.toLower() == QLatin1String("dollar");
    if (!result.isEmpty()) {
        result += currency;
        if (dollar && whole > 1)
            result += QLatin1Char('s');
    }
    if (fraction.size() == 1)
        fraction += QLatin1Char('0');
    // Sub-units are read from the first two fraction digits; none of them writes no sub-unit.
    const int cents = fraction.left(2).toInt();
    if (cents > 0) {
        if (!result.isEmpty())
            result += QLatin1String(" and ");
        result += EnglishGroup(cents) + subUnit;
        if (dollar && cents > 1)
            result += QLatin1Char('s');
    }
    if (result.isEmpty()) {
        result = QLatin1String(kEnUnits[0]) + currency;
        if (dollar)
            result += QLatin1Char('s');
    }
    result += QLatin1Char('.');
    return amount < 0 ? QStringLiteral("minus ") + result : result;
}

}  // namespace kv
