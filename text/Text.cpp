// Text helpers without state: tagged parts, Boolean texts, Turkish foldings, the
// identity-number check, names, mobile numbers and SMS texts.
#include "text/Text.h"

#include "platform/core/StringList.h"

namespace kv {

namespace {

const QString kCepTelHata = QStringLiteral("????????????");

bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

// Both loops stop once first passes last, so a text of only blanks and controls gives mid(size,
// 0), which is empty. For example, " \tab\r" gives first 2 and last 3, so the result is "ab".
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

// Only the first line equal to each tag counts. A missing closing tag, or one before the opening
// tag, gives an empty result, and so do adjacent tags (mid(a+1, 0)).
QString StringGetPart(const QString& text, const QString& tag)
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

QString BooleanToStr(bool value, const QString& trueText, const QString& falseText)
{
    return value ? trueText : falseText;
}

bool StrToBoolean(const QString& text, const QString& trueText, const QString& falseText, bool defaultValue)
{
    if (text == trueText)
        return true;
    if (text == falseText)
        return false;
    return defaultValue;
}

// An exact, case-sensitive match against any entry.
bool KvIn(const QString& text, const QStringList& list) { return list.contains(text, Qt::CaseSensitive); }

// Only a–z, the apostrophe and the twelve Turkish letters listed change. Any other character, such
// as 'é', comes back as it is.
QChar CharFUpEng(QChar c)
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

QString FUPEng(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        c = CharFUpEng(c);
    return result;
}

// Each unit is complemented within 16 bits: 'A' (0x0041) becomes 0xFFBE, and a second call
// restores 0x0041.
QString EnDeCrypt(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        c = QChar(static_cast<char16_t>(~c.unicode()));
    return result;
}

// With no blank, both parts are empty. For "Ali Veli Kaya", part 1 is "Ali Veli" and part 2 is
// "Kaya"; a trailing blank gives an empty surname.
QString AdSoyadAyir(const QString& adSoyad, quint16 part)
{
    const qsizetype blank = adSoyad.lastIndexOf(QLatin1Char(' '));
    if (blank < 0)
        return {};
    return part == 1 ? adSoyad.left(blank) : adSoyad.mid(blank + 1);
}

bool CheckTCNoA(const QString& tcNo)
{
    if (tcNo.size() != 11 || tcNo[0] == QLatin1Char('0'))
        return false;
    int d[11];
    for (int i = 0; i < 11; ++i) {
        if (!IsAsciiDigit(tcNo[i]))
            return false;
        d[i] = tcNo[i].unicode() - u'0';
    }
    // For 12345678950, odd is 1+3+5+7+9=25 and even is 2+4+6+8=20. 7×25−20=155 gives digit ten 5,
    // and the sum of the first ten digits, 50, gives digit eleven 0. A difference of −3 maps to 7.
    const int odd = d[0] + d[2] + d[4] + d[6] + d[8];
    const int even = d[1] + d[3] + d[5] + d[7];
    // The check digit is the remainder modulo 10, also when 7 x odd is less than even.
    if (d[9] != ((7 * odd - even) % 10 + 10) % 10)
        return false;
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += d[i];
    return d[10] == sum % 10;
}

// next only moves forward and skips filled entries, so entries kept when clear is false stay. An
// empty value fills nothing, so the next value lands in the same entry.
void SetStringArrayYuz(TStringArrayYuz& dizi, const QStringList& values, bool clear)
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

QString CepTelKontrol(const QString& phone)
{
    // Blank or control-only input is rejected before any digits are gathered.
    if (TrimControls(phone).isEmpty())
        return kCepTelHata;
    // Every non-digit, such as '+', blanks or dashes, is dropped wherever it stands.
    QString digits;
    for (QChar c : phone)
        if (IsAsciiDigit(c))
            digits.append(c);
    // A leading 5 means the trunk 0 was left off: "532 123 45 67" becomes "05321234567" and then
    // "90-532-1234567". "+90 532 123 45 67" gives 905321234567, which takes the 12-digit branch to
    // the same result.
    if (digits.size() > 5 && digits[0] == QLatin1Char('5'))
        digits.prepend(QLatin1Char('0'));
    if (digits.size() == 11 && digits.startsWith(QLatin1String("05")))
        return QStringLiteral("90-") + digits.mid(1, 3) + QLatin1Char('-') + digits.mid(4);
    if (digits.size() == 12 && digits.startsWith(QLatin1String("905")))
        return QStringLiteral("90-") + digits.mid(2, 3) + QLatin1Char('-') + digits.mid(5);
    return kCepTelHata;
}

// Removes every double quote, not only the ones around names.
QString GetOrigin(const QString& text)
{
    QString origin = text;
    return origin.remove(QLatin1Char('"'));
}

// Unlike FUPEng, case is kept ('ş' becomes 's') and characters outside the list stay unchanged.
QString CepTelHarfDuzelt(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        switch (c.unicode()) {
        case u'\t':
        case u'"':
        case u'\'':
        case u'<':
        case u'>':
            c = QLatin1Char(' ');
            break;
        case u'Ç':
            c = QLatin1Char('C');
            break;
        case u'ç':
            c = QLatin1Char('c');
            break;
        case u'Ğ':
            c = QLatin1Char('G');
            break;
        case u'ğ':
            c = QLatin1Char('g');
            break;
        case u'İ':
            c = QLatin1Char('I');
            break;
        case u'ı':
            c = QLatin1Char('i');
            break;
        case u'Ö':
            c = QLatin1Char('O');
            break;
        case u'ö':
            c = QLatin1Char('o');
            break;
        case u'Ş':
            c = QLatin1Char('S');
            break;
        case u'ş':
            c = QLatin1Char('s');
            break;
        case u'Ü':
            c = QLatin1Char('U');
            break;
        case u'ü':
            c = QLatin1Char('u');
            break;
        default:
            break;
        }
    }
    // Only the CR LF pair becomes a blank; a lone CR or LF stays.
    return result.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

}  // namespace kv
