/*
 * Expands macros in a query's text before it is parsed, and runs statements that return no rows.
 * TMacro::SqlText writes a macro's value as an SQL literal or identifier. ExpandedSQL scans the
 * text token by token and replaces "!NAME" and "&NAME". SelectText hands the expanded text to
 * TSQLDataSet, which parses the parameters, and ExecSQL binds their values by the parsed names
 * before running the statement through Run.
 */
#include "platform/db/Query.h"

#include "platform/core/SysUtils.h"
#include "platform/db/SqlScanner.h"

using namespace platform::db;

QString TMacro::SqlText() const
{
    // An unassigned or null value writes NULL, whatever the type.
    if (!Value.isValid() || Value.isNull())
        return QStringLiteral("NULL");
    switch (DataType) {
    case mdString: {
        QString text = Value.toString();
        // Single quotes are doubled: O'Hara becomes 'O''Hara'.
        text.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    case mdIdentifier: {
        // Quoted unless it is a plain name already.
        const QString name = Value.toString();
        // A plain name is not empty, does not start with a digit and holds only SQL name
        // characters. Otherwise it is quoted: order date becomes "order date".
        bool plain = !name.isEmpty() && !name.at(0).isDigit();
        for (const QChar c : name)
            plain = plain && IsSqlNameChar(c);
        if (plain)
            return name;
        QString quoted = name;
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    case mdFloat:
        // The shortest text that reads back as the same double: 0.1 gives 0.1.
        return QString::number(Value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case mdInteger:
        return QString::number(Value.toLongLong());
    case mdRaw:
    default:
        return Value.toString();
    }
}

TMacro* TADQuery::MacroByName(const QString& name)
{
    // QHash::operator[] adds an empty macro on first use, and the first spelling becomes its Name.
    // The macro stays unassigned, so ExpandedSQL leaves its text as written until a value is set.
    TMacro& m = macros_[name.toUpper()];
    if (m.Name.isEmpty())
        m.Name = name;
    return &m;
}

QString TADQuery::ExpandedSQL() const
{
    const QString text = SQL.Text();
    if (!ResourceOptions.MacroExpand || macros_.isEmpty())
        return text;
    QString out;
    out.reserve(text.size());
    SqlScanner scanner(text);
    SqlToken pending;  // a "!" or "&" waiting for the name after it
    bool havePending = false;
    for (SqlToken t; scanner.Next(t);) {
        if (havePending) {
            havePending = false;
            // Only a word that starts right after the sign names a macro: "! X" stays as written.
            const auto it = t.kind == SqlTokenKind::Word && t.offset == pending.End()
                                ? macros_.constFind(scanner.TextOf(t).toString().toUpper())
                                : macros_.constEnd();
            if (it != macros_.constEnd() && it->Value.isValid()) {
                const bool raw = text.at(pending.offset) == QLatin1Char('!');
                out += raw ? it->Value.toString() : it->SqlText();
                continue;
            }
            // With no macro, the sign is written as it stands, and the current token is handled
            // below, where it may start a new pending sign.
            out += scanner.TextOf(pending);
        }
        const QStringView piece = scanner.TextOf(t);
        if (t.kind == SqlTokenKind::Other && (piece == u"!" || piece == u"&")) {
            pending = t;
            havePending = true;
            continue;
        }
        out += piece;
    }
    // A sign at the very end of the text is kept.
    if (havePending)
        out += scanner.TextOf(pending);
    return out;
}

TADQuery::TADQuery(QObject* owner) : TSQLDataSet(owner) {}

TADQuery::~TADQuery() = default;

void TADQuery::ExecSQL()
{
    if (BeforeExecute)
        BeforeExecute(this);
    const ParsedSql& parsed = ParsedSelect();
    QVector<QVariant> values;
    QVector<TFieldType> types;
    Params().BindValues(parsed.names, values, types);
    SetLastSQL(ParsedText());
    // Run reports and rethrows a database error, so AfterExecute runs only when the statement
    // succeeded.
    Run(parsed.sql, values, types, [&](Statement& statement) {
        KeepRowsAffected(statement);
        // A result a batch gave (or a SELECT run this way) is read to its end, so that an error of a
        // later statement of the batch is raised here.
        QVector<QVariant> row;
        while (statement.Fetch(row)) {}
    });
    if (AfterExecute)
        AfterExecute(this);
}
