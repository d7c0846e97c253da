#include "components/KvWinButton.h"

#include <QLinearGradient>
#include <QPainter>

TKvWinButton::TKvWinButton(QWidget* parent) : QPushButton(parent) {}

void TKvWinButton::SetStyleFlag(bool value)
{
    if (styleFlag_ == value)
        return;
    styleFlag_ = value;
    update();
}

void TKvWinButton::SetStartColor(const QColor& value)
{
    if (startColor_ == value)
        return;
    startColor_ = value;
    update();
}

void TKvWinButton::SetEndColor(const QColor& value)
{
    if (endColor_ == value)
        return;
    endColor_ = value;
    update();
}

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
    gradient.setColorAt(1, hover_ ? OverColor : endColor_);
    p.fillRect(rect(), gradient);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
}
