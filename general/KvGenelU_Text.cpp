// Text and number utilities: rounding, Boolean and variant conversions, Turkish foldings, the
// identity-number check, mobile numbers and SMS texts, tagged parts of a text.
#include <openssl/rand.h>

#include <cmath>

#include "general/KvGenelU.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "platform/core/SysUtils.h"

namespace {

const QString kCepTelHata = QStringLiteral("????????????");

bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Trim as the library does: blanks and control characters at both ends.
QString TrimControls(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size() - 1;
    while (first <= last && text[first].unicode() <= 32)
        ++first;
    while (last >= first && text[last].unicode() <= 32)
        --last;
    return text.mid(first, last - first + 1);
}

// Variant values that a database NULL or an empty cell gives.
bool IsNullVariant(const QVariant& value) { return !value.isValid() || value.isNull(); }

bool IsTextVariant(const QVariant& value)
{
    const int id = value.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
}

[[noreturn]] void VariantConvertError(const QVariant& value, const char* target)
{
    throw platform::EConvertError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                                      .arg(QString::fromLatin1(value.typeName()), QLatin1String(target)));
}

}  // namespace

QString TKvGenelCmp::BorcAlacakHesapla(long double borc, long double alacak, int decimals, const QString& borcText,
                                       const QString& alacakText, const QString& sifirText) const
{
    const long double b = SayiYuvarla(0, borc, decimals);
    const long double a = SayiYuvarla(0, alacak, decimals);
    if (b > a)
        return borcText.isEmpty() ? _(QStringLiteral("Borç")) : borcText;
    if (b < a)
        return alacakText.isEmpty() ? _(QStringLiteral("Alacak")) : alacakText;
    return sifirText.isEmpty() ? _(QStringLiteral("Sıfır")) : sifirText;
}

QString TKvGenelCmp::StringGetPart(const QString& text, const QString& tag) const
{
    const QStringList lines = platform::SplitLines(text);
    const QString open = QStringLiteral("<[") + tag + QStringLiteral("]>");
    const QString close = QStringLiteral("</[") + tag + QStringLiteral("]>");
    qsizetype a = -1;
    qsizetype b = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (a < 0 && lines[i].compare(open, Qt::CaseInsensitive) == 0)
            a = i;
        if (b < 0 && lines[i].compare(close, Qt::CaseInsensitive) == 0)
            b = i;
    }
    if (a >= b)
        return {};
    return lines.mid(a + 1, b - a - 1).join(QStringLiteral("\r\n"));
}

long double TKvGenelCmp::SayiYuvarla(quint8 mode, long double number, long double decimals) const
{
    if (number == 0)
        return 0;
    const long double d = std::pow(10.0L, decimals);
    const long double b = number * d;
    const long double whole = std::trunc(b);
    const long double frac = b - whole;
    switch (mode) {
    case 0:
        return (whole + std::trunc(frac * 2)) / d;
    case 1:
        return whole / d;
    case 2:
        return (whole + (frac > 0 ? 1 : 0)) / d;
    default:
        return number;
    }
}

long double TKvGenelCmp::KvFrac(long double number) const
{
    if (!std::isfinite(number))
        return 0;
    // The 15-digit text is what the user sees; taking the fraction from it avoids binary noise
    // (the fraction of 1234.56 is 0.56, not 0.5599999999999).
    const QByteArray text = QByteArray::number(static_cast<double>(std::fabs(number)), 'g', 15);
    const long double sign = number < 0 ? -1 : 1;
    const qsizetype e = text.indexOf('e');
    if (e >= 0) {
        // Below 1 the whole number is fraction; from 1e15 on the text holds no fraction digits.
        return text.mid(e + 1).toInt() < 0 ? sign * text.toDouble() : 0;
    }
    const qsizetype dot = text.indexOf('.');
    if (dot < 0)
        return 0;
    return sign * ("0" + text.mid(dot)).toDouble();
}

long double TKvGenelCmp::KvABS(long double number, int decimals) const
{
    return std::fabs(SayiYuvarla(0, number, decimals));
}

long double TKvGenelCmp::KvMin(long double a, long double b, bool sifirAtla) const
{
    if (sifirAtla && (a == 0 || b == 0))
        return a > b ? a : b;
    return a < b ? a : b;
}

QString TKvGenelCmp::BooleanToStr(bool value, const QString& trueText, const QString& falseText) const
{
    return value ? trueText : falseText;
}

bool TKvGenelCmp::StrToBoolean(const QString& text, const QString& trueText, const QString& falseText,
                               bool defaultValue) const
{
    if (text == trueText)
        return true;
    if (text == falseText)
        return false;
    return defaultValue;
}

int TKvGenelCmp::BooleanToInt(bool value, int trueValue, int falseValue) const
{
    return value ? trueValue : falseValue;
}

bool TKvGenelCmp::IntToBoolean(int value, int trueValue, int falseValue, bool defaultValue) const
{
    if (value == trueValue)
        return true;
    if (value == falseValue)
        return false;
    return defaultValue;
}

bool TKvGenelCmp::KvIn(const QString& text, const QStringList& list) const
{
    return list.contains(text, Qt::CaseSensitive);
}

long double TKvGenelCmp::VarToFloat(const QVariant& value, long double defaultValue) const
{
    if (IsNullVariant(value))
        return defaultValue;
    try {
        if (IsTextVariant(value))
            return platform::StrToFloat(value.toString());
        if (value.metaType().id() == QMetaType::QDateTime)
            return platform::QDateTimeToDateTime(value.toDateTime());
        if (value.metaType().id() == QMetaType::QDate)
            return platform::QDateToDateTime(value.toDate());
        bool ok = false;
        const double result = value.toDouble(&ok);
        return ok ? result : defaultValue;
    } catch (const std::exception&) {
        return defaultValue;
    }
}

int TKvGenelCmp::VarToInteger(const QVariant& value, int defaultValue) const
{
    if (IsNullVariant(value))
        return defaultValue;
    double number = 0;
    bool ok = false;
    if (IsTextVariant(value)) {
        const QString text = value.toString().trimmed();
        const int asInt = text.toInt(&ok);
        if (ok)
            return asInt;
        if (!platform::TryStrToFloat(text, number))
            VariantConvertError(value, "Integer");
    } else {
        number = value.toDouble(&ok);
        if (!ok)
            VariantConvertError(value, "Integer");
    }
    // Variant conversion rounds halves to even, as the platform's does.
    const double rounded = std::nearbyint(number);
    if (!std::isfinite(rounded) || rounded < INT_MIN || rounded > INT_MAX)
        VariantConvertError(value, "Integer");
    return static_cast<int>(rounded);
}

QString TKvGenelCmp::NumaraUret(long double number, int length) const
{
    const QString text = platform::FloatToStr(number);
    if (length <= 0 || text.size() >= length)
        return text;
    return QString(length - text.size(), QLatin1Char('0')) + text;
}

int TKvGenelCmp::SListCustomSortExtended(const platform::TStringList& list, int index1, int index2) const
{
    const long double a = platform::StrToFloat(list[index1]);
    const long double b = platform::StrToFloat(list[index2]);
    if (a < b)
        return -1;
    return a > b ? 1 : 0;
}

QChar TKvGenelCmp::CharFUpEng(QChar c) const
{
    const char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z')
        return QChar(u - (u'a' - u'A'));
    switch (u) {
    case u'\'':
        // A blank keeps the length and, unlike a NUL, never cuts the text short downstream.
        return QLatin1Char(' ');
    case u'Ç':
    case u'ç':
        return QLatin1Char('C');
    case u'Ğ':
    case u'ğ':
        return QLatin1Char('G');
    case u'İ':
    case u'ı':
        return QLatin1Char('I');
    case u'Ö':
    case u'ö':
        return QLatin1Char('O');
    case u'Ş':
    case u'ş':
        return QLatin1Char('S');
    case u'Ü':
    case u'ü':
        return QLatin1Char('U');
    default:
        return c;
    }
}

QString TKvGenelCmp::FUPEng(const QString& text) const
{
    QString result = text;
    for (QChar& c : result)
        c = CharFUpEng(c);
    return result;
}

QString TKvGenelCmp::EnDeCrypt(const QString& text) const
{
    QString result = text;
    for (QChar& c : result)
        c = QChar(static_cast<char16_t>(~c.unicode()));
    return result;
}

QString TKvGenelCmp::KvUpperCase(const QString& text) const
{
    // Simple (one to one) case mapping, so that "ß" stays and the length is kept, with the
    // Turkish dotted capital for "i"; "ı" maps to "I" on its own. Lone surrogates stay as they are.
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t cp = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const char32_t upper = cp == U'i' ? U'\u0130' : QChar::toUpper(cp);
        if (QChar::requiresSurrogates(upper)) {
            result.append(QChar(QChar::highSurrogate(upper)));
            result.append(QChar(QChar::lowSurrogate(upper)));
        } else {
            result.append(QChar(static_cast<char16_t>(upper)));
        }
    }
    return result;
}

QString TKvGenelCmp::AdSoyadAyir(const QString& adSoyad, quint16 part) const
{
    const qsizetype blank = adSoyad.lastIndexOf(QLatin1Char(' '));
    if (blank < 0)
        return {};
    return part == 1 ? adSoyad.left(blank) : adSoyad.mid(blank + 1);
}

bool TKvGenelCmp::CheckTCNoA(const QString& tcNo) const
{
    if (tcNo.size() != 11 || tcNo[0] == QLatin1Char('0'))
        return false;
    int d[11];
    for (int i = 0; i < 11; ++i) {
        if (!IsAsciiDigit(tcNo[i]))
            return false;
        d[i] = tcNo[i].unicode() - u'0';
    }
    const int odd = d[0] + d[2] + d[4] + d[6] + d[8];
    const int even = d[1] + d[3] + d[5] + d[7];
    // The remainder keeps the sign of the difference: a negative one matches no digit.
    if (d[9] != (7 * odd - even) % 10)
        return false;
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += d[i];
    return d[10] == sum % 10;
}

void TKvGenelCmp::CheckTCNoB(const QString& tcNo, QWidget* control)
{
    if (TrimControls(tcNo).isEmpty() || CheckTCNoA(tcNo))
        return;
    SetFocus(control);
    MesajBilgi(_(QStringLiteral("Girilen TC No geçerli değildir.^M(Bu kontrol internet üzerinde yapılmamıştır.)")),
               FMesajTipi, control);
}

void TKvGenelCmp::SetStringArrayYuz(TStringArrayYuz& dizi, const QStringList& values, bool clear) const
{
    if (clear)
        for (QString& entry : dizi)
            entry.clear();
    int next = 0;
    for (const QString& value : values) {
        while (next < 100 && !dizi[next].isEmpty())
            ++next;
        if (next == 100)
            return;
        dizi[next] = value;
    }
}

QString TKvGenelCmp::CepTelKontrol(const QString& phone) const
{
    if (TrimControls(phone).isEmpty())
        return kCepTelHata;
    QString digits;
    for (QChar c : phone)
        if (IsAsciiDigit(c))
            digits.append(c);
    if (digits.size() > 5 && digits[0] == QLatin1Char('5'))
        digits.prepend(QLatin1Char('0'));
    if (digits.size() == 11 && digits.startsWith(QLatin1String("05")))
        return QStringLiteral("90-") + digits.mid(1, 3) + QLatin1Char('-') + digits.mid(4);
    if (digits.size() == 12 && digits.startsWith(QLatin1String("905")))
        return QStringLiteral("90-") + digits.mid(2, 3) + QLatin1Char('-') + digits.mid(5);
    return kCepTelHata;
}

QString TKvGenelCmp::CepTelHarfDuzelt(const QString& text) const
{
    QString result = text;
    for (QChar& c : result) {
        switch (c.unicode()) {
        case u'\t': case u'"': case u'\'': case u'<': case u'>': c = QLatin1Char(' '); break;
        case u'Ç': c = QLatin1Char('C'); break;
        case u'ç': c = QLatin1Char('c'); break;
        case u'Ğ': c = QLatin1Char('G'); break;
        case u'ğ': c = QLatin1Char('g'); break;
        case u'İ': c = QLatin1Char('I'); break;
        case u'ı': c = QLatin1Char('i'); break;
        case u'Ö': c = QLatin1Char('O'); break;
        case u'ö': c = QLatin1Char('o'); break;
        case u'Ş': c = QLatin1Char('S'); break;
        case u'ş': c = QLatin1Char('s'); break;
        case u'Ü': c = QLatin1Char('U'); break;
        case u'ü': c = QLatin1Char('u'); break;
        default: break;
        }
    }
    return result.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

QString TKvGenelCmp::GenerateRandomString() const
{
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw platform::Exception(QStringLiteral("The random source failed"));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes).toHex().toUpper());
}
