/*
 * Test helpers. The database name and password come from environment variables with built-in
 * fallbacks, and recording doubles stand in for the message-box, shell and clock seams. The scoped
 * guards and FixedClock install a double in the constructor and put back what Install returned in
 * the destructor, so nested guards must end in reverse order.
 */
#include "tests/TestSupport.h"

#include <QUuid>

#include <QtGlobal>

#include "platform/db/Connection.h"

namespace testsupport {

QString FirebirdDatabase()
{
    const QString db = qEnvironmentVariable("TABULIX_FB_DATABASE");
    return db.isEmpty() ? QStringLiteral("127.0.0.1:/var/lib/tabulix/test.fdb") : db;
}

QString FirebirdUser() { return QStringLiteral("SYSDBA"); }

QString FirebirdPassword()
{
    const QString pw = qEnvironmentVariable("TABULIX_FB_PASSWORD");
    return pw.isEmpty() ? QStringLiteral("masterkey") : pw;
}

void SetTestFirebird(TADConnection& connection)
{
    connection.SetDriverName(QStringLiteral("IB"));
    connection.Params << QStringLiteral("Database=") + FirebirdDatabase() << QStringLiteral("User_Name=") + FirebirdUser()
                      << QStringLiteral("Password=") + FirebirdPassword();
}

void OpenTestFirebird(TADConnection& connection)
{
    SetTestFirebird(connection);
    connection.Open();
}

QString UniqueTestTableName(const QString& prefix)
{
    // Id128 gives 32 hex digits without braces or dashes; the first 20, upper-cased, follow the
    // prefix, so "T_" yields a 22-character name.
    return prefix + QUuid::createUuid().toString(QUuid::Id128).left(20).toUpper();
}

void DropTestTable(TADConnection& connection, const QString& table)
{
    // Rolls back first so the DROP does not run inside what the test left open, and reopens a
    // connection the test closed.
    if (connection.InTransaction())
        connection.Rollback();
    if (!connection.Connected())
        connection.Open();
    connection.ExecSQL(QStringLiteral("DROP TABLE %1").arg(table));
}

int RecordingMessageBoxes::Show(const QString& text, const QString& caption, unsigned flags)
{
    shown.append({text, caption, flags});
    // Answers are used up in order, one per box; once none are left, every box gets IDOK.
    return answers.isEmpty() ? platform::IDOK : answers.takeFirst();
}

ScopedMessageBoxes::ScopedMessageBoxes(platform::MessageBoxes* boxes)
    : previous_(platform::MessageBoxes::Install(boxes))
{
}

ScopedMessageBoxes::~ScopedMessageBoxes() { platform::MessageBoxes::Install(previous_); }

bool RecordingShell::OpenUrl(const QString& url)
{
    urls.append(url);
    return true;
}

bool RecordingShell::OpenFile(const QString& path)
{
    files.append(path);
    return true;
}

bool RecordingShell::StartProgram(const QString& program, const QStringList& arguments)
{
    programs.append({program, arguments});
    return true;
}

ScopedShell::ScopedShell(platform::Shell* shell) : previous_(platform::Shell::Install(shell)) {}

ScopedShell::~ScopedShell() { platform::Shell::Install(previous_); }

// Installs this object as the clock: CurrentDateTime returns now and TickCount returns tick until
// destruction, and tests may change both fields meanwhile.
FixedClock::FixedClock(QDateTime at) : now(std::move(at)), previous_(platform::Clock::Install(this)) {}

FixedClock::~FixedClock() { platform::Clock::Install(previous_); }

}  // namespace testsupport
