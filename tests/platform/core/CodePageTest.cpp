#include <gtest/gtest.h>

#include "platform/core/CodePage.h"

using platform::TextEncoding;

TEST(CodePage, DetectsMarksThenStrictUtf8ElseWindows1254)
{
    struct Case {
        QByteArray bytes;
        TextEncoding encoding;
    };
    const Case cases[] = {
        {"", TextEncoding::Utf8},
        {"plain", TextEncoding::Utf8},
        {"\xC5\x9F", TextEncoding::Utf8},                 // ş
        {"\xF0\x9F\x98\x80", TextEncoding::Utf8},         // an emoji, four bytes
        {"\xFE", TextEncoding::Windows1254},              // ş in Windows-1254
        {"\xC5", TextEncoding::Windows1254},              // cut-off sequence
        {"\xC0\xAF", TextEncoding::Windows1254},          // overlong "/"
        {"\xED\xA0\x80", TextEncoding::Windows1254},      // surrogate
        {"\xF4\x90\x80\x80", TextEncoding::Windows1254},  // above U+10FFFF
        {"\xEF\xBB\xBFx", TextEncoding::Utf8Bom},
        {"\xFF\xFEx", TextEncoding::Utf16LE},
        {"\xFE\xFFx", TextEncoding::Utf16BE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::DetectEncoding(c.bytes), c.encoding) << c.bytes.toHex().toStdString();
}

TEST(CodePage, DecodesTurkishLettersOfEveryEncoding)
{
    const QString letters = QStringLiteral("ÇĞİÖŞÜçğıöşü€");
    EXPECT_EQ(platform::DecodeText("\xC7\xD0\xDD\xD6\xDE\xDC\xE7\xF0\xFD\xF6\xFE\xFC\x80"), letters);
    EXPECT_EQ(platform::DecodeText(letters.toUtf8()), letters);
    EXPECT_EQ(platform::DecodeText("\xEF\xBB\xBF" + letters.toUtf8()), letters);
    QByteArray be("\xFE\xFF");
    for (QChar c : letters)
        be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    EXPECT_EQ(platform::DecodeText(be), letters);
    EXPECT_EQ(platform::EncodeAnsi(letters), letters.toUtf8());
}

TEST(CodePage, CutsAtWholeCharactersOnly)
{
    struct Case {
        QString text;
        int maxBytes;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"abc", 3, "abc"},
        {"abcd", 3, "abc"},
        {"abş", 3, "ab"},  // ş is two bytes: not cut in half
        {"abş", 4, "ab\xC5\x9F"},
        {"a€", 3, "a"},                                    // three-byte character
        {QString::fromUtf8("a\xF0\x9F\x98\x80"), 4, "a"},  // four bytes
        {"şşş", 5, "\xC5\x9F\xC5\x9F"},
        {"x", 0, ""},
    };
    for (const Case& c : cases) {
        const QByteArray cut = platform::EncodeAnsiCut(c.text, c.maxBytes);
        EXPECT_EQ(cut, c.bytes) << c.text.toStdString() << " " << c.maxBytes;
        EXPECT_TRUE(platform::IsValidUtf8(cut));
    }
}

// Without a mark, the rule holds line by line: one bad byte in a UTF-8 file spoils its own line
// only, and a file mixing Windows-1254 lines with UTF-8 lines reads right throughout.
TEST(CodePage, TextThatIsNotUtf8IsDecodedLineByLine)
{
    const QByteArray bytes =
        QStringLiteral("ğüş\r\n").toUtf8() + "bozuk \xFF\xC3\r" + "\xDE\xFE\n" + QStringLiteral("İ").toUtf8();
    EXPECT_EQ(platform::DecodeText(bytes), QStringLiteral("ğüş\r\nbozuk ÿÃ\rŞş\nİ"));
    const std::vector<platform::TextLine> lines = platform::DecodeLines(bytes + "\r\n");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].bytes, QByteArray("bozuk \xFF\xC3"));
    EXPECT_TRUE(lines[0].bytes.isNull());  // UTF-8: the text says it all
    EXPECT_EQ(lines[2].text, QStringLiteral("Şş"));
    EXPECT_EQ(lines[3].text, QStringLiteral("İ"));
}
