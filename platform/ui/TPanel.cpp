/*
 * Paints a panel as a face fill, then an optional bevel drawn inward ring by ring, then a centred
 * caption; TsPanel swaps the face for a vertical gradient from the default skin manager's section
 * while a skin is active. Align alTop makes the panel watch its parent's resizes and stretch to
 * the parent's width at the top edge, unless the parent's layout already holds it. Mouse moves,
 * leaves and left double clicks reach the optional callbacks after the base widget has handled
 * them.
 */
#include "platform/ui/TPanel.h"

#include <QLayout>
#include <QMouseEvent>
#include <QPainter>

#include "platform/ui/PaintedProperty.h"
#include "platform/ui/SkinManager.h"

// Mouse tracking makes moves with no button held reach mouseMoveEvent and so OnMouseMove.
TPanel::TPanel(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void TPanel::SetCaption(const QString& caption) { SetAndUpdate(this, caption_, caption); }

void TPanel::SetColor(const QColor& color) { SetAndUpdate(this, color_, color); }

void TPanel::SetFontColor(const QColor& color) { SetAndUpdate(this, fontColor_, color); }

void TPanel::SetBevelOuter(TBevelCut value)
{
    bevelOuter_ = value;
    update();
}

void TPanel::SetBevelWidth(int value)
{
    bevelWidth_ = value;
    update();
}

void TPanel::SetAlign(TAlign value)
{
    align_ = value;
    if (QWidget* parent = parentWidget()) {
        // Removing the filter first means any align other than alTop stops the panel from
        // following its parent's resizes.
        parent->removeEventFilter(this);
        if (align_ == TAlign::alTop)
            parent->installEventFilter(this);
    }
    FollowParent();
}

namespace {

bool Holds(const QLayout* layout, const QWidget* widget)
{
    // Nested layouts are searched recursively; a parent without a layout holds nothing.
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget || Holds(item->layout(), widget))
            return true;
    }
    return false;
}

}  // namespace

void TPanel::FollowParent()
{
    // A panel that a host put into its layout is where the layout puts it.
    if (align_ == TAlign::alTop && parentWidget() && !Holds(parentWidget()->layout(), this))
        setGeometry(0, 0, parentWidget()->width(), height());
}

bool TPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        FollowParent();
    // The resize goes on to the base filter rather than being consumed, so the parent still
    // handles it.
    return QWidget::eventFilter(watched, event);
}

void TPanel::showEvent(QShowEvent* event)
{
    // Showing aligns again, so the first visible geometry matches the parent even if no resize has
    // arrived since SetAlign.
    FollowParent();
    QWidget::showEvent(event);
}

void TPanel::PaintFace(QPainter& painter) { painter.fillRect(rect(), color_); }

void TPanel::PaintBevel(QPainter& painter)
{
    if (bevelOuter_ == TBevelCut::bvNone)
        return;
    const QColor light = Qt::white;
    const QColor dark(160, 160, 160);
    // Raised puts light on the top and left edges and dark on the bottom and right; lowered swaps
    // them.
    const QColor topLeft = bevelOuter_ == TBevelCut::bvRaised ? light : dark;
    const QColor bottomRight = bevelOuter_ == TBevelCut::bvRaised ? dark : light;
    const QRect r = rect();
    for (int i = 0; i < bevelWidth_; ++i) {
        const QRect b = r.adjusted(i, i, -i - 1, -i - 1);
        painter.setPen(topLeft);
        painter.drawLine(b.topLeft(), b.topRight());
        painter.drawLine(b.topLeft(), b.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(b.bottomLeft(), b.bottomRight());
        painter.drawLine(b.topRight(), b.bottomRight());
    }
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintFace(painter);
    PaintBevel(painter);
    // A caption of only spaces paints no text.
    if (!caption_.trimmed().isEmpty()) {
        painter.setFont(font());
        painter.setPen(fontColor_);
        painter.drawText(rect(), Qt::AlignCenter, caption_);
    }
}

void TPanel::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    if (OnMouseMove) {
        const QPoint pos = event->position().toPoint();
        OnMouseMove(this, event->modifiers(), pos.x(), pos.y());
    }
}

void TPanel::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (OnDblClick && event->button() == Qt::LeftButton)
        OnDblClick(this);
}

TsPanel::TsPanel(QWidget* parent) : TPanel(parent) {}

void TsPanel::PaintFace(QPainter& painter)
{
    TsSkinManager* manager = TsSkinManager::DefaultManager();
    // CustomColor, a missing manager or an inactive skin all fall back to the plain Color fill.
    if (CustomColor || !manager || !manager->Active()) {
        TPanel::PaintFace(painter);
        return;
    }
    const TsSkinManager::Section s = manager->SkinSection(SkinSection);
    QLinearGradient g(rect().topLeft(), rect().bottomLeft());
    g.setColorAt(0, s.top);
    g.setColorAt(1, s.bottom);
    painter.fillRect(rect(), g);
}
