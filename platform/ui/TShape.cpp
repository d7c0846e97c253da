#include "platform/ui/TShape.h"

#include <QPainter>

TShape::TShape(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void TShape::SetBrushColor(const QColor& color)
{
    if (color == brush_)
        return;
    brush_ = color;
    update();
}

void TShape::SetPenColor(const QColor& color)
{
    if (color == pen_)
        return;
    pen_ = color;
    update();
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), brush_);
    p.setPen(pen_);
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
