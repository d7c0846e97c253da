#pragma once
// Number and date texts as the Windows run-time library writes and reads them, with the separators,
// formats and names of platform::FormatSettings(). Conversions that fail raise EConvertError.
#include <QString>

#include "platform/core/Bcd.h"
#include "platform/core/DateTime.h"

namespace platform {

// ---- Integers ------------------------------------------------------------------------------------
// Accepts blanks around, a sign, decimal digits or hexadecimal after "$" or "0x".
bool TryStrToInt(const QString& text, int& value);
bool TryStrToInt64(const QString& text, qint64& value);
int StrToInt(const QString& text);  // EConvertError "'x' is not a valid integer value"
int StrToIntDef(const QString& text, int defaultValue);
qint64 StrToInt64(const QString& text);
qint64 StrToInt64Def(const QString& text, qint64 defaultValue);
inline QString IntToStr(qint64 value) { return QString::number(value); }
// The same text appended, for texts built cell by cell (grids, exports).
void AppendIntToStr(QString& out, qint64 value);
// The decimal digits of a number, at least width of them (zeros in front), appended.
void AppendDigits(QString& out, quint64 value, int width = 1);

// ---- Floating point ------------------------------------------------------------------------------
// General form with 15 significant digits: fixed notation unless the exponent is above 15 or the
// value below 0.0001, then "1,5E-7" / "1E20"; the locale's decimal separator; "NAN", "INF", "-INF".
QString FloatToStr(double value);
// Blanks around, a sign, digits with the locale's decimal separator (no thousands separators), an
// optional exponent "E[sign]digits".
bool TryStrToFloat(const QString& text, double& value);
double StrToFloat(const QString& text);  // EConvertError "'x' is not a valid floating point value"
double StrToFloatDef(const QString& text, double defaultValue);
// Patterns: "0" digit, "#" optional digit, "." decimal separator, "," thousands grouping, "E+00" /
// "E-00" exponent, quoted literals; up to three sections "positive;negative;zero".
QString FormatFloat(const QString& format, double value);
// The same patterns on an exact decimal: every digit it holds counts, none is lost to a double.
QString FormatFloat(const QString& format, const TBcd& value);
// All its digits, no trailing fraction zeros, the locale's decimal separator: "12345678901234,5678".
QString BcdToStr(const TBcd& value);
void AppendBcdToStr(QString& out, const TBcd& value);

// ---- Dates and times -----------------------------------------------------------------------------
// Patterns: c d dd ddd dddd ddddd dddddd m mm mmm mmmm (minutes after h/hh) yy yyyy h hh n nn s ss z
// zzz t tt am/pm a/p ampm, "/" date and ":" time separator, text in quotes as it stands. An empty
// pattern is "c": the short date, then a blank and the long time unless the time is midnight.
QString FormatDateTime(const QString& format, TDateTime value);
void AppendFormatDateTime(QString& out, const QString& format, TDateTime value);  // the same, appended
// The patterns DateTimeToStr, DateToStr and TimeToStr format with.
inline QString DateTimeToStrFormat() { return QStringLiteral("c"); }
inline QString DateToStrFormat() { return QStringLiteral("ddddd"); }
inline QString TimeToStrFormat() { return QStringLiteral("tt"); }
QString DateTimeToStr(TDateTime value);
QString DateToStr(TDateTime value);
QString TimeToStr(TDateTime value);

// Dates in the order of the short date format (day, month, year here), parts separated by the date
// separator; a two-digit year within 50 years of today; the year may be left out (this year).
bool TryStrToDate(const QString& text, TDateTime& value);
// A year given with one or two digits, placed in the century that puts it within 50 years of
// today (the clock seam): 24 -> 2024, 80 -> 1980 in 2024.
int ExpandTwoDigitYear(int year);
TDateTime StrToDate(const QString& text);  // EConvertError "'x' is not a valid date"
TDateTime StrToDateDef(const QString& text, TDateTime defaultValue);
// Times "h:n[:s[.z]]" with the time separator, optionally followed by AM/PM.
bool TryStrToTime(const QString& text, TDateTime& value);
TDateTime StrToTime(const QString& text);
// A date, optionally followed by a blank and a time.
bool TryStrToDateTime(const QString& text, TDateTime& value);
TDateTime StrToDateTime(const QString& text);
TDateTime StrToDateTimeDef(const QString& text, TDateTime defaultValue);

// ---- Texts ---------------------------------------------------------------------------------------
// Compares two texts as Turkish words, letter case ignored (ı before i, ç after c, İ and i alike):
// below 0, 0 or above 0. For ordering names shown to a user.
int AnsiCompareText(const QString& a, const QString& b);

// ---- File names ----------------------------------------------------------------------------------
// One level of a path made from a name that comes from outside (a user, a database, a component's
// name): "/", "\\" and control characters become "_", and so does a name of dots alone, so that it
// never leads out of its folder.
QString SafePathLevel(const QString& name);

}  // namespace platform
