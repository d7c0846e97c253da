// Period captions and ends, period keys, range overlaps and the parts of a date-time value.
#include <gtest/gtest.h>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "text/Dates.h"

namespace {

using platform::EncodeDate;
using platform::EncodeTime;
using platform::TDateTime;

TEST(Dates, AnalizGunBulCaptionsAndEnds)
{
    struct Case {
        TDateTime date;
        int type;
        const char* caption;
        TDateTime end;
    };
    // With type 0 the end keeps the time of day (+0.5 comes back unchanged). The other types end
    // at midnight of the period's last day, for example 29 February in the leap year 2024.
    const Case cases[] = {
        {EncodeDate(2024, 5, 5) + 0.5, 0, "05.05.2024", EncodeDate(2024, 5, 5) + 0.5},
        {EncodeDate(2024, 2, 15), 2, "2024-02", EncodeDate(2024, 2, 29)},
        {EncodeDate(2023, 12, 1), 2, "2023-12", EncodeDate(2023, 12, 31)},
        {EncodeDate(2024, 5, 5), 3, "2024 - 2.Dönem", EncodeDate(2024, 6, 30)},
        {EncodeDate(2024, 1, 1), 3, "2024 - 1.Dönem", EncodeDate(2024, 3, 31)},
        {EncodeDate(2024, 9, 30), 3, "2024 - 3.Dönem", EncodeDate(2024, 9, 30)},
        {EncodeDate(2024, 12, 31), 3, "2024 - 4.Dönem", EncodeDate(2024, 12, 31)},
        {EncodeDate(2024, 5, 5), 4, "2024 - 1.Dönem", EncodeDate(2024, 6, 30)},
        {EncodeDate(2024, 8, 5), 4, "2024 - 2.Dönem", EncodeDate(2024, 12, 31)},
        {EncodeDate(2024, 8, 5), 5, "2024", EncodeDate(2024, 12, 31)},
    };
    for (const Case& c : cases) {
        // The sentinel -1 proves that the call writes end.
        TDateTime end = -1;
        EXPECT_EQ(kv::AnalizGunBul(c.date, c.type, end), QString::fromUtf8(c.caption)) << c.caption;
        EXPECT_EQ(end, c.end) << c.caption;
    }
}

// A week runs Monday to Sunday: its caption (year and month of its Thursday, ISO week number) and
// its end name the same week, whichever of its days is given.
TEST(Dates, AnalizGunBulWeeks)
{
    struct Case {
        TDateTime date;
        const char* caption;
        TDateTime end;
    };
    // 2024-04-29 is a Monday whose Thursday is 2 May, so the caption names May and week 18, while
    // the end is 5 May. The week number is not zero-padded ("2025-01-1"). 2023-01-01 is a Sunday
    // in the last week of 2022.
    const Case cases[] = {
        {EncodeDate(2024, 3, 11), "2024-03-11.Hafta", EncodeDate(2024, 3, 17)},        // Monday
        {EncodeDate(2024, 3, 13), "2024-03-11.Hafta", EncodeDate(2024, 3, 17)},        // Wednesday
        {EncodeDate(2024, 3, 16), "2024-03-11.Hafta", EncodeDate(2024, 3, 17)},        // Saturday
        {EncodeDate(2024, 3, 17) + 0.9, "2024-03-11.Hafta", EncodeDate(2024, 3, 17)},  // Sunday evening
        {EncodeDate(2024, 4, 29), "2024-05-18.Hafta", EncodeDate(2024, 5, 5)},         // Thursday in May
        {EncodeDate(2024, 12, 30), "2025-01-1.Hafta", EncodeDate(2025, 1, 5)},         // ISO year 2025
        {EncodeDate(2023, 1, 1), "2022-12-52.Hafta", EncodeDate(2023, 1, 1)},          // ISO year 2022
        {EncodeDate(2026, 12, 31), "2026-12-53.Hafta", EncodeDate(2027, 1, 3)},
    };
    for (const Case& c : cases) {
        TDateTime end = -1;
        EXPECT_EQ(kv::AnalizGunBul(c.date, 1, end), QString::fromUtf8(c.caption)) << c.caption;
        EXPECT_EQ(end, c.end) << c.caption;
        // trunc drops the time, so a Sunday evening date still has an end that is not before its
        // own day.
        EXPECT_GE(end, std::trunc(c.date));
        EXPECT_LT(end - std::trunc(c.date), 7);
    }
}

TEST(Dates, AnalizGunBulWithoutDateOrTypeLeavesTheEnd)
{
    for (const auto& [date, type] :
         {std::pair(0.0, 2), std::pair(-5.0, 2), std::pair(45000.0, 6), std::pair(45000.0, -1)}) {
        // 123 stands for any previous value. A zero or negative date, or a type such as 6 or -1,
        // gives an empty caption and leaves end untouched.
        TDateTime end = 123;
        EXPECT_EQ(kv::AnalizGunBul(date, type, end), QString());
        EXPECT_EQ(end, 123);
    }
}

TEST(Dates, AnalizGunBulDB)
{
    struct Case {
        const char* key;
        const char* caption;
    };
    // The first character picks the kind of period, and the year's four digits follow. For kind 1
    // the next two digits are the week and the last two the month ("1 2024 11 03" gives the March
    // caption with week 11). Kind 5 copies the rest verbatim, so "ABCD" passes. Out-of-range
    // periods (quarter 5, half 3, kind 7) and an empty key give an empty caption.
    const Case cases[] = {
        {"020240315", "15.03.2024 Cuma"},
        {"0202403XX", "01.03.2024 Cuma"},  // an unreadable day counts as 1
        {"120241103", "2024-Mart-11.Hafta"},
        {"120240512", "2024-Aralık-05.Hafta"},
        {"2202403", "2024-Mart"},
        {"320241", "2024 - 1.Dönem"},
        {"320244", "2024 - 4.Dönem"},
        {"320245", ""},
        {"420242", "2024 - 2.Dönem"},
        {"420243", ""},
        {"52024", "2024"},
        {"5ABCD", "ABCD"},
        {"72024", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kv::AnalizGunBulDB(c.key), QString::fromUtf8(c.caption)) << c.key;
}

TEST(Dates, AnalizGunBulDBRejectsBrokenKeys)
{
    // Unlike the empty captions above, these throw. The cases are too short a key, a non-digit
    // where digits are read, month 13 or 00, or an impossible date. Unreadable week digits throw,
    // although an unreadable day in a kind-0 key counts as 1.
    for (const char* key : {"32024", "3202X", "2202413", "2202400", "22024", "1202411XX", "020241301", "0ABCD0101"})
        EXPECT_THROW(kv::AnalizGunBulDB(key), platform::Exception) << key;
}

TEST(Dates, KesisenSureExt)
{
    struct Case {
        long double s1, e1, s2, e2;
        double expected;
    };
    // The expected value is the overlap length, min(e1, e2) - max(s1, s2) and never below 0.
    // Worked: 1-5 and 3-8 give 5 - 3 = 2. Touching ranges (1-5, 5-8) give 0, and swapping the
    // ranges changes nothing.
    const Case cases[] = {
        {1, 5, 3, 8, 2}, {3, 8, 1, 5, 2}, {1, 5, 5, 8, 0}, {1, 10, 3, 4, 1}, {3, 4, 1, 10, 1},
        {1, 2, 3, 4, 0}, {3, 4, 1, 2, 0}, {2, 6, 2, 6, 4}, {2, 6, 2, 9, 4},  {2, 9, 4, 9, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<double>(kv::KesisenSureExt(c.s1, c.e1, c.s2, c.e2)), c.expected)
            << double(c.s1) << "-" << double(c.e1) << " " << double(c.s2) << "-" << double(c.e2);
}

TEST(Dates, KesisenSureIntCountsTheEndSecond)
{
    const TDateTime day = EncodeDate(2024, 3, 13);
    const auto at = [&](int h, int m, int s) { return day + EncodeTime(h, m, s, 0); };
    EXPECT_EQ(kv::KesisenSureInt(at(8, 0, 0), at(9, 0, 0), at(8, 0, 0), at(9, 0, 0)), 60);
    // Ranges that only touch at 9:00 still give 0 minutes, even though the end second is counted.
    EXPECT_EQ(kv::KesisenSureInt(at(8, 0, 0), at(9, 0, 0), at(9, 0, 0), at(10, 0, 0)), 0);
    // 8:00 to 8:59:59 counts as 60 minutes, because the range runs to the end of its last second.
    EXPECT_EQ(kv::KesisenSureInt(at(8, 0, 0), at(8, 59, 59), at(7, 0, 0), at(12, 0, 0)), 60);
    EXPECT_EQ(kv::KesisenSureInt(at(8, 0, 0), at(10, 0, 0), at(9, 30, 0), at(11, 0, 0)), 30);
    EXPECT_EQ(kv::KesisenSureInt(at(8, 0, 0), at(9, 0, 0), at(10, 0, 0), at(11, 0, 0)), 0);
    // Across midnight.
    EXPECT_EQ(kv::KesisenSureInt(at(23, 0, 0), at(23, 0, 0) + 1.0 / 24, at(23, 30, 0), day + 2), 30);
}

TEST(Dates, DateAndTimeParts)
{
    // Both parts keep the sign: -1.25 splits into -1.0 and -0.25, so date plus time gives back the
    // value.
    EXPECT_EQ(kv::GetDate(45000.75), 45000.0);
    EXPECT_EQ(kv::GetTime(45000.75), 0.75);
    EXPECT_EQ(kv::GetDate(-1.25), -1.0);
    EXPECT_EQ(kv::GetTime(-1.25), -0.25);
    int h, m, s, ms;
    platform::DecodeTime(kv::GetLastTime(), h, m, s, ms);
    EXPECT_EQ(QTime(h, m, s, ms), QTime(23, 59, 59, 999));
    // 23:59:59.999 stays below 1.0, so adding it to a date stays on that day.
    EXPECT_LT(kv::GetLastTime(), 1.0);
    EXPECT_EQ(kv::GetLastTime(), EncodeTime(23, 59, 59, 999));
}

}  // namespace
