/*
 * Builds the wait panel: a margin-free vertical layout holding one centred, word-wrapped label
 * named LabelFILTRE, with navy text at 14 points and the shared panel background.
 */
#include "general/PanelFiltreA.h"

#include <QVBoxLayout>

#include "general/ControlHelpers.h"

TPanelFiltreA::TPanelFiltreA(QWidget* form) : TsPanel(form), label_(new QLabel(this))
{
    SetCaption(QStringLiteral(" "));
    resize(300, 74);
    auto* layout = new QVBoxLayout(this);
    // No margins, so the label fills the whole panel.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_);
    label_->setObjectName(QStringLiteral("LabelFILTRE"));
    label_->setMinimumHeight(40);
    label_->setAlignment(Qt::AlignCenter);
    label_->setWordWrap(true);
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label_->setPalette(palette);
    QFont font = label_->font();
    font.setPointSize(14);
    label_->setFont(font);
    kv::PanelBackground({this});
}
