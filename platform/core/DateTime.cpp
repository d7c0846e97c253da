/*
 * Converts between TDateTime serials and Qt's date and time types: whole days count from kEpoch
 * and the fraction is milliseconds of the day. Each conversion to a Qt type checks IsValidDateTime
 * first and returns an invalid value outside the range. The date and time halves both round the
 * fraction through TimeMSecs, so they agree when it carries to midnight. Now, Date and Time read
 * the clock through Clock::Current, which tests can replace.
 */
#include "platform/core/DateTime.h"

#include <cmath>
#include <ctime>

#include "platform/core/Exceptions.h"

namespace platform {

namespace {

const QDate kEpoch(1899, 12, 30);

class SystemClock : public Clock {
public:
    QDateTime CurrentDateTime() override { return QDateTime::currentDateTime(); }
    // Milliseconds since the system started, as GetTickCount counts them.
    quint32 TickCount() override
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        // The 64-bit count is cut to 32 bits, so it wraps after 2^32 ms, about 49.7 days.
        return static_cast<quint32>(quint64(now.tv_sec) * 1000u + quint64(now.tv_nsec) / 1000000u);
    }
};

// Milliseconds of the time part, rounded to the nearest millisecond.
qint64 TimeMSecs(TDateTime value)
{
    // fabs keeps a negative serial's fraction as the time of day: -1.25 truncates to -1, leaving
    // 0.25, which is 06:00.
    const double frac = std::fabs(value - std::trunc(value));
    return std::llround(frac * kMSecsPerDay);
}

}  // namespace

Clock& Clock::Default()
{
    static SystemClock clock;
    return clock;
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result)
{
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return false;
    // Example: 1900-01-01 lies 2 days after kEpoch, giving 2.0.
    result = static_cast<double>(kEpoch.daysTo(QDate(year, month, day)));
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime result = 0;
    if (!TryEncodeDate(year, month, day, result))
        throw Exception(QStringLiteral("Invalid argument to date encode"));
    return result;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        throw Exception(QStringLiteral("Invalid argument to time encode"));
    return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / kMSecsPerDay;
}

QDate DateTimeToQDate(TDateTime value)
{
    if (!IsValidDateTime(value))
        return {};
    qint64 days = static_cast<qint64>(std::trunc(value));
    // Rounding the time part up to midnight carries into the next calendar day (for a negative
    // value too: the fraction is the time of day of the truncated day).
    if (TimeMSecs(value) >= kMSecsPerDay)
        ++days;
    return kEpoch.addDays(days);
}

QTime DateTimeToQTime(TDateTime value)
{
    if (!IsValidDateTime(value))
        return {};
    // The modulo turns a fraction that rounds up to a whole day into 00:00, matching the day
    // DateTimeToQDate adds.
    const qint64 ms = TimeMSecs(value) % kMSecsPerDay;
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

QDateTime DateTimeToQDateTime(TDateTime value)
{
    if (!IsValidDateTime(value))
        return {};
    return QDateTime(DateTimeToQDate(value), DateTimeToQTime(value));
}

void DecodeDate(TDateTime value, int& year, int& month, int& day)
{
    DateTimeToQDate(value).getDate(&year, &month, &day);
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec)
{
    const QTime t = DateTimeToQTime(value);
    hour = t.hour();
    minute = t.minute();
    second = t.second();
    msec = t.msec();
}

TDateTime QDateToDateTime(const QDate& date) { return static_cast<double>(kEpoch.daysTo(date)); }

TDateTime QDateTimeToDateTime(const QDateTime& dateTime)
{
    const double days = static_cast<double>(kEpoch.daysTo(dateTime.date()));
    const double frac = dateTime.time().msecsSinceStartOfDay() / static_cast<double>(kMSecsPerDay);
    // A date before the epoch subtracts the fraction, so 06:00 one day before it gives -1.25.
    return days >= 0 ? days + frac : days - frac;
}

TDateTime ComposeDateTime(TDateTime date, TDateTime time)
{
    const double day = std::trunc(date);
    // Only the time of day of time is used; its own day part is dropped.
    const double frac = static_cast<double>(TimeMSecs(time) % kMSecsPerDay) / static_cast<double>(kMSecsPerDay);
    return day >= 0 ? day + frac : day - frac;
}

TDateTime Now() { return QDateTimeToDateTime(Clock::Current().CurrentDateTime()); }

TDateTime Date() { return QDateToDateTime(Clock::Current().CurrentDateTime().date()); }

TDateTime Time()
{
    return Clock::Current().CurrentDateTime().time().msecsSinceStartOfDay() / static_cast<double>(kMSecsPerDay);
}

}  // namespace platform
