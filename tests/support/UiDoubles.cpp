#include "tests/support/UiDoubles.h"

namespace testsupport {

int RecordingMessageBoxes::Show(const QString& text, const QString& caption, unsigned flags)
{
    shown.append({text, caption, flags});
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

}  // namespace testsupport
