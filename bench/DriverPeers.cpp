/*
 * Reads the same BENCH10 table through the layer's datasets and through Qt's SQL drivers. Each row
 * is filled into a Row10 and folded into a checksum, so both paths do equal work and their sums
 * can be compared. The connections for each side are opened once and reused across calls.
 */
#include "bench/DriverPeers.h"

#include <QDateTime>
#include <QSqlError>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/BenchFirebird.h"
#include "platform/core/DateTime.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

namespace bench {

const char* BackendName(Backend backend) { return backend == Backend::Firebird ? "firebird" : "sqlite"; }

qint64 Checksum(const Row10& r)
{
    // Times are in days. 1.5 days becomes 129600000 ms after rounding, which removes floating
    // noise before the sum.
    auto ms = [](double t) { return qint64(std::llround(t * 86400000.0)); };
    // Expects AD to be non-empty and AD2 to have at least two characters, which the generated
    // names have. BCD values are rescaled to 4 decimals and summed as integer units.
    return r.id + r.b + r.n.Rescaled(4).Units() + r.ad.size() + ms(r.tarih) + ms(r.zaman) + r.i2 +
           r.n2.Rescaled(4).Units() + r.ad2.size() + ms(r.zaman2) + r.ad.at(0).unicode() + r.ad2.at(1).unicode();
}

TADConnection& OurConnection(Backend backend, const QString& sqliteFile)
{
    if (backend == Backend::Firebird)
        return FirebirdConnection();
    // The SQLite connection is opened with the first file it is given. Later calls return it
    // whatever file they pass.
    static std::unique_ptr<TADConnection> c;
    if (!c) {
        c = std::make_unique<TADConnection>();
        c->SetDriverName(QStringLiteral("SQLite"));
        c->Params << QStringLiteral("Database=") + sqliteFile;
        c->Open();
    }
    return *c;
}

Fields10 FieldsOf(TDataSet& dataSet)
{
    Fields10 f{};
    // The fields are fetched once per dataset, so the row loop does no per-row lookup. The dataset
    // needs at least ten fields.
    for (int i = 0; i < 10; ++i)
        f[size_t(i)] = dataSet.Fields(i);
    return f;
}

void ReadRow(const Fields10& f, Row10& r)
{
    r.id = f[0]->AsLargeInt();
    r.b = f[1]->AsLargeInt();
    r.n = f[2]->AsBCD();
    r.ad = f[3]->AsString();
    r.tarih = f[4]->AsDateTime();
    r.zaman = f[5]->AsDateTime();
    r.i2 = f[6]->AsLargeInt();
    r.n2 = f[7]->AsBCD();
    r.ad2 = f[8]->AsString();
    r.zaman2 = f[9]->AsDateTime();
}

QSqlDatabase QtConnection(Backend backend, const QString& sqliteFile)
{
    const QString name = backend == Backend::Firebird ? QStringLiteral("peer_fb") : QStringLiteral("peer_sqlite");
    // Named connections are reused per backend. As with OurConnection, the SQLite file of the
    // first call stays in use.
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(backend == Backend::Firebird ? "QIBASE" : "QSQLITE", name);
    if (backend == Backend::Firebird) {
        db.setDatabaseName(FirebirdDatabase());
        db.setUserName(QStringLiteral("SYSDBA"));
        db.setPassword(QStringLiteral("masterkey"));
    } else {
        db.setDatabaseName(sqliteFile);
    }
    if (!db.open()) {
        std::fprintf(stderr, "Qt's %s driver cannot open the database: %s\n", BackendName(backend),
                     qPrintable(db.lastError().text()));
        std::exit(1);
    }
    return db;
}

platform::TBcd BcdOf(const QVariant& v)
{
    // The variant type depends on the driver and the precision policy. A double is turned into a
    // BCD of 4 decimals, an integer directly, and anything else is parsed from its text.
    switch (v.typeId()) {
    case QMetaType::Double:
        return platform::TBcd::FromDouble(v.toDouble(), 4);
    case QMetaType::LongLong:
    case QMetaType::Int:
        return platform::TBcd::FromInt(v.toLongLong());
    default:
        return platform::TBcd::Parse(v.toString());
    }
}

double DateTimeOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return platform::QDateToDateTime(v.toDate());
    case QMetaType::QDateTime:
        return platform::QDateTimeToDateTime(v.toDateTime());
    default: {
        // QSQLITE gives the text as stored.
        const QString text = v.toString();
        // A 10-character text such as 2000-01-05 is a DATE. Longer text is read as an ISO
        // timestamp with milliseconds.
        if (text.size() == 10)
            return platform::QDateToDateTime(QDate::fromString(text, Qt::ISODate));
        return platform::QDateTimeToDateTime(QDateTime::fromString(text, Qt::ISODateWithMs));
    }
    }
}

void ReadRow(const QSqlQuery& q, Row10& r)
{
    r.id = q.value(0).toLongLong();
    r.b = q.value(1).toLongLong();
    r.n = BcdOf(q.value(2));
    r.ad = q.value(3).toString();
    r.tarih = DateTimeOf(q.value(4));
    r.zaman = DateTimeOf(q.value(5));
    r.i2 = q.value(6).toLongLong();
    r.n2 = BcdOf(q.value(7));
    r.ad2 = q.value(8).toString();
    r.zaman2 = DateTimeOf(q.value(9));
}

QString SelectSql(int rows)
{
    return QStringLiteral("SELECT ID, B, N, AD, TARIH, ZAMAN, I2, N2, AD2, ZAMAN2 FROM BENCH10_%1").arg(rows);
}

qint64 SumRows(TDataSet& dataSet, int limit)
{
    const Fields10 fields = FieldsOf(dataSet);
    Row10 row;
    qint64 sum = 0;
    // The loop stops at limit rows or at Eof. A negative limit never equals i, so it reads to the
    // end.
    for (int i = 0; i != limit && !dataSet.Eof(); ++i, dataSet.Next()) {
        ReadRow(fields, row);
        sum += Checksum(row);
    }
    return sum;
}

qint64 QtSumRows(Backend backend, const QString& sqliteFile, const QString& sql, int limit)
{
    QSqlQuery q(QtConnection(backend, sqliteFile));
    // Forward-only keeps the driver from caching rows already read. HighPrecision keeps numerics
    // from being narrowed to double before BcdOf.
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    // A failed query prints the driver's error and ends the process.
    if (!q.exec(sql)) {
        std::fprintf(stderr, "Qt's query failed: %s\n", qPrintable(q.lastError().text()));
        std::exit(1);
    }
    Row10 row;
    qint64 sum = 0;
    for (int i = 0; i != limit && q.next(); ++i) {
        ReadRow(q, row);
        sum += Checksum(row);
    }
    return sum;
}

}  // namespace bench
