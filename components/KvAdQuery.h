#pragma once
// Unit KvAdQuery: the SQL dialect translation and the query component.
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

#include <memory>

#include "platform/db/Query.h"

// "sqlquery.txt" is written next to "sqldebug.txt" in this folder: the program's folder unless a
// test names another one (an empty name restores the program's folder).
QString KvSqlDumpFolder();
void SetKvSqlDumpFolder(const QString& folder);
// Writes "sqlquery.txt" (UTF-8 with the mark, CR LF) when "sqldebug.txt" exists: the SQL lines, then
// "//Parameters" and one line per parameter value. Values of parameters whose name says password
// ("PASSWORD", "PASS", "SIFRE", "ŞİFRE", "PAROLA", "PWD") are written as "******". Never raises.
void KvDumpSql(const QString& sqlText, const TParams& params);
// Whether a name says password: it contains PASS, PWD, SIFRE, ŞİFRE or PAROLA, case ignored. Dumps
// never write such values.
bool KvIsPasswordName(const QString& name);

// The library's query: translates its SQL text into the connection's dialect at every open and
// execute, re-reads by the primary key on refresh, and keeps a copy of the last execution error.
class TKvAdQuery : public TADQuery {
    Q_OBJECT

public:
    explicit TKvAdQuery(QObject* owner = nullptr);
    ~TKvAdQuery() override;

    // The name of the first field that belongs to the primary key; empty when there is none.
    QString GetPrimaryKey() const;
    // The last error of an open, execute or update (message and SQL); nullptr before the first one.
    const EDatabaseError* ErrorCopy() const { return errorCopy_.get(); }

private:
    void TranslateHandler(TDataSet* dataSet);
    void RefreshHandler(TDataSet* dataSet);
    void ErrorHandler(TDataSet* query, const EDatabaseError& error);

    TDataSetNotifyEvent savedBeforeRefresh_;
    std::function<void(TDataSet*, const EDatabaseError&)> savedOnExecuteError_;
    std::unique_ptr<EDatabaseError> errorCopy_;
};

// Parameter types whose values the queries translate.
bool KvIsStringParam(const TParam& param);
