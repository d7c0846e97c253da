#pragma once
// TPanelFiltreA: the small panel that shows the wait message in the middle of a form while a long
// query runs (when the host has no wait form of its own). Named "PanelFILTRE" on its form.
#include <QLabel>

#include "platform/ui/TPanel.h"

class TPanelFiltreA : public TsPanel {
    Q_OBJECT

public:
    // A 300 x 74 panel owned by the form, its label filling it: navy, 14 points, centred.
    explicit TPanelFiltreA(QWidget* form);

    QLabel* Label() const { return label_; }

private:
    QLabel* label_;
};
