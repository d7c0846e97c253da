#pragma once
// The server's clock: read by a statement, and kept between reads by the tick count.
#include <QString>
#include <QVariant>

#include <functional>

#include "platform/core/DateTime.h"
#include "platform/db/DatabaseType.h"

class TIBDatabase;
class TIBSQL;

namespace kv {

// The statement that reads the server's current time in the database's dialect.
QString SunucuTarihiSQL(TDatabaseType type);
// A statement's value as a date-time: a timestamp as it comes, a number as days.
platform::TDateTime TarihSaatDegeri(const QVariant& value);
// The server's time, read through run with the statement of the dialect.
platform::TDateTime SunucuTarihi(TDatabaseType type, const std::function<QVariant(const QString&)>& run);
// The same for an IBX database, through a statement on its default transaction.
platform::TDateTime SunucuTarihiIB(TIBDatabase* database, const std::function<QVariant(TIBSQL*, const QString&)>& run);

// Moves the kept clock on by the ticks passed since lastTick. When none passed or the tick count
// wrapped, the server is asked through read; a read that gives no time (0 or less) leaves the clock
// as it was.
void SunucuSaatiIlerle(double& date, quint32& lastTick, const std::function<platform::TDateTime()>& read);

}  // namespace kv
