#pragma once
// The 10-column tables the dataset benchmarks read on both backends, kept between runs: ID INTEGER key,
// B BIGINT, N NUMERIC(18,4), AD VARCHAR(40) (Turkish), TARIH DATE, ZAMAN TIMESTAMP, I2 INTEGER,
// N2 NUMERIC(18,4), AD2 VARCHAR(40), ZAMAN2 TIMESTAMP. SQLite keeps the dates as the layer writes them.
#include <QString>

namespace bench {

constexpr int kTableColumns = 10;

// The columns in table order, and a CREATE TABLE text of them (the key without a value of its own).
QString TableColumnsSql();
// BENCH10_<rows> in the Firebird benchmark database.
QString Firebird10Table(int rows);
// The file of a SQLite database in the temporary folder holding table BENCH10_<rows>.
QString SQLite10File(int rows);

}  // namespace bench
