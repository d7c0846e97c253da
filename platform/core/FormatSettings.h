#pragma once
// The process-wide format settings (the Windows locale's number and date formats). They start as
// the Turkish settings the program was made for; tests set them as they need.
#include <QChar>
#include <QString>
#include <QStringList>

namespace platform {

struct TFormatSettings {
    QChar DecimalSeparator = QLatin1Char(',');
    QChar ThousandSeparator = QLatin1Char('.');
    QChar DateSeparator = QLatin1Char('.');
    QChar TimeSeparator = QLatin1Char(':');
    // Delphi-style patterns: d, dd, m, mm, yy, yyyy; h, hh, n, nn, s, ss.
    QString ShortDateFormat = QStringLiteral("dd.mm.yyyy");
    QString LongDateFormat = QStringLiteral("dd mmmm yyyy dddd");
    QString ShortTimeFormat = QStringLiteral("hh:nn");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QString TimeAMString = QStringLiteral("ÖÖ");
    QString TimePMString = QStringLiteral("ÖS");
    QStringList ShortMonthNames{"Oca", "Şub", "Mar", "Nis", "May", "Haz", "Tem", "Ağu", "Eyl", "Eki", "Kas", "Ara"};
    QStringList LongMonthNames{"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                               "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
    // Sunday first, as the Windows lists are.
    QStringList ShortDayNames{"Paz", "Pzt", "Sal", "Çar", "Per", "Cum", "Cmt"};
    QStringList LongDayNames{"Pazar", "Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi"};
};

// The settings in force; writable.
TFormatSettings& FormatSettings();

// Sets the settings for the lifetime of the guard (tests).
class ScopedFormatSettings {
public:
    explicit ScopedFormatSettings(const TFormatSettings& settings) : saved_(FormatSettings())
    {
        FormatSettings() = settings;
    }
    ~ScopedFormatSettings() { FormatSettings() = saved_; }

private:
    TFormatSettings saved_;
};

}  // namespace platform
