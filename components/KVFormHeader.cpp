/*
 * Paints a title strip on a panel. OurPaint draws a gradient (skipped when a skin is active), the
 * title text, and either an image-list picture or a round bullet. Setters store through
 * SetAndUpdate, and only when it reports a change do they go on to update geometry or fire the
 * change callbacks. The image list and menu item are watched through stored connections:
 * destroying either clears it through its setter, and the destructor cuts those links. MulDiv
 * rounds each gradient band's colour step.
 */
#include "components/KVFormHeader.h"

#include <QFontMetrics>
#include <QPainter>

#include <cstdlib>

#include "platform/ui/Fonts.h"
#include "platform/ui/PaintedProperty.h"
#include "platform/ui/SkinManager.h"

// Example: MulDiv(1, 255, 2) gives p = 255 and q = (255 + 1) / 2 = 128, so 127.5 rounds up.
// MulDiv(1, -255, 2) gives -128, so the half rounds away from zero.
int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // The product is taken in 64 bits so that two large ints cannot overflow before the division.
    const long long p = static_cast<long long>(a) * b;
    const long long q =
        (std::llabs(p) + std::llabs(static_cast<long long>(c)) / 2) / std::llabs(static_cast<long long>(c));
    // The magnitude q is rounded first, and the sign is applied afterwards from the signs of p and
    // c.
    return static_cast<int>(((p < 0) != (c < 0)) ? -q : q);
}

namespace {

// The gradient fill of the bar: n = max(2, min(50, width)) bands of width (width div n), band i in
// the start colour plus MulDiv(i, difference, n - 1) per channel; the rest of the width in the end colour.
void FillGradient(QPainter& painter, const QRect& r, const QColor& from, const QColor& to)
{
    const int width = r.width();
    if (width <= 0 || r.height() <= 0)
        return;
    // Example: width 120 gives n = 50 and bandWidth 2, and the remaining 20 pixels are filled with
    // the end colour. Width 1 gives n = 2 and bandWidth 0, so both bands are empty and the single
    // pixel gets the end colour.
    const int n = std::max(2, std::min(50, width));
    const int bandWidth = width / n;
    const int dr = to.red() - from.red(), dg = to.green() - from.green(), db = to.blue() - from.blue();
    for (int i = 0; i < n; ++i) {
        // Because the last band is i = n - 1, MulDiv(i, d, n - 1) equals d there, so that band is
        // exactly the end colour.
        const QColor c(from.red() + MulDiv(i, dr, n - 1), from.green() + MulDiv(i, dg, n - 1),
                       from.blue() + MulDiv(i, db, n - 1));
        painter.fillRect(QRect(r.left() + i * bandWidth, r.top(), bandWidth, r.height()), c);
    }
    const int rest = width - n * bandWidth;
    if (rest > 0)
        painter.fillRect(QRect(r.left() + n * bandWidth, r.top(), rest, r.height()), to);
}

}  // namespace

TKVFormHeader::TKVFormHeader(QWidget* parent) : TsPanel(parent)
{
    // OurPaint draws the title from title_, so the panel's own caption is set to a single blank.
    title_ = Caption();
    SetCaption(QStringLiteral(" "));
    SetBevelOuter(TBevelCut::bvLowered);
    SetBevelWidth(2);
    resize(width(), kHeight);
    SetAlign(TAlign::alTop);
    titleFont_ = platform::WindowsFont(QStringLiteral("MS Sans Serif"), 19, true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize TKVFormHeader::sizeHint() const
{
    // Example: a title advance of 100 gives 40 + 100 + 20 = 160 pixels of preferred width.
    const int titleEnd = kTitleLeft + QFontMetrics(titleFont_).horizontalAdvance(title_);
    return QSize(titleEnd + kTitleLeft / 2, kHeight);
}

QSize TKVFormHeader::minimumSizeHint() const { return QSize(kTitleLeft, kHeight); }

TKVFormHeader* TKVFormHeader::FindOn(const QWidget* window)
{
    if (!window)
        return nullptr;
    // findChildren searches every descendant, and the first header whose name matches is returned.
    for (TKVFormHeader* header : window->findChildren<TKVFormHeader*>())
        if (header->objectName().compare(QLatin1String("KvFormHeader1"), Qt::CaseInsensitive) == 0)
            return header;
    return nullptr;
}

TKVFormHeader::~TKVFormHeader()
{
    // The destroyed-handlers are lambdas that capture this, so they must not run on a bar that is
    // being torn down.
    disconnect(imageChangeLink_);
    disconnect(imageFreeLink_);
    disconnect(menuFreeLink_);
}

void TKVFormHeader::SetStartColor(const QColor& value) { SetAndUpdate(this, startColor_, value); }

void TKVFormHeader::SetEndColor(const QColor& value) { SetAndUpdate(this, endColor_, value); }

void TKVFormHeader::SetTitle(const QString& value)
{
    if (!SetAndUpdate(this, title_, value))
        return;
    // sizeHint depends on the title's width, so the layout is asked to recompute it.
    updateGeometry();
    if (OnTitleChange)
        OnTitleChange(this);
}

void TKVFormHeader::SetTitleFont(const QFont& value)
{
    if (SetAndUpdate(this, titleFont_, value))
        updateGeometry();
}

void TKVFormHeader::SetTitleFontColor(const QColor& value) { SetAndUpdate(this, titleFontColor_, value); }

void TKVFormHeader::WatchImageList(TImageList* list)
{
    // The previous list's links are cut first, so that its changes or its destruction no longer
    // reach this bar.
    disconnect(imageChangeLink_);
    disconnect(imageFreeLink_);
    imageList_ = list;
    if (!list)
        return;
    imageChangeLink_ = connect(list, &TImageList::Changed, this, &TKVFormHeader::ImageListChanged);
    // A freed list is dropped through the setter, which repaints: the bullet takes its place.
    imageFreeLink_ = connect(list, &QObject::destroyed, this, [this] { SetImageList(nullptr); });
}

void TKVFormHeader::SetImageList(TImageList* value)
{
    WatchImageList(value);
    ImageListChanged();
}

void TKVFormHeader::ImageListChanged()
{
    if (isVisible())
        update();
}

void TKVFormHeader::SetImageIndex(int value)
{
    if (SetAndUpdate(this, imageIndex_, value) && OnImageIndexChange)
        OnImageIndexChange(this);
}

int TKVFormHeader::MenuItemImageIndex(const QAction* item)
{
    const QVariant v = item->property("ImageIndex");
    return v.isValid() ? v.toInt() : -1;
}

void TKVFormHeader::SetMenuItem(QAction* value)
{
    disconnect(menuFreeLink_);
    menuItem_ = value;
    if (!value)
        return;
    // Example: "&Save" becomes the title "Save". Every '&' is removed, including a doubled "&&".
    menuFreeLink_ = connect(value, &QObject::destroyed, this, [this] { SetMenuItem(nullptr); });
    SetImageIndex(MenuItemImageIndex(value));
    SetTitle(value->text().remove(QLatin1Char('&')));
}

void TKVFormHeader::Loaded() { SkinSection = QStringLiteral("TOOLBAR"); }

void TKVFormHeader::AssignComponent(const TKVFormHeader* source, bool copyImages)
{
    if (!source)
        return;
    SetTitleFontColor(source->TitleFontColor());
    SetStartColor(source->StartColor());
    SetEndColor(source->EndColor());
    if (copyImages) {
        WatchImageList(source->ImageList());
        imageIndex_ = source->ImageIndex();
    }
}

QString TKVFormHeader::GetTanim() const
{
    return QStringLiteral("Form başlık çubuğu: renk geçişli zemin üzerinde resim ve başlık yazısı.");
}

void TKVFormHeader::paintEvent(QPaintEvent* event)
{
    TsPanel::paintEvent(event);
    QPainter painter(this);
    OurPaint(painter);
}

void TKVFormHeader::OurPaint(QPainter& painter)
{
    TsSkinManager* manager = TsSkinManager::DefaultManager();
    const bool skinned = manager && manager->Active();

    // 1. Gradient, only without a skin: the client rectangle moved 1 right and down, 2 wider and
    //    2 shorter at the bottom (the right edge grows: it runs past the bevel).
    if (!skinned) {
        const QRect client = rect();
        // Example: a 200 by 30 bar gives corners (1,1) and (201,27), which is 201 pixels wide and
        // 27 high.
        const QRect g(QPoint(client.left() + 1, client.top() + 1), QPoint(client.right() + 2, client.bottom() - 2));
        FillGradient(painter, g, startColor_, endColor_);
    }

    // 2. Title font; an active skin's font colour wins for good.
    if (skinned) {
        const TsSkinManager::Section s = manager->SkinSection(SkinSection);
        const QRgb skinColor = s.fontColor != TsSkinManager::NoColor ? s.fontColor : manager->GlobalFontColor().rgb();
        if ((skinColor & 0xFFFFFF) != TsSkinManager::NoColor && QColor(skinColor).rgb() != titleFontColor_.rgb())
            titleFontColor_ = QColor(skinColor);
    }
    painter.setFont(titleFont_);
    painter.setPen(titleFontColor_);

    // 3. Title at x = 40, centred by the height of an "A".
    const QFontMetrics fm(titleFont_);
    const int h = fm.height();
    // The text is centred by the full font height, and the baseline then sits one ascent below
    // that top. Example: height 30 with a font height of 23 gives y = 3.
    const int y = (height() - h) / 2;
    painter.setBrush(Qt::NoBrush);
    painter.drawText(kTitleLeft, y + fm.ascent(), title_);

    // 4. Picture, or 5. the bullet.
    const int index = menuItem_ ? MenuItemImageIndex(menuItem_) : imageIndex_;
    if (imageList_ && index >= 0) {
        // The picture sits at x = 5 and is centred vertically by the list's image height.
        imageList_->Draw(painter, 5, height() / 2 - imageList_->Height() / 2, index, true);
    } else {
        // The 19-pixel bullet lies at x = 15; for the 30-pixel bar, by = 5.
        const int by = (height() - 20) / 2;
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::black);
        painter.setBrush(endColor_);
        painter.drawEllipse(QRect(15, by, 19, 19));
    }
}
