/*
 * A query component that, before each open or execute, rewrites its SQL and string parameters for
 * the connection's driver. When a marker file exists, it also dumps the final text and parameter
 * values. On refresh it rebinds the parameter matched to the key field, and on execution errors it
 * keeps a copy of the error. The constructor chains onto the BeforeRefresh and OnExecuteError
 * handlers present at construction. BeforeOpen and BeforeExecute are replaced outright.
 */
#include "components/KvAdQuery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "platform/core/Exceptions.h"

namespace {
QString& DumpFolderOverride()
{
    // A function-local static is built on first use, so its construction cannot depend on static
    // initialisation order.
    static QString folder;
    return folder;
}

bool IsIdentChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

}  // namespace

QString KvSqlDumpFolder()
{
    if (!DumpFolderOverride().isEmpty())
        return DumpFolderOverride();
    // With no override set, the executable's folder is used.
    return QCoreApplication::applicationDirPath();
}

void SetKvSqlDumpFolder(const QString& folder) { DumpFolderOverride() = folder; }

bool KvIsStringParam(const TParam& param)
{
    // A parameter with no declared type counts as a string when it holds a QString.
    const TFieldType t =
        param.DataType == ftUnknown && param.Value().typeId() == QMetaType::QString ? ftString : param.DataType;
    return t == ftString || t == ftMemo || t == ftWideString || t == ftWideMemo;
}

void KvDumpSql(const QString& sqlText, const TParams& params)
{
    try {
        const QDir folder(KvSqlDumpFolder());
        // Dumping happens only when sqldebug.txt exists in the dump folder.
        if (!QFile::exists(folder.filePath(QStringLiteral("sqldebug.txt"))))
            return;
        platform::TStringList lines;
        lines.SetText(sqlText);
        if (params.Count() > 0) {
            lines.Add(QStringLiteral("//Parameters"));
            for (int i = 0; i < params.Count(); ++i) {
                const TParam* p = params.Items(i);
                // Only values are written, in parameter order. Values of parameters with
                // password-like names are masked.
                lines.Add(KvIsPasswordName(p->Name()) ? QStringLiteral("******") : p->AsString());
            }
        }
        lines.SaveToFile(folder.filePath(QStringLiteral("sqlquery.txt")), true);
    } catch (...) {
        // A developer's aid: a failure to write it never stops the query.
    }
}

TKvAdQuery::TKvAdQuery(QObject* owner) : TADQuery(owner)
{
    BeforeOpen = [this](TDataSet* ds) { TranslateHandler(ds); };
    BeforeExecute = [this](TDataSet* ds) { TranslateHandler(ds); };
    savedBeforeRefresh_ = BeforeRefresh;
    BeforeRefresh = [this](TDataSet* ds) { RefreshHandler(ds); };
    savedOnExecuteError_ = OnExecuteError;
    OnExecuteError = [this](TDataSet* q, const EDatabaseError& e) { ErrorHandler(q, e); };
    // "!" and "&" are the library's own marks, never macros.
    ResourceOptions.MacroExpand = false;
}

TKvAdQuery::~TKvAdQuery() = default;

QString TKvAdQuery::GetPrimaryKey() const
{
    // Returns the first field flagged pfInKey, or an empty name when there is none.
    for (int i = 0; i < FieldCount(); ++i)
        if (Fields(i)->ProviderFlags & pfInKey)
            return Fields(i)->FieldName();
    return QString();
}

void TKvAdQuery::TranslateHandler(TDataSet*)
{
    if (!Connection())
        return;
    const QString driver = Connection()->DriverName();
    // Rewritten on every open or execute, from whatever SQL text the query holds at that moment.
    SQL.SetText(KvQuerySQL(driver, SQL.Text()));
    // Values are data: only their marker sections are expanded, never their words.
    TParams& params = Params();
    for (int i = 0; i < params.Count(); ++i) {
        TParam* p = params.Items(i);
        if (KvIsStringParam(*p) && !p->IsNull())
            p->SetValue(ExpandValueMarkers(driver, p->Value().toString()));
    }
    // Dumped after translation, so the file shows what is actually sent.
    KvDumpSql(SQL.Text(), params);
}

void TKvAdQuery::RefreshHandler(TDataSet* dataSet)
{
    const QString key = GetPrimaryKey();
    bool reopen = false;
    // Looks for "<key>=:<param>" in the SQL; for example, key ID with "WHERE ID=:ID" binds
    // parameter ID to the current row's ID value.
    if (!key.trimmed().isEmpty()) {
        const qint64 value = FieldByName(key)->AsLargeInt();
        QString text = SQL.Text();
        text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        // The key as a whole identifier followed by "=:" (ID=:ID, not PID=:X).
        const QString pattern = key + QStringLiteral("=:");
        qsizetype at = -1;
        // Skips matches preceded by an identifier character, so "PID=:X" is passed over for key
        // ID.
        for (qsizetype from = 0; (at = text.indexOf(pattern, from, Qt::CaseInsensitive)) >= 0; from = at + 1)
            if (at == 0 || !IsIdentChar(text.at(at - 1)))
                break;
        if (at >= 0) {
            const qsizetype start = at + pattern.size();
            qsizetype end = start;
            while (end < text.size() && IsIdentChar(text.at(end)))
                ++end;
            const QString name = text.mid(start, end - start);
            TParam* param = name.trimmed().isEmpty() ? nullptr : Params().FindParam(name);
            if (param) {
                // When the current key exceeds 255 and the bound value does not, the parameter's
                // type is cleared and the query is closed and reopened.
                if (value > 255 && param->AsLargeInt() <= 255) {
                    param->DataType = ftUnknown;
                    reopen = true;
                }
                param->SetValue(QVariant(qlonglong(value)));
            }
        }
    }
    if (reopen) {
        Close();
        Open();
    }
    if (savedBeforeRefresh_)
        savedBeforeRefresh_(dataSet);
    // Abort is called only after a reopen, and after the saved BeforeRefresh has run.
    if (reopen)
        platform::Abort();
}

void TKvAdQuery::ErrorHandler(TDataSet* query, const EDatabaseError& error)
{
    // A lost connection is copied as EDBConnectionLost, so the copy keeps its type for later
    // checks; the saved handler still runs afterwards.
    errorCopy_ = error.IsConnectionLost()
                     ? std::make_unique<EDBConnectionLost>(error.Message(), error.SQL(), error.ErrorCode())
                     : std::make_unique<EDatabaseError>(error.Message(), error.SQL(), error.ErrorCode());
    if (savedOnExecuteError_)
        savedOnExecuteError_(query, error);
}
