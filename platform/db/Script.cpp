/*
 * Splits a script text into commands and runs them in order on the connection. SplitCommands feeds
 * the text through SqlScanner and cuts it at each terminator token; a "SET TERM" command is not
 * kept but changes the scanner's terminator for the rest of the text. ExecuteAll runs only the
 * first script's commands and hands each failure to OnError.
 */
#include "platform/db/Script.h"

#include "platform/db/SqlScanner.h"

using namespace platform::db;

QStringList TADScript::SplitCommands(const QString& text)
{
    QStringList commands;
    SqlScanner scanner(text);
    qsizetype start = 0;
    auto finish = [&](qsizetype end) {
        const QString command = text.mid(start, end - start).trimmed();
        if (command.isEmpty())
            return;
        // "SET TERM x" ends with the old terminator; the commands after it end with x.
        if (const auto terminator = SetTermTerminator(command)) {
            scanner.SetTerminator(*terminator);
            return;
        }
        commands << command;
    };
    for (SqlToken t; scanner.Next(t);) {
        if (t.kind == SqlTokenKind::Terminator) {
            finish(t.offset);
            // The next command starts just after the terminator, so a terminator never becomes
            // part of a command.
            start = t.End();
        }
    }
    // Text after the last terminator is a command too; a blank tail is dropped by finish.
    finish(text.size());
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
