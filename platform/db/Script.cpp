#include "platform/db/Script.h"

#include <QRegularExpression>

QStringList TADScript::SplitCommands(const QString& text)
{
    QStringList commands;
    QString terminator = QStringLiteral(";");
    QString current;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto finish = [&] {
        const QString command = current.trimmed();
        current.clear();
        if (command.isEmpty())
            return;
        static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                                QRegularExpression::CaseInsensitiveOption);
        const auto m = setTerm.match(command);
        if (m.hasMatch()) {
            terminator = m.captured(1);
            return;
        }
        commands << command;
    };
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < n && text.at(j) != c)
                ++j;
            current += QStringView(text).mid(i, qMin(j + 1, n) - i);
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && text.at(i + 1) == QLatin1Char('-')) {
            qsizetype j = i;
            while (j < n && text.at(j) != QLatin1Char('\n'))
                ++j;
            current += QStringView(text).mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && text.at(i + 1) == QLatin1Char('*')) {
            qsizetype j = text.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            current += QStringView(text).mid(i, j - i);
            i = j;
            continue;
        }
        if (QStringView(text).mid(i).startsWith(terminator)) {
            i += terminator.size();
            finish();
            continue;
        }
        // "SET TERM x ;" ends with the old terminator; while the terminator differs, a command
        // "SET TERM ;" ends with the new one, which the loop above already handles.
        current += c;
        ++i;
    }
    finish();
    return commands;
}

bool TADScript::ExecuteAll()
{
    if (!connection_)
        throw EDatabaseError(QStringLiteral("%1: Connection is not defined").arg(objectName()));
    if (SQLScripts.Count() == 0)
        return true;
    bool ok = true;
    for (const QString& command : SplitCommands(SQLScripts.Items(0)->SQL.Text())) {
        try {
            connection_->ExecSQL(command);
        } catch (EDatabaseError& e) {
            ok = false;
            if (!OnError)
                throw;
            OnError(this, this, e);
            if (ScriptOptions.BreakOnError)
                break;
        }
    }
    return ok;
}
