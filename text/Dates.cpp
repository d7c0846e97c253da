// Date helpers of period reports: period captions and ends, captions of stored period keys, the
// overlap of two time ranges, and the parts and bounds of a date-time value.
#include "text/Dates.h"

#include <cmath>
#include <optional>
#include <utility>

#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"

namespace kv {

using platform::TDateTime;

namespace {

// Zero-padded month numbers for the captions, indexed by month minus one.
const char* const kAyNumaralari[12] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"};
// Turkish month names, indexed by month minus one; AnalizGunBulDB passes them through the
// translation.
const char* const kAyAdlari[12] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                   "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};

// These are the values of AnalizGunBul's periodType, and of the first character of the keys that
// AnalizGunBulDB reads.
enum PeriodType { kGun = 0, kHafta = 1, kAy = 2, kCeyrek = 3, kYariYil = 4, kYil = 5 };

// month must be 1 to 12; the callers pass only months that come from DecodeDate or from a real
// QDate.
QString AyNumarasi(int month) { return QString::fromLatin1(kAyNumaralari[month - 1]); }

TDateTime LastDayOfMonth(int year, int month)
{
    // daysInMonth follows leap years: year 2024 with month 2 ends on 29 February.
    return platform::EncodeDate(year, month, QDate(year, month, 1).daysInMonth());
}

// The common part of two ranges, all comparisons inclusive; nothing when they do not overlap.
template <typename T>
std::optional<std::pair<T, T>> Overlap(T s1, T e1, T s2, T e2)
{
    // Cases in order: range two starts first and ends inside range one; range two lies inside
    // range one; range one starts first and ends inside range two; equal ranges; range one inside
    // range two. For example, 1..5 and 3..8 meet the third case and give 3..5.
    if (s2 <= s1 && s1 <= e2 && e2 <= e1)
        return std::pair(s1, e2);
    if (s1 <= s2 && e2 <= e1 && s2 <= e1 && s1 <= e2)
        return std::pair(s2, e2);
    if (s1 <= s2 && s2 <= e1 && e1 <= e2)
        return std::pair(s2, e1);
    if (s1 == s2 && e1 == e2)
        return std::pair(s2, e2);
    if (s2 <= s1 && e1 <= e2 && s1 <= e2 && s2 <= e1)
        return std::pair(s1, e1);
    return std::nullopt;
}

// Milliseconds since the epoch day, as the date-time value reads (rounded to the millisecond).
qint64 ToMSecs(TDateTime value)
{
    // Days counted from a fixed day, plus the time of day, give a count in which any two values
    // can be compared; only differences of it are used.
    static const QDate epoch(1899, 12, 30);
    return epoch.daysTo(platform::DateTimeToQDate(value)) * platform::kMSecsPerDay +
           platform::DateTimeToQTime(value).msecsSinceStartOfDay();
}

}  // namespace

int KesisenSureInt(TDateTime s1, TDateTime e1, TDateTime s2, TDateTime e2)
{
    const auto overlap = Overlap(s1, e1, s2, e2);
    if (!overlap)
        return 0;
    // The end second belongs to the range: 08:00:00 to 08:59:59 is 60 minutes.
    const qint64 ms = std::llabs(ToMSecs(overlap->second) + 1000 - ToMSecs(overlap->first));
    // The division truncates, so an overlap of 90.5 seconds counts as 1 minute.
    return static_cast<int>(ms / 1000 / 60);
}

long double KesisenSureExt(long double s1, long double e1, long double s2, long double e2)
{
    const auto overlap = Overlap(s1, e1, s2, e2);
    // No end unit is added here: ranges 1.0 to 1.5 and 1.25 to 2.0 give 0.25.
    return overlap ? std::fabs(overlap->second - overlap->first) : 0;
}

QString AnalizGunBul(TDateTime date, int periodType, TDateTime& endDate, const Ceviri& ceviri)
{
    // This check comes before DecodeDate, so a date of zero or less returns "" and leaves endDate
    // unchanged.
    if (date <= 0)
        return {};
    int year, month, day;
    platform::DecodeDate(date, year, month, day);
    const QString y = QString::number(year);
    const QString donem = Cevir(ceviri, QStringLiteral("Dönem"));

    switch (periodType) {
    case kGun:
        endDate = date;
        return platform::FormatDateTime(platform::FormatSettings().ShortDateFormat, date);
    case kHafta: {
        // ISO weeks run Monday to Sunday; a week belongs to the year and month of its Thursday.
        const QDate d = platform::DateTimeToQDate(date);
        // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Sunday steps back six days to its
        // Monday.
        const QDate monday = d.addDays(1 - d.dayOfWeek());
        const QDate thursday = monday.addDays(3);
        endDate = platform::QDateToDateTime(monday.addDays(6));
        // Example: Tuesday 31 December 2024 has Monday 30 December and Thursday 2 January 2025, so
        // the caption is 2025-01-1.Hafta and endDate is Sunday 5 January.
        return QStringLiteral("%1-%2-%3.%4")
            .arg(thursday.year())
            .arg(AyNumarasi(thursday.month()))
            .arg(d.weekNumber())
            .arg(Cevir(ceviri, QStringLiteral("Hafta")));
    }
    case kAy:
        endDate = LastDayOfMonth(year, month);
        return y + QLatin1Char('-') + AyNumarasi(month);
    case kCeyrek: {
        // May gives (5 - 1) / 3 + 1 = 2, so the quarter ends on the last day of June.
        const int quarter = (month - 1) / 3 + 1;
        endDate = LastDayOfMonth(year, quarter * 3);
        return QStringLiteral("%1 - %2.").arg(y).arg(quarter) + donem;
    }
    case kYariYil: {
        const int half = month <= 6 ? 1 : 2;
        endDate = LastDayOfMonth(year, half * 6);
        return QStringLiteral("%1 - %2.").arg(y).arg(half) + donem;
    }
    case kYil:
        endDate = platform::EncodeDate(year, 12, 31);
        return y;
    default:
        return {};
    }
}

QString AnalizGunBulDB(const QString& key, const Ceviri& ceviri)
{
    if (key.isEmpty())
        return {};
    // Every key carries its year in characters 1 to 4, after the type digit.
    const QString year = key.mid(1, 4);
    auto monthName = [&](const QString& text) {
        const int month = platform::StrToInt(text);
        // A month outside 1 to 12 raises the conversion error before kAyAdlari is indexed.
        if (month < 1 || month > 12)
            throw platform::EConvertError(QStringLiteral("'%1' is not a month of the period key '%2'").arg(text, key));
        return Cevir(ceviri, QString::fromUtf8(kAyAdlari[month - 1]));
    };
    auto donem = [&](int number, int count) {
        // An out-of-range quarter or half number gives an empty caption, not an error.
        if (number < 1 || number > count)
            return QString();
        return QStringLiteral("%1 - %2").arg(year, Cevir(ceviri, QStringLiteral("%1.Dönem").arg(number)));
    };

    switch (key[0].unicode()) {
    case u'0': {
        // The day comes from characters 7 and 8; when they do not convert, StrToIntDef gives day
        // 1, so "0202403" reads as 1 March 2024.
        const TDateTime date = platform::EncodeDate(platform::StrToInt(year), platform::StrToInt(key.mid(5, 2)),
                                                    platform::StrToIntDef(key.mid(7, 2), 1));
        return platform::FormatDateTime(QStringLiteral("dd.mm.yyyy dddd"), date);
    }
    case u'1':
        // The week number is in characters 5 and 6 and the month in 7 and 8: "120240501" gives
        // "2024-Ocak-05.Hafta".
        return QStringLiteral("%1-%2-%3.%4")
            .arg(year, monthName(key.mid(7, 2)), key.mid(5, 2), Cevir(ceviri, QStringLiteral("Hafta")));
    case u'2':
        // "2202407" gives "2024-Temmuz".
        return QStringLiteral("%1-%2").arg(year, monthName(key.mid(5, 2)));
    case u'3':
        return donem(platform::StrToInt(key.mid(5, 1)), 4);
    case u'4':
        return donem(platform::StrToInt(key.mid(5, 1)), 2);
    case u'5':
        return year;
    default:
        return {};
    }
}

TDateTime GetLastTime() { return platform::EncodeTime(23, 59, 59, 999); }

TDateTime GetDate(TDateTime value) { return std::trunc(value); }

// The result is the remainder after GetDate, so GetDate and GetTime add up to the value.
TDateTime GetTime(TDateTime value) { return value - std::trunc(value); }

}  // namespace kv
