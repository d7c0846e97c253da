// Small text files of the service component: byte-order marks, name=value lines, whole-file saves
// and ini lines kept in a list.
#include "general/SmallFiles.h"

#include <QFile>
#include <QFileInfo>

#include "platform/core/Exceptions.h"
#include "platform/core/IniFile.h"
#include "platform/core/StringList.h"

namespace kv {

quint8 GetFileHeader(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Exception(
            QStringLiteral("I/O error: cannot open \"%1\". %2").arg(fileName, file.errorString()));
    QByteArray head = file.read(3);
    if (file.error() != QFileDevice::NoError)
        throw platform::Exception(
            QStringLiteral("I/O error: cannot read \"%1\". %2").arg(fileName, file.errorString()));
    head.append(3 - head.size(), '\0');
    if (head.startsWith("\xEF\xBB\xBF"))
        return 1;
    if (head.startsWith("\xFF\xFE"))
        return 3;
    if (head.startsWith("\xFE\xFF"))
        return 2;
    return 4;
}

QString FileLoadToString(const QString& fileName, const QString& name)
{
    if (!QFileInfo::exists(fileName))
        return {};
    platform::TStringList lines;
    lines.LoadFromFile(fileName);
    return lines.Values(name);
}

void StringSaveToFile(const QString& text, const QString& fileName)
{
    platform::TStringList lines;
    lines.SetText(text);
    lines.SaveToFile(fileName);
}

void KvWriteIniFile(platform::TStringList& lines, const QString& section, const QString& key, const QString& value)
{
    const QString header = QLatin1Char('[') + section + QLatin1Char(']');
    int index = lines.IndexOf(header);
    if (index < 0)
        index = lines.Add(header);
    const QString line = key + QLatin1Char('=') + value;
    const QString keyName = platform::IniNameKey(key);
    int end = lines.Count();
    for (int i = index + 1; i < lines.Count(); ++i) {
        const QString& current = lines[i];
        if (current.trimmed().startsWith(QLatin1Char('['))) {
            end = i;
            break;
        }
        // An existing key is replaced: a second line would be ignored by every ini reader. Keys
        // compare as those readers compare them (ASCII case only), so "ş" leaves a line "Ş" alone.
        const qsizetype eq = current.indexOf(QLatin1Char('='));
        if (eq > 0 && platform::IniNameKey(QStringView(current).left(eq)) == keyName) {
            lines.SetStrings(i, line);
            return;
        }
    }
    lines.Insert(end, line);
}

}  // namespace kv
