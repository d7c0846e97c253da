/*
 * Decodes UTF-8 while keeping each byte that does not decode as a lone low surrogate, encodes such
 * text back byte for byte, and finds half surrogate pairs. DecodeUtf8Keeping tries the fast
 * decoder and falls back to DecodeSlowly only when a replacement character shows up;
 * EncodeUtf8Keeping writes runs of ordinary text as UTF-8 and each kept character as its byte.
 * HalfCharacterAt and CheckWholeCharacters refuse text that holds an unpaired surrogate.
 */
#include "platform/db/KeptBytes.h"

#include "platform/core/CodePage.h"
#include "platform/db/DbTypes.h"

namespace platform::db {

namespace {

// A kept byte is a low surrogate that no high one comes before.
bool IsKept(const QChar* p, qsizetype i)
{
    // A character in U+DC80..U+DCFF right after a high surrogate is the second half of a real
    // pair, not a kept byte.
    return KeptByte(p[i].unicode()) >= 0 && (i == 0 || !p[i - 1].isHighSurrogate());
}

QString DecodeSlowly(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    // cont is true for a continuation byte (10xxxxxx) inside the bytes; past the end it is false.
    auto cont = [&](qsizetype at) { return at < n && (p[at] & 0xC0) == 0x80; };
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = p[i];
        char32_t u = 0;
        int len = 0;
        if (b < 0x80) {
            u = b, len = 1;
        } else if (b >= 0xC2 && b <= 0xDF && cont(i + 1)) {
            u = char32_t(b & 0x1F) << 6 | (p[i + 1] & 0x3F), len = 2;
        } else if (b >= 0xE0 && b <= 0xEF && cont(i + 1) && cont(i + 2)) {
            u = char32_t(b & 0x0F) << 12 | char32_t(p[i + 1] & 0x3F) << 6 | (p[i + 2] & 0x3F);
            // Overlong forms below U+0800 and encoded surrogates U+D800..U+DFFF are refused, so no
            // surrogate in the result ever comes from the bytes' own decoding.
            len = u >= 0x800 && (u < 0xD800 || u > 0xDFFF) ? 3 : 0;
        } else if (b >= 0xF0 && b <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            u = char32_t(b & 0x07) << 18 | char32_t(p[i + 1] & 0x3F) << 12 | char32_t(p[i + 2] & 0x3F) << 6 |
                (p[i + 3] & 0x3F);
            // Four-byte forms must land in U+10000..U+10FFFF.
            len = u >= 0x10000 && u <= 0x10FFFF ? 4 : 0;
        }
        // Only the lead byte is kept; the bytes after it are read again as new sequences. E.g.
        // 0xE9 0x41 gives U+DCE9 and then 'A'.
        if (len == 0) {
            text.append(QChar(KeptByteChar(b)));
            ++i;
        } else {
            // Code points above U+FFFF become a surrogate pair in the QString.
            if (u >= 0x10000) {
                text.append(QChar(QChar::highSurrogate(u)));
                text.append(QChar(QChar::lowSurrogate(u)));
            } else {
                text.append(QChar(char16_t(u)));
            }
            i += len;
        }
    }
    return text;
}

}  // namespace

QString DecodeUtf8Keeping(QByteArrayView bytes)
{
    QString text = DecodeUtf8(bytes);
    // Valid UTF-8 decodes without a replacement character, unless it held one itself.
    if (!text.contains(QChar::ReplacementCharacter))
        return text;
    // Valid UTF-8 that holds its own U+FFFD also comes here and decodes to the same text, only
    // more slowly.
    return DecodeSlowly(bytes);
}

QByteArray EncodeUtf8Keeping(const QString& text)
{
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    qsizetype first = 0;
    // Text without any kept byte is encoded in one call.
    while (first < n && !IsKept(p, first))
        ++first;
    if (first == n)
        return text.toUtf8();
    QByteArray bytes;
    // Three bytes per UTF-16 unit is the most UTF-8 needs per unit.
    bytes.reserve(n * 3);
    qsizetype run = 0;
    for (qsizetype i = first; i < n; ++i) {
        if (IsKept(p, i)) {
            // The ordinary text since the last kept byte is written before the byte itself: "a",
            // U+DCE9, "b" becomes 0x61 0xE9 0x62.
            bytes += QStringView(p + run, i - run).toUtf8();
            bytes += char(KeptByte(p[i].unicode()));
            run = i + 1;
        }
    }
    bytes += QStringView(p + run, n - run).toUtf8();
    return bytes;
}

qsizetype HalfCharacterAt(QStringView text, bool keptBytes)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!c.isSurrogate())
            continue;
        // A complete pair is passed over as one character.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (!keptBytes || KeptByte(c.unicode()) < 0)
            return i;
    }
    return -1;
}

void CheckWholeCharacters(QStringView text, const QString& sql, bool keptBytes)
{
    const qsizetype at = HalfCharacterAt(text, keptBytes);
    if (at >= 0)
        throw EDatabaseError(QStringLiteral("The text holds half a character (U+%1) that cannot be written")
                                 .arg(QString::number(text[at].unicode(), 16).toUpper()),
                             sql);
}

}  // namespace platform::db
