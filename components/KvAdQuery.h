#pragma once
// Unit KvAdQuery: the query component; the dialect translation it applies is text/SqlDialect.h.
#include <QString>

#include <memory>

#include "platform/db/Query.h"
#include "text/SqlDialect.h"
#include "text/SqlText.h"

// "sqlquery.txt" is written next to "sqldebug.txt" in this folder: the program's folder unless a
// test names another one (an empty name restores the program's folder).
QString KvSqlDumpFolder();
void SetKvSqlDumpFolder(const QString& folder);
// Writes "sqlquery.txt" (UTF-8 with the mark, CR LF) when "sqldebug.txt" exists: the SQL lines, then
// "//Parameters" and one line per parameter value. Values of parameters whose name says password
// ("PASSWORD", "PASS", "SIFRE", "ŞİFRE", "PAROLA", "PWD") are written as "******". Never raises.
void KvDumpSql(const QString& sqlText, const TParams& params);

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
