/*
 * A label that emits clicked after a left press and release inside it. Its font colour lives in
 * the palette's WindowText role.
 */
#include "platform/ui/TsLabelFX.h"

#include <QMouseEvent>

TsLabelFX::TsLabelFX(QWidget* parent) : QLabel(parent) {}

void TsLabelFX::SetFontColor(const QColor& color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, color);
    setPalette(pal);
}

QColor TsLabelFX::FontColor() const { return palette().color(QPalette::WindowText); }

void TsLabelFX::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TsLabelFX::mouseReleaseEvent(QMouseEvent* event)
{
    // Moving off the label before release, or releasing another button, gives no click.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}
