#include "app/HataLog.h"

#include <QFileInfo>

#include "platform/core/CodePage.h"
#include "platform/core/DateTime.h"
#include "platform/core/StringList.h"
#include "platform/core/SysUtils.h"

namespace {

constexpr qint64 kSizeLimit = 20000000;

// Every line break of a text as CR LF, so that multi-line messages keep the file's line ends.
QString CrLf(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

}  // namespace

void THataLog::Ac(const QString& path)
{
    try {
        if (file_.isOpen())
            file_.close();
        hazir_ = false;
        file_.setFileName(path);
        const QFileInfo info(path);
        QIODevice::OpenMode mode = QIODevice::WriteOnly;
        // Too large: started afresh; a file of exactly the limit is still appended to.
        if (info.exists() && info.size() <= kSizeLimit)
            mode |= QIODevice::Append;
        else
            mode |= QIODevice::Truncate;
        hazir_ = file_.open(mode);
    } catch (...) {
        hazir_ = false;  // the log must never stop the program
    }
}

void THataLog::Yaz(const QString& text)
{
    if (!hazir_)
        return;
    try {
        const QString line = platform::FormatDateTime(QString(), platform::Now()) + QStringLiteral(" : ") + CrLf(text) +
                             QStringLiteral("\r\n");
        file_.write(platform::EncodeAnsi(line));
        file_.flush();
    } catch (...) {
        // Lost entry; the program goes on.
    }
}

void THataLog::ExceptionYaz(const QString& message, const QStringList& stack)
{
    QStringList lines = stack;
    lines.prepend(QStringLiteral("."));
    // The time stamp line ends after " : ", then the message, ".", the frames and an empty line.
    Yaz(QStringLiteral("\r\n") + message + QStringLiteral("\r\n") + platform::JoinLinesCrLf(lines));
}
