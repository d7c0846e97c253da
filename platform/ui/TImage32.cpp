/*
 * TImage32 paints its 32-bit bitmap into the rectangle that DestRect derives from the scale mode,
 * then places it top left, centred, or tiled from the top left across the whole control. Any
 * change to the bitmap repaints.
 */
#include "platform/ui/TImage32.h"

#include <QPainter>

#include <cmath>

#include "platform/ui/PaintedProperty.h"

TImage32::TImage32(QWidget* parent) : QWidget(parent)
{
    bitmap_.OnChange = [this] { update(); };
}

void TImage32::SetBitmapAlign(TBitmapAlign value) { SetAndUpdate(this, align_, value); }

void TImage32::SetScaleMode(TScaleMode value) { SetAndUpdate(this, scaleMode_, value); }

void TImage32::SetScale(double value)
{
    // A zero or negative scale is ignored and the previous one stays.
    if (value > 0)
        SetAndUpdate(this, scale_, value);
}

void TImage32::SetResampler(const QString& className) { SetAndUpdate(this, resampler_, className); }

QRect TImage32::DestRect() const
{
    const int w = bitmap_.Width();
    const int h = bitmap_.Height();
    if (w == 0 || h == 0)
        return {};
    const int cw = width();
    const int ch = height();
    double sx = 1.0, sy = 1.0;
    switch (scaleMode_) {
    case smNormal:
    // smResize draws at the bitmap's own size here, as smNormal does.
    case smResize:
        break;
    case smStretch:
        sx = double(cw) / w;
        sy = double(ch) / h;
        break;
    case smScale:
        sx = sy = scale_;
        break;
    case smOptimal:
    case smOptimalScaled:
        // E.g. 200x100 in a 100x100 control: min(0.5, 1.0) gives 100x50. A bitmap that fits stays
        // at 1:1 under smOptimal.
        if (w > cw || h > ch)
            sx = sy = std::min(double(cw) / w, double(ch) / h);
        else if (scaleMode_ == smOptimalScaled)
            sx = sy = scale_;
        break;
    }
    const int dw = int(std::lround(w * sx));
    const int dh = int(std::lround(h * sy));
    QRect rect(0, 0, dw, dh);
    // baCustom and baTile start at the top left, as baTopLeft does.
    if (align_ == baCenter)
        rect.moveTo((cw - dw) / 2, (ch - dh) / 2);
    return rect;
}

void TImage32::paintEvent(QPaintEvent*)
{
    if (bitmap_.Empty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, resampler_ != QLatin1String("TNearestResampler"));
    const QRect dest = DestRect();
    // This also keeps the tiling loops from stepping by zero.
    if (dest.isEmpty())
        return;
    if (align_ != baTile) {
        painter.drawImage(dest, bitmap_.Image());
        return;
    }
    for (int y = 0; y < height(); y += dest.height())
        for (int x = 0; x < width(); x += dest.width())
            painter.drawImage(dest.translated(x, y), bitmap_.Image());
}
