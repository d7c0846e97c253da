#include "platform/ui/Fonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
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
    LoadWindowsFonts();
    QFont font(LoadedFamilies().contains(family.toLower()) || QFontDatabase::hasFamily(family)
                   ? family
                   : QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    // Bitmap-era designs look their best without subpixel games.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

}  // namespace platform
