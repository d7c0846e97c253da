/*
 * Desktop implementation of the Shell seam through Qt. Addresses and files go to QDesktopServices,
 * programs start detached through QProcess, and OpenDocument runs xdg-open, or else gio open, and
 * waits for it through RunAndWait. The base class also supplies a fallback OpenDocument that
 * checks the verb and then calls OpenFile, plus FindProgram and RunAndWait, which any installed
 * double inherits. IsWebAddress checks addresses without touching the desktop.
 */
#include "platform/ui/Shell.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

namespace {

// The verb is trimmed and compared without case: " Open " and "EDIT" open the document, while
// "print" opens nothing.
bool OpensDocuments(const QString& verb)
{
    const QString v = verb.trimmed().toLower();
    return v.isEmpty() || v == QLatin1String("open") || v == QLatin1String("edit");
}

class DesktopShell : public Shell {
public:
    bool OpenUrl(const QString& url) override { return QDesktopServices::openUrl(QUrl(url)); }
    bool OpenFile(const QString& path) override
    {
        // A missing path answers false without asking the desktop.
        return QFileInfo::exists(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    bool StartProgram(const QString& program, const QStringList& arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }
    bool OpenDocument(const QString& path, const QString& verb) override
    {
        if (!OpensDocuments(verb) || !QFileInfo(path).isFile())
            return false;
        // The desktop's opener, waited for: it ends when it has handed the document on, or with the
        // program it ran.
        QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        QStringList arguments{path};
        // gio needs its "open" subcommand before the path, giving "gio open <path>".
        if (opener.isEmpty()) {
            opener = QStandardPaths::findExecutable(QStringLiteral("gio"));
            arguments.prepend(QStringLiteral("open"));
        }
        if (opener.isEmpty())
            return false;
        // Success needs exit code 0; the -1 that RunAndWait gives for a failed start or a crash is
        // also false.
        return RunAndWait(opener, arguments) == 0;
    }
};

}  // namespace

Shell& Shell::Default()
{
    static DesktopShell shell;
    return shell;
}

bool Shell::OpenDocument(const QString& path, const QString& verb) { return OpensDocuments(verb) && OpenFile(path); }

QString Shell::FindProgram(const QString& name) const { return QStandardPaths::findExecutable(name); }

// A local event loop waits for the process, so the application keeps handling its events
// meanwhile. The finished signal is connected before start so that an early end still quits the
// loop.
int Shell::RunAndWait(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return -1;
    // A process that has already ended skips the loop, which would otherwise wait for a finished
    // signal that has already come.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool IsWebAddress(const QString& url, bool allowMail)
{
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    if (!u.isValid())
        return false;
    const QString scheme = u.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !u.host().isEmpty();
    return allowMail && scheme == QLatin1String("mailto") && u.path().contains(QLatin1Char('@'));
}

}  // namespace platform
