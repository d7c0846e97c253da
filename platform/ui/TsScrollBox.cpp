/*
 * Stacks controls from the top of a scroll area. The contents widget carries a vertical layout
 * with no margins or spacing that ends in a stretch. Each added control goes in before that
 * stretch, so the stretch takes up any leftover height.
 */
#include "platform/ui/TsScrollBox.h"

#include <QScrollBar>
#include <QVBoxLayout>

TsScrollBox::TsScrollBox(QWidget* parent) : QScrollArea(parent), contents_(new QWidget)
{
    layout_ = new QVBoxLayout(contents_);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addStretch();
    setWidget(contents_);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TsScrollBox::AddTopAligned(QWidget* control)
{
    if (!control)
        return;
    control->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Pins the control at its current height, so the layout only changes its width.
    control->setFixedHeight(control->height());
    // Before the closing stretch.
    layout_->insertWidget(layout_->count() - 1, control);
}

void TsScrollBox::Relayout()
{
    layout_->activate();
    contents_->adjustSize();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}
