#pragma once
// The SQL dialect translation and the marker sections, as text: the queries (TKvAdQuery, TKvIBQuery)
// call these on their SQL and string values before each open or execute.
#include <QString>

// The translation flag: MS SQL translation writes Unicode literals and types (N'...', NVARCHAR).
// Process-wide, False at start; written only by TKvGenelCmp's DBIsUnicode setter.
bool UnicodeCeviri();
void SetUnicodeCeviri(bool value);

// Turns the library's source SQL (Firebird SQL with the markers "#001".."#004" and named blocks)
// into the dialect of the driver: "MSSQL" for SQL Server, any other name for Firebird. Raises
// platform::EConvertError only for "#xGEN_ID(" in an INSERT line of the MSSQL path when x is no digit.
QString ConvertSQLDialect(const QString& DriverName, const QString& SQLText);

// Only the expansion of the marker sections and named blocks (the last step of ConvertSQLDialect);
// markers inside comments stay as they are.
QString ExpandSQLMarkers(const QString& DriverName, const QString& Text);
// The same for a string parameter value, which is data, not SQL: its words stay, and nothing in it is
// a comment.
QString ExpandValueMarkers(const QString& DriverName, const QString& Value);

// The SQL a TKvAdQuery runs on the driver: for "IB" the "#003" markers go first (the text between them
// stays), then ConvertSQLDialect.
QString KvQuerySQL(const QString& DriverName, const QString& SQLText);

// Every "#001".."#004" section removed with its text and markers; an unpaired marker ends the
// removal of its kind and the rest stays.
QString KvRemoveMarkerSections(const QString& text);
