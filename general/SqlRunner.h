#pragma once
// SQL execution without the service component: statement runners, scripts, commits and rollbacks,
// query creation, counts and sums, generators, row locks, work tables and the developer's dumps. What
// it needs of the program is given to it: the dialect, where the last errors are kept, the
// translation, the error log and the temporary folder. The SQL texts come from SqlText.h.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

#include "platform/db/DatabaseType.h"

class TADConnection;
class TADQuery;
class TADTransaction;
class TDataSet;
class TField;
class TIBDatabase;
class TIBQuery;
class TIBSQL;
class TKvAdQuery;
class TKvIBQuery;
class TParam;
class TParams;
class TSQLDataSet;
namespace platform {
class TStringList;
}

namespace kv {

class SqlRunner {
public:
    struct Seams {
        std::function<QString(const QString&)> translate;  // a Turkish text in the user's language
        std::function<void(const QString&)> logError;      // a line for the error log
        std::function<QString()> tempFolder;               // the per-user temporary folder, ending in "/"
    };

    // The statement and script errors are written to the strings given, which outlive the runner.
    SqlRunner(TDatabaseType dialect, QString& sqlError, QString& scriptError, Seams seams);

    // Connects and starts the transaction when none is active.
    void BaglantiHazirla(TADConnection* connection);
    // The first value of a statement (an invalid value for one that returns no rows); no commit.
    QVariant IlkDeger(TADConnection* connection, const QString& sql);
    QVariant SQLDegerAl(TADConnection* connection, const QString& sql, const QVariant& varsayilan = {});
    // A failing statement gives the default and keeps its message; a lost connection still raises.
    QVariant SQLCalistir1(TADConnection* connection, const QString& sql, const QVariant& varsayilan);
    bool SQLCalistir2(TADQuery* query, const QString& sql);
    QVariant SQLCalistirIB1(TIBSQL* statement, const QString& sql, const QVariant& varsayilan, bool kapat, bool commit);
    bool SQLCalistirIB2(TIBQuery* query, const QString& sql);
    QVariant SQLCalistirIB3(TADTransaction* transaction, const QString& sql, const QVariant& varsayilan, bool commit);

    // The script's lines, written to "sqlquery2.txt" when the dump folder holds "sqldebug.txt".
    void SkriptDokumu(const QStringList& lines) const;
    bool SQLCalistirScr(TADConnection* connection, const QList<platform::TStringList*>& lists, bool commit,
                        const QString& terminator, bool busyCursor);
    bool SkriptCalistir(TADConnection* connection, const QList<platform::TStringList*>& lists, bool commit,
                        const QString& terminator, bool busyCursor);
    static void ListeleriBosalt(const QList<platform::TStringList*>& lists);

    void TrsCommit(TADConnection* connection);
    static void TrsRollBack(TADConnection* connection);
    static void TrsCommitIB(TADTransaction* transaction);
    void TrsUygula(TADConnection* connection, const QList<TDataSet*>& dataSets,
                   const QList<platform::TStringList*>& lists);
    void TrsCommitA(TADConnection* connection, const QList<TDataSet*>& dataSets,
                    const QList<platform::TStringList*>& lists, bool busyCursor, bool commit);
    void TrsCommitB(TADConnection* connection, const QList<TDataSet*>& dataSets,
                    const QList<platform::TStringList*>& lists, TADConnection* second,
                    platform::TStringList* secondList);
    // Commits; a failing commit rolls the transaction back and raises.
    void CommitOrRollBack(TADConnection* connection);
    // A script for a connection that is not connected is a failure, not nothing to do.
    static void BaglantiGerekli(TADConnection* connection, const platform::TStringList* script);
    static void TrsRollbackA(const QList<TDataSet*>& dataSets);
    void ExecProc(TADQuery* query);

    static TKvAdQuery* QueryCreate(TADConnection* connection, const QString& sql, bool unidirectional);
    static TKvIBQuery* QueryCreateIB(TIBDatabase* database, const QString& sql, bool unidirectional);
    void QueryMathAyarla(TADQuery* query) const;
    qint64 KayitSayisiAl1(TADQuery* query, const QString& afterFrom, const QString& countExpr);
    qint64 KayitSayisiAlIB1(TSQLDataSet* dataSet, const QString& afterFrom, const QString& countExpr);
    // The count of a prepared counting query; -1 on failure.
    qint64 Say(TADQuery* count, const QString& afterFrom, const QString& countExpr, const TParams& params);
    qint64 KayitSayisiAl2(TADConnection* connection, const QString& table, const QString& countExpr,
                          const QString& condition, qint64 varsayilan);
    qint64 KayitSayisiAlIB2(TIBSQL* statement, const QString& table, const QString& countExpr, const QString& condition,
                            qint64 varsayilan);
    void SQLSUM(TADQuery* target, TADQuery* source, const QString& firstLine, const QString& extraLine);

    qint64 NewKodu(TADConnection* connection, const QString& generator, qint64 increment);
    // A generator's next value in a dialect; raises when there is none.
    qint64 Cek(TADConnection* connection, qint64 increment, const QString& generator, TDatabaseType dialect);
    static qint64 NewKoduFBIB(TIBDatabase* database, TADTransaction* transaction, qint64 increment,
                              const QString& generator);
    void NewKoduField(TADConnection* connection, TField* field, const QString& generator);
    bool KayitKilitle(const QString& table, const QString& field, const QString& keyField, qint64 keyValue,
                      TADConnection* connection);
    void EmptyTempTable(TADConnection* connection, const QString& table, qint64 user);
    QString EnDeCryptDB(TADConnection* connection, const QString& text, int number);

    TParam* ParamByName(TSQLDataSet* query, const QString& name) const;
    void AliasReplace(TDataSet* query, const QStringList& oldAliases, const QStringList& newAliases) const;
    void DsSaveSQL(TADQuery* query) const;

private:
    TDatabaseType dialect_;
    QString& sqlError_;
    QString& scriptError_;
    Seams seams_;
};

}  // namespace kv
