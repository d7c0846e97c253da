/*
 * Keeps a tool button inside the right edge of the masked edit. The constructor creates it, and
 * each resize or visibility change reruns PlaceButton. A click goes through the virtual
 * ButtonClick, which a subclass may override, before OnButtonClick fires.
 */
#include "platform/ui/TsComboEdit.h"

#include <QResizeEvent>
#include <QToolButton>

TsComboEdit::TsComboEdit(QWidget* parent) : TsMaskEdit(parent), button_(new QToolButton(this))
{
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setText(QStringLiteral("…"));
    button_->setAutoRaise(true);
    connect(button_, &QToolButton::clicked, this, [this] { ButtonClick(); });
    PlaceButton();
}

void TsComboEdit::SetButtonVisible(bool value)
{
    if (value == buttonVisible_)
        return;
    buttonVisible_ = value;
    PlaceButton();
}

void TsComboEdit::ButtonClick()
{
    if (OnButtonClick)
        OnButtonClick(this);
}

void TsComboEdit::resizeEvent(QResizeEvent* event)
{
    TsMaskEdit::resizeEvent(event);
    PlaceButton();
}

void TsComboEdit::PlaceButton()
{
    // The button is as wide as it is high, inside the frame, and the text never runs under it.
    const int side = qMax(0, height() - 4);
    // For a 24-pixel-high edit, side is 20, so the button sits at x = width − 22, y = 2.
    button_->setGeometry(width() - side - 2, 2, side, side);
    button_->setVisible(buttonVisible_);
    setTextMargins(0, 0, buttonVisible_ ? side : 0, 0);
}
