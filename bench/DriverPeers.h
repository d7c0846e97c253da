#pragma once
// Both sides of the dataset benchmarks: our layer, and the peer a Qt developer would pick (Qt's QIBASE
// and QSQLITE drivers through a forward-only QSqlQuery), each reading a row of the 10-column tables
// (BenchTables.h) into the same kinds of values.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <array>

#include "platform/core/Bcd.h"

class TADConnection;
class TDataSet;
class TField;

namespace bench {

enum class Backend { Firebird, SQLite };
const char* BackendName(Backend backend);

// What either side keeps of a row: integers, exact decimals, texts, TDateTime values.
struct Row10 {
    qint64 id = 0, b = 0;
    platform::TBcd n;
    QString ad;
    double tarih = 0, zaman = 0;
    qint64 i2 = 0;
    platform::TBcd n2;
    QString ad2;
    double zaman2 = 0;
};
// A sum of every value of a row, to check that both sides read the same.
qint64 Checksum(const Row10& row);

// Ours: the connection to the benchmark database (Firebird: bench::FirebirdConnection; SQLite: the
// file), kept for the run.
TADConnection& OurConnection(Backend backend, const QString& sqliteFile);
using Fields10 = std::array<TField*, 10>;
Fields10 FieldsOf(TDataSet& dataSet);
void ReadRow(const Fields10& fields, Row10& row);

// Qt's: a QSqlDatabase of its own driver on the same database, opened once.
QSqlDatabase QtConnection(Backend backend, const QString& sqliteFile);
// Reads the current row of a query of the table's columns in order.
void ReadRow(const QSqlQuery& query, Row10& row);
platform::TBcd BcdOf(const QVariant& value);
double DateTimeOf(const QVariant& value);

// The SELECT of every column of BENCH10_<rows>, on either backend.
QString SelectSql(int rows);
// Reads every value of up to limit rows (all when negative) of an open dataset, from its current row
// on; returns the sum of their checksums.
qint64 SumRows(TDataSet& dataSet, int limit = -1);
// Runs sql through Qt's driver, forward-only and with exact decimals, and reads up to limit rows the
// same way.
qint64 QtSumRows(Backend backend, const QString& sqliteFile, const QString& sql, int limit = -1);

}  // namespace bench
