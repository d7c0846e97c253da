#include "platform/ui/Fonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QSet>

namespace platform {

namespace {

QSet<QString>& LoadedFamilies()
{
    static QSet<QString> families;
    return families;
}

}  // namespace

void LoadWindowsFonts()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    const QDir dir(QStringLiteral("/usr/share/wine/fonts"));
    for (const char* file : {"tahoma.ttf", "tahomabd.ttf", "ms_sans_serif.ttf"}) {
        const QString path = dir.filePath(QString::fromLatin1(file));
        if (!QFile::exists(path))
            continue;
        const int id = QFontDatabase::addApplicationFont(path);
        if (id >= 0)
            for (const QString& family : QFontDatabase::applicationFontFamilies(id))
                LoadedFamilies().insert(family.toLower());
    }
}

QFont WindowsFont(const QString& family, int pixelHeight, bool bold)
{
    // Font database look-ups are slow and forms ask for the same few fonts hundreds of times.
    static QHash<QString, QFont> made;
    const QString key = family.toLower() + QLatin1Char('/') + QString::number(pixelHeight) + (bold ? u'b' : u'r');
    if (const auto it = made.constFind(key); it != made.constEnd())
        return *it;
    LoadWindowsFonts();
    QString name = family;
    // The MS Sans Serif look-alike is a bitmap font with three sizes and no bold; Tahoma, its
    // successor, stands in wherever it cannot draw.
    if (name.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0) {
        if (bold || !QFontDatabase::hasFamily(name) || !QFontDatabase::isScalable(name))
            name = QStringLiteral("Tahoma");
    }
    if (!QFontDatabase::hasFamily(name))
        name = QStringLiteral("DejaVu Sans");
    QFont font(name);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferMatch);
    made.insert(key, font);
    return font;
}

}  // namespace platform
