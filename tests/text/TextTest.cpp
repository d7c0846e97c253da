// Text and number helpers: rounding, conversions, parts of texts, identity and phone numbers.
#include <gtest/gtest.h>

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QVariant>

#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/StringList.h"
#include "text/Crypt.h"
#include "text/Numbers.h"
#include "text/Text.h"

namespace {

// The cases show three modes: mode 0 rounds half away from zero (2.5 gives 3, -2.5 gives -3), mode
// 1 cuts toward zero (-2.99 gives -2.9), and mode 2 rounds toward plus infinity (-2.01 gives -2.0,
// -2.9 at 0 decimals gives -2). A negative decimals count rounds to tens or hundreds (15 at -1
// gives 20). An unknown mode such as 7 returns the number unchanged.
TEST(Text, SayiYuvarlaModes)
{
    struct Case {
        quint8 mode;
        long double number;
        long double decimals;
        double expected;
    };
    const Case cases[] = {
        {0, 2.5L, 0, 3},    {0, -2.5L, 0, -3},    {0, 2.49L, 0, 2},   {0, 1.2351L, 2, 1.24},
        {1, 2.99L, 1, 2.9}, {1, -2.99L, 1, -2.9}, {2, 2.01L, 1, 2.1}, {2, -2.01L, 1, -2.0},
        {2, 2.1L, 0, 3},    {2, -2.9L, 0, -2},    {0, 15, -1, 20},    {1, 1234, -2, 1200},
        {0, 0, 2, 0},       {1, 0, 2, 0},         {2, 0, 2, 0},       {7, 2.567L, 1, 2.567},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(static_cast<double>(kv::SayiYuvarla(c.mode, c.number, c.decimals)), c.expected, 1e-12)
            << int(c.mode) << " " << static_cast<double>(c.number) << " " << static_cast<double>(c.decimals);
}

// EXPECT_EQ rather than EXPECT_NEAR, so 1234.56 must yield exactly the double nearest 0.56. The
// sign follows the number (-3.25 gives -0.25), and 1e16 has no fraction left.
TEST(Text, KvFracKeepsSignAndHasNoBinaryNoise)
{
    struct Case {
        long double number;
        double expected;
    };
    const Case cases[] = {
        {1234.56L, 0.56}, {-3.25L, -0.25}, {7, 0}, {0, 0}, {0.1L, 0.1}, {-0.000001L, -0.000001}, {1e16L, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<double>(kv::KvFrac(c.number)), c.expected) << static_cast<double>(c.number);
}

TEST(Text, KvAbsAndKvMin)
{
    // The absolute value is rounded to the given decimals: 2.3451 gives 2.35 and 2.344 gives 2.34.
    EXPECT_NEAR(static_cast<double>(kv::KvABS(-2.3451L, 2)), 2.35, 1e-12);
    EXPECT_NEAR(static_cast<double>(kv::KvABS(2.344L, 2)), 2.34, 1e-12);

    struct Case {
        long double a, b;
        bool skipZero;
        double expected;
    };
    // With skipZero a zero operand is ignored, so (0, 5) gives 5 either way round. Without it,
    // zero is the minimum.
    const Case cases[] = {
        {0, 5, true, 5},  {5, 0, true, 5}, {0, 5, false, 0}, {3, 3, true, 3},
        {3, 3, false, 3}, {2, 7, true, 2}, {7, 2, false, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<double>(kv::KvMin(c.a, c.b, c.skipZero)), c.expected);
}

TEST(Text, BooleanAndListConversions)
{
    EXPECT_EQ(kv::BooleanToStr(true, "E", "H"), QStringLiteral("E"));
    EXPECT_EQ(kv::BooleanToStr(false, "E", "H"), QStringLiteral("H"));
    EXPECT_TRUE(kv::StrToBoolean("E", "E", "H", false));
    EXPECT_FALSE(kv::StrToBoolean("H", "E", "H", true));
    EXPECT_TRUE(kv::StrToBoolean("e", "E", "H", true));  // case counts: the default
    EXPECT_FALSE(kv::StrToBoolean("x", "E", "H", false));
    EXPECT_TRUE(kv::StrToBoolean("X", "X", "X", false));  // the true text is tested first
    // IntToBoolean returns the default when the value matches neither the true nor the false
    // value: 5 against 1 and 0 gives the default true.
    EXPECT_EQ(kv::BooleanToInt(true, 1, 2), 1);
    EXPECT_EQ(kv::BooleanToInt(false, 1, 2), 2);
    EXPECT_TRUE(kv::IntToBoolean(1, 1, 0, false));
    EXPECT_FALSE(kv::IntToBoolean(0, 1, 0, true));
    EXPECT_TRUE(kv::IntToBoolean(5, 1, 0, true));
    EXPECT_TRUE(kv::IntToBoolean(5, 5, 5, false));

    // KvIn matches case-sensitively ("JPG" is not found), and an empty list never matches.
    EXPECT_TRUE(kv::KvIn("jpg", {"bmp", "jpg"}));
    EXPECT_FALSE(kv::KvIn("JPG", {"bmp", "jpg"}));
    EXPECT_FALSE(kv::KvIn("", {}));
}

TEST(Text, VarToFloat)
{
    struct Case {
        QVariant value;
        double expected;
    };
    // A null variant and unparsable or empty text give the default -1. Under the default settings
    // "1,5" reads with a comma decimal. A date converts to a day count in which 1900-01-01 is 2.
    const Case cases[] = {
        {QVariant(), -1},       {QVariant(true), 1},   {QVariant(2.5), 2.5}, {QVariant(7), 7},
        {QVariant("1,5"), 1.5}, {QVariant("abc"), -1}, {QVariant(""), -1},   {QVariant(QDate(1900, 1, 1)), 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<double>(kv::VarToFloat(c.value, -1)), c.expected) << c.value.toString().toStdString();

    // Only the two separators change; with the guard holding these settings, "1.5" reads as one
    // and a half.
    platform::TFormatSettings point;
    point.DecimalSeparator = QLatin1Char('.');
    point.ThousandSeparator = QLatin1Char(',');
    platform::ScopedFormatSettings guard(point);
    EXPECT_EQ(static_cast<double>(kv::VarToFloat(QVariant("1.5"), -1)), 1.5);
}

TEST(Text, VarToInteger)
{
    struct Case {
        QVariant value;
        int expected;
    };
    // The default 9 is used only for a null variant. Text is trimmed before parsing. Doubles round
    // half to even: 2.5 gives 2, 3.5 gives 4, and -2.7 gives -3.
    const Case cases[] = {
        {QVariant(), 9},    {QVariant(42), 42},   {QVariant("42"), 42}, {QVariant(" 42 "), 42}, {QVariant(2.5), 2},
        {QVariant(3.5), 4}, {QVariant(-2.7), -3}, {QVariant("2,5"), 2}, {QVariant(true), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kv::VarToInteger(c.value, 9), c.expected) << c.value.toString().toStdString();
    // Text that does not parse, and a double beyond int range, throw instead of falling back to
    // the default.
    EXPECT_THROW(kv::VarToInteger(QVariant("abc"), 9), platform::Exception);
    EXPECT_THROW(kv::VarToInteger(QVariant(""), 9), platform::Exception);
    EXPECT_THROW(kv::VarToInteger(QVariant(1e12), 9), platform::Exception);
}

TEST(Text, NumaraUret)
{
    // The number is zero-padded on the left to the width. A width that is too small, zero or
    // negative leaves the digits as they are. A fraction keeps its comma, which counts toward the
    // width ("001,5" is five characters).
    EXPECT_EQ(kv::NumaraUret(42, 5), QStringLiteral("00042"));
    EXPECT_EQ(kv::NumaraUret(123456, 3), QStringLiteral("123456"));
    EXPECT_EQ(kv::NumaraUret(42, 2), QStringLiteral("42"));
    EXPECT_EQ(kv::NumaraUret(42, 0), QStringLiteral("42"));
    EXPECT_EQ(kv::NumaraUret(42, -3), QStringLiteral("42"));
    EXPECT_EQ(kv::NumaraUret(1.5L, 5), QStringLiteral("001,5"));
}

TEST(Text, SListCustomSortExtendedComparesNumbers)
{
    // Items compare as numbers parsed with a decimal comma, so "9" and "9,0" are equal. An item
    // that is not a number throws.
    const platform::TStringList list(QStringList{"10", "9", "9,0", "-1,5", "abc"});
    EXPECT_EQ(kv::SListCustomSortExtended(list, 0, 1), 1);  // 10 > 9, though "10" < "9" as text
    EXPECT_EQ(kv::SListCustomSortExtended(list, 1, 0), -1);
    EXPECT_EQ(kv::SListCustomSortExtended(list, 1, 2), 0);
    EXPECT_EQ(kv::SListCustomSortExtended(list, 3, 1), -1);
    EXPECT_THROW(kv::SListCustomSortExtended(list, 0, 4), platform::Exception);
}

TEST(Text, FoldingToPlainUpperCase)
{
    // Letters are upper-cased and Turkish ones folded to plain ASCII; an apostrophe becomes a
    // space.
    EXPECT_EQ(kv::FUPEng(QStringLiteral("şişli'")), QStringLiteral("SISLI "));
    EXPECT_EQ(kv::FUPEng(QStringLiteral("ÇçĞğİıÖöŞşÜü az")), QStringLiteral("CCGGIIOOSSUU AZ"));
    EXPECT_EQ(kv::FUPEng(QStringLiteral("é ß 1-2")), QStringLiteral("é ß 1-2"));  // other letters stay
    // The apostrophe is replaced, not dropped and not left as a zero character, so the length
    // stays 10.
    EXPECT_FALSE(kv::FUPEng(QStringLiteral("d'Artagnan")).contains(QChar(0)));
    EXPECT_EQ(kv::FUPEng(QStringLiteral("d'Artagnan")).size(), 10);
}

TEST(Text, EnDeCryptIsItsOwnInverse)
{
    // Each UTF-16 unit is bitwise complemented, as the check on the first character shows. The
    // length is kept, and applying the function twice restores the text.
    const QString text = QStringLiteral("Şifre 123 ığü\n");
    const QString scrambled = kv::EnDeCrypt(text);
    EXPECT_EQ(scrambled.size(), text.size());
    EXPECT_EQ(scrambled[0].unicode(), static_cast<char16_t>(~u'Ş'));
    EXPECT_EQ(kv::EnDeCrypt(scrambled), text);
}

TEST(Text, StringGetPart)
{
    // Tags match without regard to case. The part is the lines strictly between the tag lines,
    // joined with CRLF even where the source used a bare LF. The later cases show that a missing
    // opening tag takes the text from the start, that a missing closing tag gives nothing, and
    // that an opening tag with a leading space is not recognised as a tag.
    const QString text = QStringLiteral("önce\r\n<[RESIM]>\r\nbir\niki\r\n</[resim]>\r\nsonra");
    EXPECT_EQ(kv::StringGetPart(text, "Resim"), QStringLiteral("bir\r\niki"));
    EXPECT_EQ(kv::StringGetPart(QStringLiteral("<[A]>\r</[A]>"), "A"), QString());
    EXPECT_EQ(kv::StringGetPart(QStringLiteral("</[A]>\r\nx\r\n<[A]>"), "A"), QString());  // wrong order
    EXPECT_EQ(kv::StringGetPart(QStringLiteral("x\r\ny\r\n</[A]>"), "A"), QStringLiteral("x\r\ny"));
    EXPECT_EQ(kv::StringGetPart(QStringLiteral("<[A]>\r\nx"), "A"), QString());
    EXPECT_EQ(kv::StringGetPart(QStringLiteral(" <[A]>\r\nx\r\n</[A]>"), "A"), QStringLiteral(" <[A]>\r\nx"));
}

TEST(Text, AdSoyadAyir)
{
    // Mode 1 gives everything before the last space; modes 2 and 0 give what follows it. With no
    // space there is neither part, and a trailing space makes the last part empty.
    EXPECT_EQ(kv::AdSoyadAyir("Ali Veli Yılmaz", 1), QStringLiteral("Ali Veli"));
    EXPECT_EQ(kv::AdSoyadAyir("Ali Veli Yılmaz", 2), QStringLiteral("Yılmaz"));
    EXPECT_EQ(kv::AdSoyadAyir("Ali Veli Yılmaz", 0), QStringLiteral("Yılmaz"));
    EXPECT_EQ(kv::AdSoyadAyir("Ali", 1), QString());
    EXPECT_EQ(kv::AdSoyadAyir("Ali", 2), QString());
    EXPECT_EQ(kv::AdSoyadAyir("Ali ", 1), QStringLiteral("Ali"));  // no trimming
    EXPECT_EQ(kv::AdSoyadAyir("Ali ", 2), QString());
}

TEST(Text, CheckTCNoA)
{
    struct Case {
        const char* number;
        bool valid;
    };
    // Worked for 10000000146: the odd-place digits of the first nine sum to 2 and the even-place
    // ones to 0, so 7×2−0=14 gives tenth digit 4. The first ten digits sum to 6, giving eleventh
    // digit 6. For 19090909018, 7×1−36=−29 gives tenth digit 1, and the first ten sum to 38,
    // giving eleventh digit 8.
    const Case cases[] = {
        {"10000000146", true},
        {"10000000145", false},   // last check digit
        {"10000000156", false},   // tenth check digit
        {"1000000014", false},    // 10 characters
        {"100000001460", false},  // 12 characters
        {"1000000014A", false},   // a letter
        {"00000000000", false},   // first digit 0 (all-zero passes both sums)
        {"01000000146", false},
        {"1000000014 ", false},
        {"+1000000014", false},
        {"19090909018", true},   // 7 x odd - even is negative: its remainder is taken as 1, not -9
        {"19090909096", false},  // nor 9
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kv::CheckTCNoA(QString::fromUtf8(c.number)), c.valid) << c.number;
    // Non-ASCII digits (Arabic-Indic) are not digits here.
    EXPECT_FALSE(kv::CheckTCNoA(QString::fromUtf8("١٠٠٠٠٠٠٠١٤٦")));
}

TEST(Text, SetStringArrayYuz)
{
    // With false, new items fill empty slots in order, and an item that finds no slot is dropped
    // ("c" here). With true, every slot is cleared first and the items start at index 0.
    kv::TStringArrayYuz dizi;
    for (int i = 0; i < 98; ++i)
        dizi[i] = QStringLiteral("x");
    kv::SetStringArrayYuz(dizi, {"a", "b", "c"}, false);
    EXPECT_EQ(dizi[98], QStringLiteral("a"));
    EXPECT_EQ(dizi[99], QStringLiteral("b"));
    EXPECT_EQ(dizi[97], QStringLiteral("x"));

    dizi[5].clear();
    kv::SetStringArrayYuz(dizi, {"y", "z"}, false);  // the free slot first, then nothing is free
    EXPECT_EQ(dizi[5], QStringLiteral("y"));

    kv::SetStringArrayYuz(dizi, {"p", "q"}, true);
    EXPECT_EQ(dizi[0], QStringLiteral("p"));
    EXPECT_EQ(dizi[1], QStringLiteral("q"));
    for (int i = 2; i < 100; ++i)
        EXPECT_TRUE(dizi[i].isEmpty()) << i;
}

TEST(Text, CepTelKontrol)
{
    struct Case {
        const char* phone;
        const char* expected;
    };
    // Non-digits are dropped before the count is checked. Ten digits, eleven beginning 05, or
    // twelve beginning 905 are written as 90-xxx-xxxxxxx. Anything else yields twelve question
    // marks.
    const Case cases[] = {
        {"5321234567", "90-532-1234567"},
        {"0532 123 45 67", "90-532-1234567"},
        {"+90 (532) 123-45-67", "90-532-1234567"},
        {"905321234567", "90-532-1234567"},
        {"0 532 abc 1234567", "90-532-1234567"},
        {"06321234567", "????????????"},   // 11 digits not beginning 05
        {"903321234567", "????????????"},  // 12 digits not beginning 905
        {"532123456", "????????????"},
        {"9053212345678", "????????????"},
        {"   ", "????????????"},
        {"\t\r\n", "????????????"},
        {"", "????????????"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kv::CepTelKontrol(QString::fromUtf8(c.phone)), QString::fromUtf8(c.expected)) << c.phone;
}

TEST(Text, CepTelHarfDuzelt)
{
    // Turkish letters fold to ASCII with their case kept. Tab, quotes and angle brackets become
    // spaces. A CRLF pair becomes one space, while a lone LF or CR stays.
    EXPECT_EQ(kv::CepTelHarfDuzelt(""), QString());
    EXPECT_EQ(kv::CepTelHarfDuzelt(QStringLiteral("ÇçĞğİıÖöŞşÜü")), QStringLiteral("CcGgIiOoSsUu"));
    EXPECT_EQ(kv::CepTelHarfDuzelt(QStringLiteral("a\t\"b'<c>")), QStringLiteral("a  b  c "));
    EXPECT_EQ(kv::CepTelHarfDuzelt(QStringLiteral("bir\r\niki\nüç\rdört")), QStringLiteral("bir iki\nuc\rdort"));
}

TEST(Text, GenerateRandomStringIsAFreshHexToken)
{
    // Each token must be 32 upper-case hex characters, and 50 calls must give 50 distinct tokens.
    const QRegularExpression hex(QStringLiteral("^[0-9A-F]{32}$"));
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        const QString token = kv::GenerateRandomString();
        EXPECT_TRUE(hex.match(token).hasMatch()) << token.toStdString();
        seen.insert(token);
    }
    EXPECT_EQ(seen.size(), 50);
}

}  // namespace
