/*
 * Fills the whole widget with the brush colour, then outlines it with an unfilled one-pixel
 * rectangle in the pen colour; the fill covers every pixel, hence opaque painting.
 */
#include "platform/ui/TShape.h"

#include <QPainter>

#include "platform/ui/PaintedProperty.h"

TShape::TShape(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void TShape::SetBrushColor(const QColor& color) { SetAndUpdate(this, brush_, color); }

void TShape::SetPenColor(const QColor& color) { SetAndUpdate(this, pen_, color); }

void TShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), brush_);
    p.setPen(pen_);
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
