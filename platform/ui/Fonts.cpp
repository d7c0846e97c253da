#include "platform/ui/Fonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QSet>
#include <QtEndian>

namespace platform {

namespace {

// ---- A repair of the Tahoma look-alike ------------------------------------------------------------
// Its dotted capital I (U+0130, frequent in Turkish) is a bare stem at the left of the wide advance
// of the serifed I, so that "İNERT" reads "İ NERT". The glyph is rewritten as a composite of the
// font's own I and its dot accent (U+02D9) placed where the old dot was. The new glyph is shorter
// than the old one, so it is written in place and no table moves.

quint16 U16(const QByteArray& d, qsizetype at) { return qFromBigEndian<quint16>(d.constData() + at); }
qint16 S16(const QByteArray& d, qsizetype at) { return qFromBigEndian<qint16>(d.constData() + at); }
quint32 U32(const QByteArray& d, qsizetype at) { return qFromBigEndian<quint32>(d.constData() + at); }
void Put16(QByteArray& d, qsizetype at, qint32 value)
{
    qToBigEndian<quint16>(static_cast<quint16>(value), d.data() + at);
}

struct Table {
    qsizetype offset = -1, length = 0;
    bool Has(qsizetype at, qsizetype size) const { return offset >= 0 && at >= 0 && at + size <= length; }
};

Table FindTable(const QByteArray& font, const char* tag)
{
    if (font.size() < 12)
        return {};
    const int count = U16(font, 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 12 + 16 * i;
        if (record + 16 > font.size())
            return {};
        if (font.mid(record, 4) != QByteArray(tag, 4))
            continue;
        const qsizetype offset = U32(font, record + 8), length = U32(font, record + 12);
        if (offset + length > font.size())
            return {};
        return {offset, length};
    }
    return {};
}

// The glyph of a BMP character through the Windows Unicode cmap (format 4); 0 when it has none.
int GlyphOf(const QByteArray& font, const Table& cmap, char16_t c)
{
    if (!cmap.Has(0, 4))
        return 0;
    const int subtables = U16(font, cmap.offset + 2);
    for (int i = 0; i < subtables; ++i) {
        if (!cmap.Has(4 + 8 * i, 8))
            return 0;
        const qsizetype record = cmap.offset + 4 + 8 * i;
        if (U16(font, record) != 3 || U16(font, record + 2) != 1)
            continue;
        const qsizetype sub = U32(font, record + 4);
        if (!cmap.Has(sub, 14) || U16(font, cmap.offset + sub) != 4)
            return 0;
        const qsizetype st = cmap.offset + sub;
        const int segments = U16(font, st + 6) / 2;
        if (!cmap.Has(sub + 16 + 8 * segments, 0))
            return 0;
        const qsizetype ends = st + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                        ranges = deltas + 2 * segments;
        for (int k = 0; k < segments; ++k) {
            if (c > U16(font, ends + 2 * k) || c < U16(font, starts + 2 * k))
                continue;
            const int delta = S16(font, deltas + 2 * k), range = U16(font, ranges + 2 * k);
            if (range == 0)
                return (c + delta) & 0xFFFF;
            const qsizetype at = ranges + 2 * k + range + 2 * (c - U16(font, starts + 2 * k));
            if (at + 2 > cmap.offset + cmap.length)
                return 0;
            const int glyph = U16(font, at);
            return glyph ? (glyph + delta) & 0xFFFF : 0;
        }
        return 0;
    }
    return 0;
}

struct GlyphBox {
    qsizetype offset = -1, length = 0;  // in the file
    int contours = 0, xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

GlyphBox GlyphAt(const QByteArray& font, const Table& head, const Table& loca, const Table& glyf, int glyph)
{
    if (glyph <= 0 || !head.Has(50, 2))
        return {};
    const bool longOffsets = S16(font, head.offset + 50) != 0;
    const int size = longOffsets ? 4 : 2;
    if (!loca.Has(size * (glyph + 1), size))
        return {};
    auto at = [&](int g) -> qsizetype {
        return longOffsets ? qsizetype(U32(font, loca.offset + 4 * g)) : qsizetype(U16(font, loca.offset + 2 * g)) * 2;
    };
    const qsizetype start = at(glyph), end = at(glyph + 1);
    if (end - start < 10 || !glyf.Has(start, end - start))
        return {};
    const qsizetype p = glyf.offset + start;
    return {p, end - start, S16(font, p), S16(font, p + 2), S16(font, p + 4), S16(font, p + 6), S16(font, p + 8)};
}

QByteArray RepairDottedCapitalI(QByteArray font)
{
    const Table cmap = FindTable(font, "cmap"), head = FindTable(font, "head"), loca = FindTable(font, "loca"),
                glyf = FindTable(font, "glyf");
    const int capitalI = GlyphOf(font, cmap, u'I'), dotted = GlyphOf(font, cmap, u'\u0130'),
              dot = GlyphOf(font, cmap, u'\u02D9');
    const GlyphBox i = GlyphAt(font, head, loca, glyf, capitalI);
    const GlyphBox old = GlyphAt(font, head, loca, glyf, dotted);
    const GlyphBox accent = GlyphAt(font, head, loca, glyf, dot);
    // Only the fault described above: a simple dotted I less than half as wide as the I.
    if (i.offset < 0 || old.offset < 0 || accent.offset < 0 || old.contours <= 0 || old.length < 26 ||
        2 * (old.xMax - old.xMin) >= i.xMax - i.xMin)
        return font;

    const int dx = (i.xMin + i.xMax) / 2 - (accent.xMin + accent.xMax) / 2;
    const int dy = old.yMax - accent.yMax;
    constexpr quint16 ArgsAreWords = 0x0001, ArgsAreXY = 0x0002, RoundToGrid = 0x0004, MoreComponents = 0x0020,
                      UseMyMetrics = 0x0200;
    QByteArray glyph(old.length, '\0');
    Put16(glyph, 0, -1);  // a composite glyph
    Put16(glyph, 2, i.xMin);
    Put16(glyph, 4, qMin(i.yMin, accent.yMin + dy));
    Put16(glyph, 6, i.xMax);
    Put16(glyph, 8, accent.yMax + dy);
    Put16(glyph, 10, ArgsAreWords | ArgsAreXY | RoundToGrid | MoreComponents | UseMyMetrics);
    Put16(glyph, 12, capitalI);
    Put16(glyph, 14, 0);
    Put16(glyph, 16, 0);
    Put16(glyph, 18, ArgsAreWords | ArgsAreXY | RoundToGrid);
    Put16(glyph, 20, dot);
    Put16(glyph, 22, dx);
    Put16(glyph, 24, dy);
    font.replace(old.offset, old.length, glyph);
    return font;
}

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
    // Not "tahomabd.ttf": its outlines draw no heavier than the regular face's. Without it bold
    // Tahoma is the regular face emboldened, which reads as bold.
    for (const char* name : {"tahoma.ttf", "ms_sans_serif.ttf"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const int id = QFontDatabase::addApplicationFontFromData(RepairDottedCapitalI(file.readAll()));
        if (id >= 0)
            for (const QString& family : QFontDatabase::applicationFontFamilies(id))
                LoadedFamilies().insert(family.toLower());
    }
}

QString WindowsFontFamily(const QString& family, bool bold)
{
    // Font database look-ups are slow, and grids ask for their cells' font on every paint.
    static QHash<QString, QString> families;
    const QString key = family.toLower() + (bold ? u'b' : u'r');
    if (const auto it = families.constFind(key); it != families.constEnd())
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
    families.insert(key, name);
    return name;
}

QFont WindowsFont(const QString& family, int pixelHeight, bool bold)
{
    // Forms ask for the same few fonts hundreds of times.
    static QHash<QString, QFont> made;
    const QString key = family.toLower() + QLatin1Char('/') + QString::number(pixelHeight) + (bold ? u'b' : u'r');
    if (const auto it = made.constFind(key); it != made.constEnd())
        return *it;
    QFont font(WindowsFontFamily(family, bold));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferMatch);
    made.insert(key, font);
    return font;
}

}  // namespace platform
