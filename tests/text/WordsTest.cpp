// Amounts in words, Turkish and English, under a comma and a point as decimal separator.
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "text/AmountInWords.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Only the two separators are set; every other field keeps its TFormatSettings default.
platform::TFormatSettings Separators(char decimal, char thousand)
{
    platform::TFormatSettings settings;
    settings.DecimalSeparator = QLatin1Char(decimal);
    settings.ThousandSeparator = QLatin1Char(thousand);
    return settings;
}

// Every case runs under the Turkish settings (decimal comma) and the English ones (decimal point).
class Words : public ::testing::TestWithParam<char> {
protected:
    // The guard is a member, so its settings cover the whole test body. The parameter ',' selects
    // comma decimals with point thousands, and '.' the reverse.
    Words() : guard_(GetParam() == ',' ? Separators(',', '.') : Separators('.', ',')) {}
    platform::ScopedFormatSettings guard_;
};

TEST_P(Words, Turkish)
{
    struct Case {
        long double amount;
        int decimals;
        const char* expected;
    };
    // A lone thousand reads "Bin", not "Birbin", and the words run together. A group's first
    // letter is capitalised only if it is a to z: 'i' becomes 'I', while "üç" stays lower-case.
    // Sub-units are the fraction text cut to decimals and zero-padded: 5.005 cut to "00" writes
    // none, and 0.5 at 3 decimals becomes "500", read as Beşyüz.
    const Case cases[] = {
        {1000, 2, "Bin . TL "},
        {2000, 2, "Ikibin . TL "},
        {1000000, 2, "Birmilyon . TL "},
        {100, 2, "Yüz . TL "},
        {200, 2, "Ikiyüz . TL "},
        {3, 2, "üç . TL "},  // only a to z are capitalised
        {1001, 2, "BinBir . TL "},
        {1234567, 2, "BirmilyonIkiyüzotuzdörtbinBeşyüzaltmışyedi . TL "},
        {0.25L, 2, "Yirmibeş . Kr "},
        {0.5L, 2, "Elli . Kr "},
        {0.129L, 2, "Oniki . Kr "},  // cut, not rounded
        {5.05L, 2, "Beş . TL Beş . Kr "},
        {5.005L, 2, "Beş . TL "},
        {1234.56L, 0, "BinIkiyüzotuzdört . TL "},
        {0.5L, 3, "Beşyüz . Kr "},
        {0.000015L, 6, "Onbeş . Kr "},  // the number text takes the exponent form here
        {0.000015L, 2, ""},
        {0, 2, ""},
        {999999999999999.0L, 0,
         "DokuzyüzdoksandokuztrilyonDokuzyüzdoksandokuzmilyarDokuzyüzdoksandokuzmilyon"
         "DokuzyüzdoksandokuzbinDokuzyüzdoksandokuz . TL "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kv::SayiyiYaziyaCevir(c.amount, c.decimals, "TL", "Kr"), QString::fromUtf8(c.expected))
            << static_cast<double>(c.amount);
}

TEST_P(Words, TurkishRefusesWhatItCannotSpell)
{
    // Negative amounts, 10^15 and above, and NaN throw, as does any decimals count above 18.
    EXPECT_THROW(kv::SayiyiYaziyaCevir(-1, 2, "TL", "Kr"), platform::Exception);
    EXPECT_THROW(kv::SayiyiYaziyaCevir(-0.5L, 2, "TL", "Kr"), platform::Exception);
    EXPECT_THROW(kv::SayiyiYaziyaCevir(1e15L, 2, "TL", "Kr"), platform::Exception);
    EXPECT_THROW(kv::SayiyiYaziyaCevir(std::numeric_limits<long double>::quiet_NaN(), 2, "TL", "Kr"),
                 platform::Exception);
    // More sub-unit digits than the group words reach.
    EXPECT_THROW(kv::SayiyiYaziyaCevir(0.5L, 19, "TL", "Kr"), platform::Exception);
    EXPECT_THROW(kv::SayiyiYaziyaCevir(1.5L, 1000, "TL", "Kr"), platform::Exception);
    // A currency with more sub-unit digits than words reach is refused at once, whatever the amount.
    for (const int decimals : {19, 1000, std::numeric_limits<int>::max()}) {
        try {
            (void)kv::SayiyiYaziyaCevir(5, decimals, "TL", "Kr");
            ADD_FAILURE() << decimals << " decimals accepted";
        } catch (const platform::Exception& e) {
            EXPECT_TRUE(e.Message().contains(QString::number(decimals))) << e.Message().toStdString();
        }
    }
    // Eighteen digits are the most the group words reach.
    EXPECT_EQ(kv::SayiyiYaziyaCevir(0.5L, 18, "TL", "Kr"), QStringLiteral("Beşyüzkatrilyon . Kr "));
}

TEST_P(Words, English)
{
    struct Case {
        long double amount;
        const char* currency;
        const char* expected;
    };
    // Only "dollar", in any case, takes a plural s; "euro" never does. Under a cent reads as zero.
    // Negatives get "minus". An empty thousands group writes no word ("one million, five"). 10^18
    // and beyond, and infinities, return "ERROR:".
    const Case cases[] = {
        {0, "dollar", "zero dollars."},
        {0.001L, "dollar", "zero dollars."},
        {0.5L, "dollar", "fifty cents."},
        {0.01L, "dollar", "one cent."},
        {1, "dollar", "one dollar."},
        {2, "dollar", "two dollars."},
        {-2, "dollar", "minus two dollars."},
        {-0.5L, "dollar", "minus fifty cents."},
        {12, "dollar", "twelve dollars."},
        {110, "dollar", "one hundred and ten dollars."},
        {105, "Dollar", "one hundred and five Dollars."},
        {5.05L, "dollar", "five dollars and five cents."},
        {1000, "dollar", "one thousand dollars."},
        {1000000, "dollar", "one million dollars."},
        {1000005, "dollar", "one million, five dollars."},
        {1234567.5L, "dollar",
         "one million, two hundred and thirty four thousand, five hundred and sixty seven dollars and fifty cents."},
        {2, "euro", "two euro."},
        {0, "euro", "zero euro."},
        {999999999999999999.0L, "dollar",
         "nine hundred and ninety nine quadrillion, nine hundred and ninety nine trillion, nine hundred and "
         "ninety nine billion, nine hundred and ninety nine million, nine hundred and ninety nine thousand, "
         "nine hundred and ninety nine dollars."},
        {1e18L, "dollar", "ERROR:"},
        {-1e19L, "dollar", "ERROR:"},
        {std::numeric_limits<long double>::infinity(), "dollar", "ERROR:"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kv::SayiyiYaziyaCevirEng(c.amount, 2, c.currency, "cent"), QString::fromUtf8(c.expected))
            << static_cast<double>(c.amount);
}

// Amounts as database fields give them, as double: the binary value of 22366305.11 is
// 22366305.1099999994..., yet the sub-units are those of the decimal text, in both languages.
TEST_P(Words, LargeDoubleAmountsKeepTheirSubUnits)
{
    struct Case {
        double amount;
        const char* english;
        const char* turkish;
    };
    // 4294967296.1 has the one-digit fraction "1", padded to "10", so it reads as ten cents and
    // "On".
    const Case cases[] = {
        {22366305.11,
         "twenty two million, three hundred and sixty six thousand, three hundred and five dollars and "
         "eleven cents.",
         "Yirmiikimilyonüçyüzaltmışaltıbinüçyüzbeş . TL Onbir . Kr "},
        {10000000.07, "ten million dollars and seven cents.", "Onmilyon . TL Yedi . Kr "},
        {99999999.99,
         "ninety nine million, nine hundred and ninety nine thousand, nine hundred and ninety nine "
         "dollars and ninety nine cents.",
         "DoksandokuzmilyonDokuzyüzdoksandokuzbinDokuzyüzdoksandokuz . TL Doksandokuz . Kr "},
        {987654321012.34,
         "nine hundred and eighty seven billion, six hundred and fifty four million, three hundred "
         "and twenty one thousand, twelve dollars and thirty four cents.",
         "DokuzyüzseksenyedimilyarAltıyüzellidörtmilyonüçyüzyirmibirbinOniki . TL Otuzdört . Kr "},
        {4294967296.1,
         "four billion, two hundred and ninety four million, nine hundred and sixty seven thousand, "
         "two hundred and ninety six dollars and ten cents.",
         "DörtmilyarIkiyüzdoksandörtmilyonDokuzyüzaltmışyedibinIkiyüzdoksanaltı . TL On . Kr "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kv::SayiyiYaziyaCevirEng(c.amount, 2, "dollar", "cent"), QString::fromUtf8(c.english)) << c.amount;
        EXPECT_EQ(kv::SayiyiYaziyaCevir(c.amount, 2, "TL", "Kr"), QString::fromUtf8(c.turkish)) << c.amount;
    }
    // Every amount from 10,000,000.01 to 10,000,099.99, where the binary fraction often lies below
    // the decimal one: the sub-unit words are those of the cents alone.
    for (int cents = 1; cents < 10000; ++cents) {
        if (cents % 100 == 0)
            continue;
        // cents / 100.0 builds the binary amount whose fraction may lie just under the decimal
        // one.
        const double amount = 10000000.0 + cents / 100.0;
        // Currency "cent" takes no plural s, so the expected tail matches the euro amount's
        // sub-unit words exactly.
        const QString sub = kv::SayiyiYaziyaCevirEng(cents % 100, 2, "cent", "");  // "seven cent."
        const QString words = kv::SayiyiYaziyaCevirEng(amount, 2, "euro", "cent");
        if (!words.endsWith(QStringLiteral(" and ") + sub)) {
            ADD_FAILURE() << amount << ": " << words.toStdString();
            // Stopping at the first failure keeps one rounding fault from adding up to 9900
            // failures.
            break;
        }
    }
}

// Without a component: every Turkish word goes through the translation the caller gives.
TEST(WordsWithoutComponent, EachTurkishWordGoesThroughTheTranslation)
{
    platform::ScopedFormatSettings turkish{platform::TFormatSettings{}};
    QStringList asked;
    // The translation records every word it is asked for and changes only "yüz".
    const kv::Ceviri ceviri = [&](const QString& word) {
        asked << word;
        return word == QStringLiteral("yüz") ? QStringLiteral("hundred") : word;
    };
    EXPECT_EQ(kv::SayiyiYaziyaCevir(205, 2, "TL", "Kr", ceviri), QStringLiteral("Ikihundredbeş . TL "));
    asked.sort();
    // Exactly three words are asked for 205: empty table entries skip translation, and currency
    // names never pass through it.
    EXPECT_EQ(asked, QStringList({"beş", "iki", "yüz"}));
    // Without a translation argument, "yüz" stays as it is.
    EXPECT_EQ(kv::SayiyiYaziyaCevir(205, 2, "TL", "Kr"), QStringLiteral("Ikiyüzbeş . TL "));
}

// The fourth argument names the two instances Comma and Point.
INSTANTIATE_TEST_SUITE_P(DecimalSeparator, Words, ::testing::Values(',', '.'),
                         [](const auto& info) { return info.param == ',' ? "Comma" : "Point"; });

}  // namespace
