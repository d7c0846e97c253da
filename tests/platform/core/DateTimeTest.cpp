/*
 * Tests the serial date-time, where the integer part counts days from 30.12.1899 and the fraction
 * is the time of day. Dates and times are encoded and decoded, converted to and from QDateTime,
 * and joined by ComposeDateTime. Now, Date and Time read the clock that Clock::Current returns,
 * which a test clock replaces while it lives.
 */
#include <gtest/gtest.h>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "tests/support/FixedClock.h"

using namespace platform;

// Day 0 is 30.12.1899, so 1.1.1900 is 2 and 29.12.1899 is -1. The range runs from year 1 (-693593)
// to 31.12.9999 (2958465), and DecodeDate gives each day back.
TEST(DateTime, SerialNumbersOfKnownDays)
{
    struct Case {
        int y, m, d;
        double serial;
    };
    const Case cases[] = {
        {1899, 12, 30, 0},  {1900, 1, 1, 2},    {2000, 1, 1, 36526},
        {1899, 12, 29, -1}, {1, 1, 1, -693593}, {9999, 12, 31, 2958465},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.serial) << c.y;
        int y, m, d;
        DecodeDate(c.serial, y, m, d);
        EXPECT_EQ(QDate(y, m, d), QDate(c.y, c.m, c.d));
    }
    // A failed TryEncodeDate leaves out untouched, so it still holds 5: 2026 has no 29 February
    // and year 0 is refused.
    TDateTime out = 5;
    EXPECT_FALSE(TryEncodeDate(2026, 2, 29, out));
    EXPECT_FALSE(TryEncodeDate(0, 1, 1, out));
    EXPECT_EQ(out, 5);
    // The throwing forms refuse month 13 and hour 24 with Exception instead of returning false.
    EXPECT_THROW(EncodeDate(2026, 13, 1), Exception);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), Exception);
}

TEST(DateTime, QtConversionsAreExactBothWaysAndForNegativeValues)
{
    // Before the epoch the fraction is still the time of day: -1.25 is 29.12.1899 06:00.
    EXPECT_EQ(DateTimeToQDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(QDateTimeToDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    EXPECT_EQ(DateTimeToQDateTime(-0.5), QDateTime(QDate(1899, 12, 30), QTime(12, 0)));

    // Each sample must come back to the millisecond, on both sides of the epoch and at both ends
    // of the range.
    const QDateTime samples[] = {
        QDateTime(QDate(2026, 3, 5), QTime(9, 7, 3, 45)), QDateTime(QDate(1899, 12, 1), QTime(23, 59, 59, 999)),
        QDateTime(QDate(1970, 1, 1), QTime(0, 0, 0, 1)),  QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)),
        QDateTime(QDate(1, 1, 1), QTime(12, 0)),
    };
    for (const QDateTime& dt : samples)
        EXPECT_EQ(DateTimeToQDateTime(QDateTimeToDateTime(dt)), dt) << dt.toString().toStdString();

    // A time that rounds up to midnight belongs to the next calendar day, before the epoch too.
    EXPECT_EQ(DateTimeToQDateTime(1.9999999999), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    // -1.9999999999 is day -1 (29.12.1899), and its time of day rounds up to 24:00, so the result
    // is midnight of 30.12.
    EXPECT_EQ(DateTimeToQDateTime(-1.9999999999), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));

    int h, mi, s, ms;
    // The last millisecond of a day must decode as 23:59:59.999 and not round into the next day.
    DecodeTime(EncodeTime(23, 59, 59, 999), h, mi, s, ms);
    EXPECT_EQ(QTime(h, mi, s, ms), QTime(23, 59, 59, 999));
}

TEST(DateTime, ComposeDateTimeKeepsTheDayAndTakesTheTimeOfDay)
{
    struct Case {
        TDateTime date, time, expected;
    } cases[] = {
        {45366.375, 0.75, 45366.75},  // 15.03.2024 09:00 at 18:00
        {45366.0, 0.0, 45366.0},     {45366.9, 0.25, 45366.25},
        {-1.25, 0.75, -1.75},  // 29.12.1899 stays that day (adding the fraction would give 30.12 06:00)
        {0.0, 45000.5, 0.5},   // only the time of day of the second value counts
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComposeDateTime(c.date, c.time), c.expected) << c.date << " " << c.time;
}

// While the FixedClock exists it is Clock::Current. 18:00 is 18/24 = 0.75, so Now is that day plus
// 0.75, and TickCount returns its tick field, 42. Once it is destroyed, Current is the default
// clock again.
TEST(DateTime, ClockSeamDrivesNowDateAndTime)
{
    Clock* fixedAt = nullptr;
    {
        testsupport::FixedClock fixed(QDateTime(QDate(2026, 3, 5), QTime(18, 0)));
        fixed.tick = 42;
        fixedAt = &fixed;
        EXPECT_EQ(Now(), EncodeDate(2026, 3, 5) + 0.75);
        EXPECT_EQ(Date(), EncodeDate(2026, 3, 5));
        EXPECT_EQ(Time(), 0.75);
        EXPECT_EQ(Clock::Current().TickCount(), 42u);
    }
    EXPECT_NE(&Clock::Current(), fixedAt);
    EXPECT_EQ(&Clock::Current(), &Clock::Default());
}
