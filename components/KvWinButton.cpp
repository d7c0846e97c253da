/*
 * When StyleFlag is set, the button paints itself: a top-to-bottom gradient from the start colour
 * to the end colour, or to OverColor while the pointer is over it, then a frame and its centred
 * text. Otherwise it paints as a plain push button. The enter and leave events keep the hover
 * state and ask for a repaint.
 */
#include "components/KvWinButton.h"

#include <QLinearGradient>
#include <QPainter>

#include "platform/ui/PaintedProperty.h"

TKvWinButton::TKvWinButton(QWidget* parent) : QPushButton(parent) {}

void TKvWinButton::SetStyleFlag(bool value) { SetAndUpdate(this, styleFlag_, value); }

void TKvWinButton::SetStartColor(const QColor& value) { SetAndUpdate(this, startColor_, value); }

void TKvWinButton::SetEndColor(const QColor& value) { SetAndUpdate(this, endColor_, value); }

void TKvWinButton::enterEvent(QEnterEvent* event)
{
    hover_ = true;
    update();
    QPushButton::enterEvent(event);
}

void TKvWinButton::leaveEvent(QEvent* event)
{
    hover_ = false;
    update();
    QPushButton::leaveEvent(event);
}

void TKvWinButton::paintEvent(QPaintEvent* event)
{
    if (!styleFlag_) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter p(this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomLeft());
    gradient.setColorAt(0, startColor_);
    // OverColor is a plain member, so changing it shows only at the next repaint.
    gradient.setColorAt(1, hover_ ? OverColor : endColor_);
    p.fillRect(rect(), gradient);
    p.setPen(palette().color(QPalette::Mid));
    // Shrunk by one pixel so that the frame's right and bottom edges fall inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
}
