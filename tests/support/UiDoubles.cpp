/*
 * Implements the recording doubles, the key-script typist and the exception guard. Each double
 * only appends its arguments to public lists and returns a fixed success value, so a test installs
 * one, runs the code, then reads the lists. CapturedExceptions replaces the application's
 * exception handler when it is built and puts the previous one back when it is destroyed, so
 * nested guards must end in reverse order of creation.
 */
#include "tests/support/UiDoubles.h"

#include <QHash>
#include <QTest>

#include "platform/ui/Application.h"

namespace testsupport {

int RecordingMessageBoxes::Show(const QString& text, const QString& caption, unsigned flags)
{
    shown.append({text, caption, flags});
    // Takes answers from the front of the queue, one per box, and answers IDOK once the queue is
    // empty.
    return answers.isEmpty() ? platform::IDOK : answers.takeFirst();
}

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

int RecordingShell::RunAndWait(const QString& program, const QStringList& arguments)
{
    runs.append({program, arguments});
    return 0;
}

void TypeKeys(QWidget* widget, const QString& script)
{
    static const QHash<QString, Qt::Key> keys{
        {QStringLiteral("BS"), Qt::Key_Backspace}, {QStringLiteral("DEL"), Qt::Key_Delete},
        {QStringLiteral("ENTER"), Qt::Key_Return}, {QStringLiteral("ESC"), Qt::Key_Escape},
        {QStringLiteral("LEFT"), Qt::Key_Left},    {QStringLiteral("RIGHT"), Qt::Key_Right},
        {QStringLiteral("HOME"), Qt::Key_Home},    {QStringLiteral("END"), Qt::Key_End},
        {QStringLiteral("UP"), Qt::Key_Up},        {QStringLiteral("DOWN"), Qt::Key_Down},
        {QStringLiteral("TAB"), Qt::Key_Tab},      {QStringLiteral("INS"), Qt::Key_Insert},
        {QStringLiteral("F2"), Qt::Key_F2}};
    for (qsizetype i = 0; i < script.size(); ++i) {
        if (script.at(i) != QLatin1Char('{')) {
            QTest::keyClick(widget, script.at(i).toLatin1());
            continue;
        }
        // The text between the braces is the key name, and i moves onto the closing brace so the
        // loop resumes after it.
        const qsizetype end = script.indexOf(QLatin1Char('}'), i);
        QString name = script.mid(i + 1, end - i - 1);
        i = end;
        Qt::KeyboardModifiers mods;
        // Strips prefixes while more than one character remains: "{^+V}" gives Ctrl+Shift with V,
        // and "{+INS}" gives Shift with INS.
        while (name.size() > 1 && (name.startsWith(QLatin1Char('^')) || name.startsWith(QLatin1Char('+')))) {
            mods |= name.startsWith(QLatin1Char('^')) ? Qt::ControlModifier : Qt::ShiftModifier;
            name.remove(0, 1);
        }
        // Maps a single letter by its offset from Key_A after upper-casing, so "{^v}" and "{^V}"
        // both send Ctrl+V.
        if (name.size() == 1)
            QTest::keyClick(widget, Qt::Key(Qt::Key_A + name.at(0).toUpper().unicode() - 'A'), mods);
        else
            QTest::keyClick(widget, keys.value(name), mods);
    }
}

// Kept in this file, so the header needs no include of the application.
struct CapturedExceptions::Saved {
    platform::Application::ExceptionHandler handler;
};

CapturedExceptions::CapturedExceptions() : saved_(new Saved)
{
    // Keeps the handler that was replaced so the destructor can restore it. The lambda captures
    // this, so any exception raised while the guard is installed lands in this guard's messages.
    saved_->handler = platform::Application::SetExceptionHandler(
        [this](QObject*, const QString& message) { messages.append(message); });
}

CapturedExceptions::~CapturedExceptions()
{
    // Restores the previous handler before Saved is freed, since the handler is moved out of it.
    platform::Application::SetExceptionHandler(std::move(saved_->handler));
    delete saved_;
}

}  // namespace testsupport
