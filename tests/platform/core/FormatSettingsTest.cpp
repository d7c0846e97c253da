/*
 * Tests the format settings: a default TFormatSettings is Turkish, and ScopedFormatSettings
 * installs other settings as FormatSettings() for its lifetime and then puts back the ones that
 * were in force.
 */
#include <gtest/gtest.h>

#include "platform/core/FormatSettings.h"

using platform::FormatSettings;
using platform::ScopedFormatSettings;
using platform::TFormatSettings;

TEST(FormatSettings, StartTurkishAndTestsGetThemBack)
{
    const TFormatSettings defaults;
    EXPECT_EQ(defaults.DecimalSeparator, QLatin1Char(','));
    EXPECT_EQ(defaults.ThousandSeparator, QLatin1Char('.'));
    EXPECT_EQ(defaults.ShortDateFormat, QStringLiteral("dd.mm.yyyy"));
    EXPECT_EQ(defaults.LongMonthNames.size(), 12);
    EXPECT_EQ(defaults.LongDayNames.size(), 7);
    EXPECT_EQ(defaults.LongDayNames.first(), QStringLiteral("Pazar"));  // Sunday first

    // Guards nest, and each one restores what was current when it was made. Inside "." the inner
    // guard shows ",", and leaving it brings back "." and then the starting value.
    const QChar before = FormatSettings().DecimalSeparator;
    {
        TFormatSettings english;
        english.DecimalSeparator = QLatin1Char('.');
        ScopedFormatSettings guard(english);
        EXPECT_EQ(FormatSettings().DecimalSeparator, QLatin1Char('.'));
        {
            ScopedFormatSettings inner(TFormatSettings{});
            EXPECT_EQ(FormatSettings().DecimalSeparator, QLatin1Char(','));
        }
        EXPECT_EQ(FormatSettings().DecimalSeparator, QLatin1Char('.'));
    }
    EXPECT_EQ(FormatSettings().DecimalSeparator, before);
}
