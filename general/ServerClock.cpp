/*
 * Reads the server's time with a dialect-specific query run through a caller-supplied function and
 * turns the answer into a TDateTime. A local copy is kept moving by the tick count, and the server
 * is asked again only when the ticks fail to move forward.
 */
#include "general/ServerClock.h"

#include "platform/db/Connection.h"
#include "platform/db/IBSQL.h"

namespace kv {

QString SunucuTarihiSQL(TDatabaseType type)
{
    QString sql = QStringLiteral("SELECT CURRENT_TIMESTAMP");
    // Firebird needs a FROM clause, and RDB$DATABASE is its one-row system table.
    if (type == TDatabaseType::dbtFirebird)
        sql += QStringLiteral(" FROM RDB$DATABASE");
    return sql;
}

platform::TDateTime TarihSaatDegeri(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return platform::QDateTimeToDateTime(value.toDateTime());
    return value.toDouble();
}

platform::TDateTime SunucuTarihi(TDatabaseType type, const std::function<QVariant(const QString&)>& run)
{
    return TarihSaatDegeri(run(SunucuTarihiSQL(type)));
}

platform::TDateTime SunucuTarihiIB(TIBDatabase* database, const std::function<QVariant(TIBSQL*, const QString&)>& run)
{
    TIBSQL statement;
    statement.SetDatabase(database);
    statement.SetTransaction(database->DefaultTransaction());
    return TarihSaatDegeri(run(&statement, SunucuTarihiSQL(TDatabaseType::dbtFirebird)));
}

void SunucuSaatiIlerle(double& date, quint32& lastTick, const std::function<platform::TDateTime()>& read)
{
    const quint32 now = platform::Clock::Current().TickCount();
    if (now > lastTick) {
        // Ticks count milliseconds here, so 3 600 000 ticks add one twenty-fourth of a day.
        date += double(now - lastTick) / platform::kMSecsPerDay;
        lastTick = now;
        return;
    }
    const platform::TDateTime value = read();
    if (value > 0)
        date = value;
    // The tick is taken again after the read, so time spent waiting on the server is not added on
    // the next call.
    lastTick = platform::Clock::Current().TickCount();
}

}  // namespace kv
