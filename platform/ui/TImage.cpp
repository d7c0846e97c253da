/*
 * TImage paints its picture into the rectangle that DestRect works out from the control's size and
 * the Center, Proportional and Stretch flags; a change of picture updates the size hint and
 * repaints.
 */
#include "platform/ui/TImage.h"

#include <QPainter>

#include "platform/ui/PaintedProperty.h"

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    // updateGeometry is needed because sizeHint follows the picture's size.
    picture_.OnChange = [this] {
        updateGeometry();
        update();
    };
}

void TImage::SetCenter(bool value) { SetAndUpdate(this, center_, value); }

void TImage::SetProportional(bool value) { SetAndUpdate(this, proportional_, value); }

void TImage::SetStretch(bool value) { SetAndUpdate(this, stretch_, value); }

QRect TImage::DestRect() const
{
    int w = picture_.Width();
    int h = picture_.Height();
    const int cw = width();
    const int ch = height();
    if (stretch_ || (proportional_ && (w > cw || h > ch))) {
        // E.g. a 400x200 picture in a 100x100 control: 100*200 < 100*400, so it becomes 100x50.
        // The 64-bit products keep large sizes from overflowing.
        if (proportional_ && w > 0 && h > 0) {
            // The side that must shrink (or may grow) most decides.
            if (qint64(cw) * h < qint64(ch) * w) {
                h = int(qint64(h) * cw / w);
                w = cw;
            } else {
                w = int(qint64(w) * ch / h);
                h = ch;
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    QRect rect(0, 0, w, h);
    // A picture larger than the control gets a negative offset and is cut off on both sides.
    if (center_)
        rect.moveTo((cw - w) / 2, (ch - h) / 2);
    return rect;
}

QSize TImage::sizeHint() const
{
    return picture_.Empty() ? QWidget::sizeHint() : QSize(picture_.Width(), picture_.Height());
}

void TImage::paintEvent(QPaintEvent*)
{
    if (picture_.Empty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(DestRect(), picture_.Graphic()->Image());
}
