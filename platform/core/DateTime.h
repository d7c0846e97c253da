#pragma once
// TDateTime: days since 30 December 1899, the time of day as the fraction (negative values count
// backwards, the fraction still being the time of day).
#include <QDate>
#include <QDateTime>
#include <QTime>

#include "platform/core/Seam.h"

namespace platform {

using TDateTime = double;

constexpr TDateTime kMinutesPerDay = 1440.0;
constexpr qint64 kMSecsPerDay = 86400000;

// Serials of the years 1 to 9999, the only ones that name a day: values outside (a damaged file's
// 1e25, NaN) convert to no date at all, never to a wrapped-around one.
constexpr TDateTime kMinDateTime = -693594.0;  // exclusive: 0001-01-01 is -693593
constexpr TDateTime kMaxDateTime = 2958466.0;  // exclusive: 10000-01-01
inline bool IsValidDateTime(TDateTime value) { return value > kMinDateTime && value < kMaxDateTime; }

TDateTime EncodeDate(int year, int month, int day);  // throws platform::Exception on an invalid date
TDateTime EncodeTime(int hour, int minute, int second, int msec);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec);

// An invalid QDate, QTime or QDateTime for a value outside the valid range.
QDate DateTimeToQDate(TDateTime value);
QTime DateTimeToQTime(TDateTime value);
QDateTime DateTimeToQDateTime(TDateTime value);
TDateTime QDateToDateTime(const QDate& date);
TDateTime QDateTimeToDateTime(const QDateTime& dateTime);
// The day of date at the time of day of time (both may lie before 1899-12-30, where the fraction
// still counts forward from midnight).
TDateTime ComposeDateTime(TDateTime date, TDateTime time);

// Now, today and the clock come through a seam that tests can set.
class Clock : public Seam<Clock> {
public:
    virtual ~Clock() = default;
    virtual QDateTime CurrentDateTime() = 0;
    // Milliseconds since an arbitrary start, wrapping at 2^32 like GetTickCount.
    virtual quint32 TickCount() = 0;

    // The system clock.
    static Clock& Default();
};

TDateTime Now();
TDateTime Date();
TDateTime Time();

}  // namespace platform
