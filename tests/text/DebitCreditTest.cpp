// The side of an account in the caller's language, without a service component.
#include <gtest/gtest.h>

#include "text/Numbers.h"

TEST(DebitCredit, RoundedAmountsPickTheSideInTheCallersLanguage)
{
    const kv::Ceviri english = [](const QString& text) {
        return text == "Borç" ? QString("Debit") : text == "Alacak" ? QString("Credit") : QString("Zero");
    };
    struct Case {
        long double borc, alacak;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {10.004L, 10.001L, 2, "Zero"},  // equal once rounded
        {10.01L, 10, 2, "Debit"},      {10, 10.01L, 2, "Credit"},       {10.01L, 10, 1, "Zero"},
        {-5, -6, 0, "Debit"},          {1e15L, 1e15L + 1, 0, "Credit"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kv::BorcAlacakHesapla(c.borc, c.alacak, c.decimals, {}, {}, {}, english), c.expected)
            << double(c.borc) << " " << double(c.alacak);
    // Texts given win over the translation; no translation leaves the Turkish words.
    EXPECT_EQ(kv::BorcAlacakHesapla(2, 1, 0, "B", "A", "0", english), "B");
    EXPECT_EQ(kv::BorcAlacakHesapla(1, 2, 0, {}, {}, {}, {}), "Alacak");
}
