/*
 * Keeps a process-wide registry that maps driver names to session factories, along with helpers
 * every backend shares. The helpers cover the field type of a scaled number, reading "Name=Value"
 * connection parameters and the login time-out, the field type groups, and how a bound value is
 * sorted into a ParamKind. CreateSession works only for names registered beforehand through
 * RegisterDriver.
 */
#include "platform/db/Driver.h"

#include <QHash>

#include "platform/core/Bcd.h"

namespace platform::db {

namespace {
// A function-local static, built on first use, so a driver registered from another file's static
// initializer never finds it unconstructed.
QHash<QString, DriverFactory>& Registry()
{
    static QHash<QString, DriverFactory> registry;
    return registry;
}
}  // namespace

// Registering a name again replaces the earlier factory; names are compared with case.
void RegisterDriver(const QString& name, DriverFactory factory) { Registry().insert(name, std::move(factory)); }

bool DriverRegistered(const QString& name) { return Registry().contains(name); }

std::unique_ptr<Session> CreateSession(const QString& driverName)
{
    const auto it = Registry().constFind(driverName);
    if (it == Registry().constEnd())
        throw EDatabaseError(QStringLiteral("Driver '%1' is not registered").arg(driverName));
    // Each call runs the factory, so every session is a new one.
    return (*it)();
}

// E.g. (4,0) gives ftSmallint, (10,0) ftLargeint, (20,0) ftFMTBcd since 20 digits exceed a 64-bit
// integer, (9,2) ftBCD and (15,2) ftFMTBcd.
TFieldType ScaledNumberType(int precision, int scale)
{
    if (scale <= 0 && precision <= 18)
        return precision <= 4 ? ftSmallint : (precision <= 9 ? ftInteger : ftLargeint);
    return precision <= 9 ? ftBCD : ftFMTBcd;
}

// The first line whose trimmed key matches wins; the value comes back untrimmed, lines without '='
// are skipped, and a missing name gives a null string. E.g. " port =3050" asked for as "Port"
// gives "3050".
QString ParamValue(const QStringList& params, const QString& name)
{
    for (const QString& line : params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return QString();
}

int LoginTimeoutSeconds(const QStringList& params)
{
    constexpr int kDefaultSeconds = 15;
    bool ok = false;
    const int seconds = ParamValue(params, QStringLiteral("LoginTimeout")).trimmed().toInt(&ok);
    // Text that is not a number, zero or a negative number falls back to 15.
    return ok && seconds > 0 ? seconds : kDefaultSeconds;
}

bool IsStringType(TFieldType t) { return t == ftString || t == ftWideString || t == ftMemo || t == ftWideMemo; }
bool IsIntegerType(TFieldType t) { return t == ftSmallint || t == ftInteger || t == ftLargeint; }
bool IsFloatType(TFieldType t) { return t == ftFloat || t == ftCurrency || t == ftBCD || t == ftFMTBcd; }
bool IsBcdType(TFieldType t) { return t == ftBCD || t == ftFMTBcd; }
bool IsDateTimeType(TFieldType t) { return t == ftDate || t == ftTime || t == ftDateTime || t == ftTimeStamp; }
bool IsBlobType(TFieldType t) { return t == ftBlob || t == ftMemo || t == ftWideMemo || t == ftGraphic; }

QString FieldTypeName(TFieldType t)
{
    static const char* const names[] = {"ftUnknown", "ftString",     "ftSmallint", "ftInteger",   "ftLargeint",
                                        "ftBoolean", "ftFloat",      "ftCurrency", "ftBCD",       "ftFMTBcd",
                                        "ftDate",    "ftTime",       "ftDateTime", "ftTimeStamp", "ftBlob",
                                        "ftMemo",    "ftWideString", "ftWideMemo", "ftGraphic",   "ftBytes"};
    // Indexed by the enum's value, so the names must stay in TFieldType's declaration order.
    return QString::fromLatin1(names[int(t)]);
}

ParamKind KindOfParam(const QVariant& value, TFieldType type)
{
    if (!value.isValid() || value.isNull())
        return ParamKind::Null;
    const int id = value.typeId();
    // Tested before the switch: a double bound to a date or time parameter is a TDateTime, while
    // the same double anywhere else is Double.
    if (IsDateTimeType(type) && id == QMetaType::Double)
        return ParamKind::DateTimeNumber;
    // A registered type's id is not a constant, so it cannot be a case label.
    if (id == qMetaTypeId<TBcd>())
        return ParamKind::Bcd;
    switch (id) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return ParamKind::Integer;
    case QMetaType::ULongLong:
        return ParamKind::Unsigned;
    case QMetaType::Double:
        return ParamKind::Double;
    case QMetaType::QByteArray:
        return ParamKind::Bytes;
    case QMetaType::QDateTime:
        return ParamKind::DateTime;
    case QMetaType::QDate:
        return ParamKind::Date;
    default:
        return ParamKind::Text;
    }
}

void CheckParamCount(qsizetype expected, qsizetype given, const QString& sql)
{
    if (given != expected)
        throw EDatabaseError(QStringLiteral("Statement has %1 parameters, %2 given").arg(expected).arg(given), sql);
}

}  // namespace platform::db
