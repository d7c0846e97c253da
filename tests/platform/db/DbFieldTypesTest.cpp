// One table definition through Firebird, SQLite and the SQLite ODBC driver: every backend reports the
// same field type, size and precision for the same kind of column, and reads the same values.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/core/FormatSettings.h"
#include "platform/db/Query.h"
#include "tests/support/FirebirdTestDatabase.h"

namespace {

// One row per column: its name, SQL declaration, the field type every backend must report, the
// expected Size (for the NUMERIC columns the scale, e.g. 2 for NUMERIC(9,2)), precision, and the
// text AsString must give back.
struct Expected {
    const char* column;
    const char* declared;
    TFieldType type;
    int size;
    int precision;
    const char* literal;  // inserted as it stands
    const char* text;     // AsString afterwards (Turkish separators)
};

// The order here is the table's column order, and the INSERT gives values by position, so a row
// added anywhere must keep column and literal together in one entry.
const Expected kColumns[] = {
    {"I", "INTEGER", ftInteger, 0, 0, "-2147483648", "-2147483648"},
    {"S", "SMALLINT", ftSmallint, 0, 0, "-32768", "-32768"},
    {"B", "BIGINT", ftLargeint, 0, 0, "9007199254740993", "9007199254740993"},
    {"V", "VARCHAR(20)", ftString, 20, 0, "'Iğdır'", "Iğdır"},
    {"N2", "NUMERIC(9,2)", ftBCD, 2, 9, "1234567.89", "1234567,89"},
    {"N4", "NUMERIC(18,4)", ftFMTBcd, 4, 18, "-12345678901.2345", "-12345678901,2345"},
    {"D", "DOUBLE PRECISION", ftFloat, 0, 0, "0.5", "0,5"},
    {"DT", "DATE", ftDate, 0, 0, "'2024-02-29'", "29.02.2024"},
    {"TM", "TIME", ftTime, 0, 0, "'13:45:30'", "13:45:30"},
    {"TS", "TIMESTAMP", ftTimeStamp, 0, 0, "'2024-02-29 13:45:30'", "29.02.2024 13:45:30"},
};

void CheckTypes(TADConnection& connection, const QString& table)
{
    // The expected texts use a comma as the decimal separator and day.month.year dates, so
    // 1234567.89 must read back as "1234567,89".
    platform::ScopedFormatSettings turkish{platform::TFormatSettings()};
    QStringList columns, literals;
    for (const Expected& e : kColumns) {
        columns << QStringLiteral("%1 %2").arg(QLatin1String(e.column), QLatin1String(e.declared));
        literals << QString::fromUtf8(e.literal);
    }
    connection.ExecSQL(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns.join(", ")));
    // No column list: each literal lands in the column declared at the same position.
    connection.ExecSQL(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, literals.join(", ")));
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText(QStringLiteral("SELECT * FROM %1").arg(table));
    q.Open();
    // Stops here if the column count differs, so the loop below never looks up fields of a
    // different shape.
    ASSERT_EQ(q.FieldCount(), int(std::size(kColumns)));
    for (const Expected& e : kColumns) {
        SCOPED_TRACE(e.declared);
        const TField* f = q.FieldByName(e.column);
        // Names are compared instead of enum values so that a failure shows both type names.
        EXPECT_EQ(platform::db::FieldTypeName(f->DataType()).toStdString(),
                  platform::db::FieldTypeName(e.type).toStdString());
        EXPECT_EQ(f->Size(), e.size);
        // Precision is checked only for the BCD kinds; the other rows carry 0 there and it is not
        // checked.
        if (platform::db::IsBcdType(e.type)) {
            EXPECT_EQ(f->Precision(), e.precision);
        }
        EXPECT_EQ(f->AsString().toStdString(), e.text);
    }
}

TEST(DbFieldTypesFirebird, OneTypePerKindOfColumn)
{
    TADConnection connection;
    testsupport::OpenTestFirebird(connection);
    const QString table = testsupport::UniqueTestTableName("T_FT_");
    CheckTypes(connection, table);
    // The Firebird table lives in the shared test database, so it is dropped after the check.
    testsupport::DropTestTable(connection, table);
}

TEST(DbFieldTypes, OneTypePerKindOfColumnOnSQLite)
{
    QTemporaryDir dir;
    TADConnection connection;
    connection.SetDriverName("SQLite");
    connection.Params << "Database=" + dir.filePath("t.db");
    CheckTypes(connection, "TURLER");
}

TEST(DbFieldTypes, OneTypePerKindOfColumnThroughOdbc)
{
    QTemporaryDir dir;
    TADConnection connection;
    connection.SetDriverName("ODBC");
    // The same SQLite file format is reached through the ODBC driver, so the same expectations
    // must hold over ODBC.
    connection.Params << "ConnectionString=DRIVER=SQLite3;Database=" + dir.filePath("t.db");
    CheckTypes(connection, "TURLER");
}

}  // namespace
