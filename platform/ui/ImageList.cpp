/*
 * Holds a list of pictures of one size and builds the program's set of 32 x 32 drawn pictures. A
 * picture enters either ready and scaled, or as a draw function kept in pending_ beside an empty
 * slot in images_. Pixmap runs that function on first request, stores the scaled result and clears
 * the function, so each is drawn at most once. Icon hands out a plain icon for a ready picture,
 * and for an undrawn one an icon engine that asks the list only when painted. Every change emits
 * Changed; CreateImage3232 fills a list with sixteen draw functions that share one process-wide
 * cache of drawn pixmaps.
 */
#include "platform/ui/ImageList.h"

#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <cmath>
#include <optional>
#include <utility>

#include "platform/ui/Fonts.h"

TImageList::TImageList(int width, int height, QObject* owner) : QObject(owner), width_(width), height_(height) {}

// Stretches to exactly width_ x height_ without keeping proportions, so a 64 x 32 pixmap in a 32 x
// 32 list becomes 32 x 32. A pixmap already the right size is returned unchanged, so drawn
// pictures that match the list are not resampled.
QPixmap TImageList::Scaled(const QPixmap& pixmap) const
{
    return pixmap.size() == QSize(width_, height_)
               ? pixmap
               : pixmap.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

int TImageList::Add(const QPixmap& pixmap)
{
    // images_ and pending_ grow together so that one index names the same picture in both; a null
    // entry in pending_ marks the picture as ready.
    images_.append(Scaled(pixmap));
    pending_.append(nullptr);
    emit Changed();
    return int(images_.size()) - 1;
}

int TImageList::AddDrawn(std::function<QPixmap()> draw)
{
    // The empty pixmap is a placeholder; pending_ holds the drawing until Pixmap or the icon
    // engine asks for it.
    images_.append(QPixmap());
    pending_.append(std::move(draw));
    emit Changed();
    return int(images_.size()) - 1;
}

void TImageList::Replace(int index, const QPixmap& pixmap)
{
    // Out-of-range indexes are ignored without signalling a change.
    if (index < 0 || index >= images_.size())
        return;
    images_[index] = pixmap.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Drops any pending drawing so that a later Pixmap call cannot overwrite the replacement.
    pending_[index] = nullptr;
    emit Changed();
}

void TImageList::Clear()
{
    images_.clear();
    pending_.clear();
    emit Changed();
}

// Const but fills the cache, which is why images_ and pending_ are mutable.
QPixmap TImageList::Pixmap(int index) const
{
    if (index < 0 || index >= images_.size())
        return QPixmap();
    if (pending_[index])
        images_[index] = Scaled(std::exchange(pending_[index], nullptr)());
    return images_[index];
}

namespace {

// An icon of a list's picture that asks the list for it only when it is painted.
class ListIconEngine : public QIconEngine {
public:
    // Holds the list through a QPointer, so a list destroyed before the icon is painted leaves
    // list_ null and the icon paints as empty.
    ListIconEngine(const TImageList* list, int index) : list_(list), index_(index) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QIconEngine* clone() const override { return new ListIconEngine(*this); }

private:
    // Asks the list once and keeps the icon; clones made after that carry the stored icon, while
    // clones made before it ask again. When the list is gone an empty icon is stored, so the list
    // is not consulted again.
    const QIcon& Icon()
    {
        if (!icon_ && list_)
            icon_ = QIcon(list_->Pixmap(index_));
        if (!icon_)
            icon_ = QIcon();
        return *icon_;
    }

    QPointer<const TImageList> list_;
    int index_;
    std::optional<QIcon> icon_;
};

}  // namespace

QIcon TImageList::Icon(int index) const
{
    if (index < 0 || index >= images_.size())
        return QIcon();
    // A ready picture needs no engine; a null one gives an empty icon rather than an icon of a
    // null pixmap.
    if (!pending_[index])
        return images_[index].isNull() ? QIcon() : QIcon(images_[index]);
    // The engine keeps the index, not the picture, so the list draws the picture only when the
    // icon is first painted or sized.
    return QIcon(new ListIconEngine(this, index));
}

void TImageList::Draw(QPainter& painter, int x, int y, int index, bool enabled) const
{
    // Pixmap draws a pending picture first, so Draw triggers drawing too.
    const QPixmap p = Pixmap(index);
    if (p.isNull())
        return;
    if (enabled) {
        painter.drawPixmap(x, y, p);
        return;
    }
    // Qt's disabled mode of an icon gives the greyed form; asking for p.size() keeps it the same
    // size as the enabled picture.
    painter.drawPixmap(x, y, QIcon(p).pixmap(p.size(), QIcon::Disabled));
}

namespace platform {

namespace {

using Painter = void (*)(QPainter&);

// Each picture starts transparent so the shapes' antialiased edges blend with whatever is behind
// them.
QPixmap Draw32(Painter paint)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return pm;
}

void Disc(QPainter& p, const QColor& c1, const QColor& c2)
{
    // The gradient centre (12, 10), up and left of the disc centre (16, 16), lights the upper
    // left; the edge colour darkened by 30 percent outlines the disc.
    QRadialGradient g(QPointF(12, 10), 20);
    g.setColorAt(0, c1);
    g.setColorAt(1, c2);
    p.setPen(QPen(c2.darker(130), 1.2));
    p.setBrush(g);
    p.drawEllipse(QRectF(2, 2, 28, 28));
}

void Glyph(QPainter& p, const QString& text, int px)
{
    // The forms' own face: a face of its own would load another font file at start-up.
    p.setFont(platform::WindowsFont(QStringLiteral("Tahoma"), px, true));
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, text);
}

void Page(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(90, 100, 115), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(QColor(150, 165, 185), 1));
    // Rules run 4 pixels apart from 5 below the top to 3 above the bottom: for the document page
    // (6, 3, 20, 26), whose bottom is 29, lines fall at y = 8, 12, 16, 20 and 24.
    for (qreal y = r.top() + 5; y < r.bottom() - 3; y += 4)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

void Help(QPainter& p)
{
    Disc(p, QColor(120, 180, 255), QColor(20, 80, 190));
    Glyph(p, QStringLiteral("?"), 22);
}

void Contact(QPainter& p)
{
    p.setPen(QPen(QColor(150, 110, 30), 1.2));
    p.setBrush(QColor(255, 226, 140));
    p.drawRect(QRectF(3, 8, 26, 18));
    p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(16, 19), QPointF(29, 8)}));
}

void About(QPainter& p)
{
    Disc(p, QColor(120, 230, 200), QColor(0, 130, 110));
    Glyph(p, QStringLiteral("i"), 22);
}

void Web(QPainter& p)
{
    Disc(p, QColor(140, 210, 255), QColor(20, 110, 200));
    p.setPen(QPen(QColor(230, 245, 255), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(10, 2, 12, 28));
    p.drawLine(QPointF(16, 2), QPointF(16, 30));
    p.drawLine(QPointF(2, 16), QPointF(30, 16));
    p.drawLine(QPointF(5, 9), QPointF(27, 9));
    p.drawLine(QPointF(5, 23), QPointF(27, 23));
}

void Document(QPainter& p) { Page(p, QRectF(6, 3, 20, 26)); }

void VersionCheck(QPainter& p)
{
    Disc(p, QColor(150, 230, 140), QColor(30, 140, 40));
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree: the arc starts at 30 degrees, at the upper right where
    // the arrowhead polygon sits, and runs 270 degrees round.
    p.drawArc(QRectF(8, 8, 16, 16), 30 * 16, 270 * 16);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(20, 5), QPointF(27, 11), QPointF(19, 13)}));
}

void Save(QPainter& p)
{
    p.setPen(QPen(QColor(30, 50, 90), 1.2));
    p.setBrush(QColor(60, 100, 170));
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 5, 14, 9));
    p.setBrush(QColor(200, 210, 225));
    p.drawRect(QRectF(9, 19, 14, 9));
}

void Find(QPainter& p)
{
    p.setPen(QPen(QColor(60, 60, 60), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 20), QPointF(28, 28));
    p.setPen(QPen(QColor(70, 90, 120), 2));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(QRectF(4, 4, 18, 18));
}

void Settings(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 120, 135));
    // Drawing happens about the centre (16, 16): eight teeth each rotated another 45 degrees, 360
    // in all, then the wheel and its white hole on top.
    p.translate(16, 16);
    for (int i = 0; i < 8; ++i) {
        p.drawRect(QRectF(-2.5, -14, 5, 6));
        p.rotate(45);
    }
    p.drawEllipse(QRectF(-10, -10, 20, 20));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(-4, -4, 8, 8));
}

void Exit(QPainter& p)
{
    Disc(p, QColor(255, 140, 120), QColor(190, 20, 20));
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The arc from 120 degrees through 300 leaves a 60-degree gap centred on the top, where the
    // vertical line is drawn.
    p.drawArc(QRectF(9, 9, 14, 14), 120 * 16, 300 * 16);
    p.drawLine(QPointF(16, 6), QPointF(16, 15));
}

void Window(QPainter& p)
{
    p.setPen(QPen(QColor(40, 60, 100), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 6, 24, 20));
    p.setBrush(QColor(60, 110, 200));
    p.drawRect(QRectF(4, 6, 24, 5));
}

void Folder(QPainter& p)
{
    p.setPen(QPen(QColor(170, 120, 20), 1.2));
    p.setBrush(QColor(250, 200, 80));
    p.drawPolygon(
        QPolygonF({QPointF(3, 8), QPointF(12, 8), QPointF(15, 11), QPointF(29, 11), QPointF(29, 26), QPointF(3, 26)}));
}

void Favourite(QPainter& p)
{
    QPolygonF star;
    // Ten points 36 degrees apart, alternating outer radius 14 and inner radius 6, starting at -90
    // degrees: point 0 is (16, 3), the top tip.
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 ? 6 : 14;
        const qreal a = (i * 36 - 90) * M_PI / 180;
        star << QPointF(16 + r * std::cos(a), 17 + r * std::sin(a));
    }
    p.setPen(QPen(QColor(190, 130, 0), 1.2));
    p.setBrush(QColor(255, 210, 40));
    p.drawPolygon(star);
}

void SelectAll(QPainter& p)
{
    Page(p, QRectF(7, 4, 18, 24));
    p.setPen(QPen(QColor(0, 90, 200), 1.5, Qt::DashLine));
    p.setBrush(QColor(0, 120, 255, 50));
    p.drawRect(QRectF(3, 2, 26, 28));
}

void Copy(QPainter& p)
{
    Page(p, QRectF(3, 3, 17, 21));
    Page(p, QRectF(12, 8, 17, 21));
}

void PeriodicTable(QPainter& p)
{
    // Antialiasing off keeps the 3 x 4 cells sharp on whole pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    // Rows of a tiny long-form table: columns 0 to 7 of 8, with the first row's two ends only.
    const QColor colours[] = {QColor(30, 80, 200), QColor(0, 170, 170), QColor(210, 30, 30), QColor(0, 140, 0)};
    const int rows[4][8] = {
        {0, -1, -1, -1, -1, -1, -1, 2}, {0, 0, -1, -1, 3, 1, 1, 2}, {0, 0, 0, 0, 3, 3, 1, 2}, {0, 0, 0, 0, 0, 3, 3, 2}};
    // A cell of -1 is left blank; other values pick a colour. Cell (row 0, column 7) fills x 29 to
    // 31 and y 3 to 6.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c)
            if (rows[r][c] >= 0)
                p.fillRect(QRect(1 + c * 4, 3 + r * 5, 3, 4), colours[rows[r][c]]);
    // Two bars below the grid, the darker one above the lighter one.
    p.fillRect(QRect(5, 25, 23, 2), QColor(130, 60, 160));
    p.fillRect(QRect(5, 28, 23, 2), QColor(200, 110, 220));
}

}  // namespace

TImageList* CreateImage3232(QObject* owner)
{
    // Drawn once per process, when first shown; every list shares the pictures.
    static constexpr Painter painters[] = {Help,      Contact,   About,    Web,          Document, VersionCheck,
                                           Save,      Find,      Settings, Exit,         Window,   Folder,
                                           Favourite, SelectAll, Copy,     PeriodicTable};
    // Static: shared by every list this function creates, and filled index by index the first time
    // any list's picture is drawn; the lambdas capture only the index.
    static QPixmap pictures[std::size(painters)];
    auto* list = new TImageList(32, 32, owner);
    list->setObjectName(QStringLiteral("Image3232"));
    for (size_t i = 0; i < std::size(painters); ++i)
        list->AddDrawn([i] {
            if (pictures[i].isNull())
                pictures[i] = Draw32(painters[i]);
            return pictures[i];
        });
    return list;
}

}  // namespace platform
