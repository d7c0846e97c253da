#pragma once
// TFR_FiltreSiralama: the frame of the sort page, 242 x 162: a title and five rows, each a field
// combo ("ComboSIRA1".."ComboSIRA5") and a "Ters" check box ("CheckTERS1".."CheckTERS5", checked =
// descending). The combos grow with the frame's width; the check boxes keep to its right edge.
#include <QList>

#include "platform/ui/TFrame.h"

class QCheckBox;
class QLabel;
class TKvLangComboBox;

class TFR_FiltreSiralama : public TFrame {
    Q_OBJECT
public:
    explicit TFR_FiltreSiralama(QWidget* parent = nullptr);

    QLabel* Label16;
    TKvLangComboBox *ComboSIRA1, *ComboSIRA2, *ComboSIRA3, *ComboSIRA4, *ComboSIRA5;
    QCheckBox *CheckTERS1, *CheckTERS2, *CheckTERS3, *CheckTERS4, *CheckTERS5;

    // The rows in order, as the sort operations take them.
    QList<TKvLangComboBox*> Combos() const { return {ComboSIRA1, ComboSIRA2, ComboSIRA3, ComboSIRA4, ComboSIRA5}; }
    QList<QCheckBox*> Checks() const { return {CheckTERS1, CheckTERS2, CheckTERS3, CheckTERS4, CheckTERS5}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Place();
};
