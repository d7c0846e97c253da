#include "platform/core/CodePage.h"

#include <QStringDecoder>

#include <algorithm>

#include "platform/core/StringList.h"

namespace platform {

namespace {

// Windows-1254 bytes 0x80..0xFF; unassigned bytes map to U+FFFD.
const char16_t kCp1254High[128] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0xFFFD, 0xFFFD, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0,
    0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD,
    0x00CE, 0x00CF, 0x011E, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA,
    0x00DB, 0x00DC, 0x0130, 0x015E, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x011F, 0x00F1, 0x00F2, 0x00F3, 0x00F4,
    0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x0131, 0x015F, 0x00FF,
};

}  // namespace

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        int extra;
        unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            if (b == 0xE0)
                lo = 0xA0;
            if (b == 0xED)
                hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            if (b == 0xF0)
                lo = 0x90;
            if (b == 0xF4)
                hi = 0x8F;
        } else {
            return false;
        }
        if (end - p <= extra)
            return false;
        if (p[1] < lo || p[1] > hi)
            return false;
        for (int i = 2; i <= extra; ++i)
            if ((p[i] & 0xC0) != 0x80)
                return false;
        p += extra + 1;
    }
    return true;
}

TextEncoding DetectEncoding(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return TextEncoding::Utf8Bom;
    if (bytes.startsWith("\xFF\xFE"))
        return TextEncoding::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return TextEncoding::Utf16BE;
    return IsValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1254;
}

QString DecodeWindows1254(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text.append(b < 0x80 ? QChar(b) : QChar(kCp1254High[b - 0x80]));
    }
    return text;
}

namespace {

// UTF-8 to text, keeping a U+FEFF at the start (QString::fromUtf8 drops it, which would cut it off
// every line that begins with one).
QString Utf8(const char* bytes, qsizetype size) { return DecodeUtf8(QByteArrayView(bytes, size)); }
QString Utf8(const QByteArray& bytes) { return Utf8(bytes.constData(), bytes.size()); }

// UTF-16 after its mark to text, with U+FFFD for halves of surrogate pairs: such text could be
// written back in no narrow encoding. A U+FEFF after the mark is text.
QString Utf16(QStringDecoder::Encoding encoding, const QByteArray& bytes)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

// A line of bytes without a mark: UTF-8 when valid, else Windows-1254.
QString DecodeLine(const QByteArray& line) { return IsValidUtf8(line) ? Utf8(line) : DecodeWindows1254(line); }

// Calls f(start, end, breakEnd) for every line of the bytes from `from` on.
template <typename F>
void ForEachByteLine(const QByteArray& bytes, qsizetype from, F f)
{
    const qsizetype n = bytes.size();
    qsizetype start = from;
    while (start < n) {
        qsizetype end = start;
        while (end < n && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        const qsizetype next = end + ((end + 1 < n && bytes[end] == '\r' && bytes[end + 1] == '\n') ? 2 : 1);
        f(start, end, std::min(next, n));
        start = next;
    }
}

}  // namespace

void DecodeLines(const QByteArray& bytes, const std::function<void(TextLine&&)>& each, bool* bomSeen)
{
    const TextEncoding encoding = DetectEncoding(bytes);
    if (bomSeen)
        *bomSeen = encoding == TextEncoding::Utf8Bom;
    if (encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE) {
        for (const QString& line : SplitLines(DecodeText(bytes)))
            each({QByteArray(), line});
        return;
    }
    // A line that is not valid UTF-8 keeps its bytes: after a mark it reads as UTF-8 with
    // replacement characters, without one as Windows-1254.
    const bool marked = encoding == TextEncoding::Utf8Bom;
    ForEachByteLine(bytes, marked ? 3 : 0, [&](qsizetype start, qsizetype end, qsizetype) {
        const QByteArray line = QByteArray::fromRawData(bytes.constData() + start, end - start);
        if (IsValidUtf8(line))
            each({QByteArray(), Utf8(line)});
        else
            each({QByteArray(line.constData(), line.size()), marked ? Utf8(line) : DecodeWindows1254(line)});
    });
}

std::vector<TextLine> DecodeLines(const QByteArray& bytes, bool* bomSeen)
{
    std::vector<TextLine> lines;
    DecodeLines(
        bytes, [&lines](TextLine&& line) { lines.push_back(std::move(line)); }, bomSeen);
    return lines;
}

QString DecodeText(const QByteArray& bytes)
{
    switch (DetectEncoding(bytes)) {
    case TextEncoding::Utf8Bom: {
        // Line by line as DecodeLines reads it, so that a broken sequence never eats a line break.
        QString text;
        text.reserve(bytes.size());
        ForEachByteLine(bytes, 3, [&](qsizetype start, qsizetype end, qsizetype next) {
            text += Utf8(bytes.constData() + start, end - start);
            text += QLatin1String(bytes.constData() + end, next - end);
        });
        return text;
    }
    case TextEncoding::Utf16LE:
        return Utf16(QStringDecoder::Utf16LE, bytes.mid(2));
    case TextEncoding::Utf16BE:
        return Utf16(QStringDecoder::Utf16BE, bytes.mid(2));
    case TextEncoding::Utf8:
        return Utf8(bytes);
    case TextEncoding::Windows1254: {
        QString text;
        text.reserve(bytes.size());
        ForEachByteLine(bytes, 0, [&](qsizetype start, qsizetype end, qsizetype next) {
            text += DecodeLine(bytes.mid(start, end - start));
            text += QLatin1String(bytes.constData() + end, next - end);  // the line break as it was
        });
        return text;
    }
    }
    return {};
}

QByteArray EncodeAnsi(const QString& text) { return text.toUtf8(); }

QByteArray EncodeAnsiCut(const QString& text, int maxBytes)
{
    QByteArray bytes = EncodeAnsi(text);
    if (bytes.size() <= maxBytes)
        return bytes;
    qsizetype end = qMax(maxBytes, 0);
    // Back off over continuation bytes to the start of the character that does not fit whole.
    while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
        --end;
    bytes.truncate(end);
    return bytes;
}

QString DecodeUtf8(QByteArrayView bytes)
{
    // Most texts do not begin with the mark: those take the faster plain decoding.
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes);
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

}  // namespace platform
