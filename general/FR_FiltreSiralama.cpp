/*
 * Builds the sort frame: a title label and five rows, each a field combo and a "Ters" check box,
 * laid out by absolute coordinates from a 242 x 162 design. The constructor creates the widgets,
 * stores them in the public pointers, chains the tab order and calls Place. resizeEvent calls
 * Place again, so the combos widen by the width gained and the check boxes shift right by the same
 * amount.
 */
#include "general/FR_FiltreSiralama.h"

#include <QCheckBox>
#include <QLabel>

#include <array>

#include "components/KvLangComboBox.h"
#include "platform/ui/Fonts.h"

namespace {

constexpr int kDesignWidth = 242;
constexpr int kDesignHeight = 162;

// The rows as designed: tops of the combo and of the check box.
struct Row {
    int comboTop;
    int checkTop;
};
// The combo and the box of a row may have different tops; for example, row 2 puts its combo at 54
// and its box at 56.
constexpr std::array<Row, 5> kRows = {{{30, 30}, {54, 56}, {79, 81}, {104, 103}, {129, 129}}};

}  // namespace

TFR_FiltreSiralama::TFR_FiltreSiralama(QWidget* parent) : TFrame(parent)
{
    resize(kDesignWidth, kDesignHeight);
    // The frame may grow taller but never shorter than the design, since rows are placed at fixed
    // tops.
    setMinimumHeight(kDesignHeight);

    Label16 = new QLabel(QStringLiteral("Sıralanacak Alanlar"), this);
    Label16->setObjectName(QStringLiteral("Label16"));
    Label16->setAlignment(Qt::AlignCenter);
    Label16->setFont(platform::WindowsFont(QStringLiteral("Tahoma"), 11, true));

    // Pointers to the member pointers let one loop fill all ten fields. Combos() and Checks() read
    // them back in the same order, which Place relies on.
    TKvLangComboBox** combos[] = {&ComboSIRA1, &ComboSIRA2, &ComboSIRA3, &ComboSIRA4, &ComboSIRA5};
    QCheckBox** checks[] = {&CheckTERS1, &CheckTERS2, &CheckTERS3, &CheckTERS4, &CheckTERS5};
    QWidget* previous = nullptr;
    for (int i = 0; i < 5; ++i) {
        auto* combo = new TKvLangComboBox(this);
        combo->setObjectName(QStringLiteral("ComboSIRA%1").arg(i + 1));
        combo->setEditable(false);
        combo->setFont(platform::WindowsFont(QStringLiteral("Tahoma"), 11, true));
        QPalette palette = combo->palette();
        palette.setColor(QPalette::Text, Qt::black);
        palette.setColor(QPalette::ButtonText, Qt::black);
        combo->setPalette(palette);
        // No field is selected at the start.
        combo->setCurrentIndex(-1);
        auto* check = new QCheckBox(QStringLiteral("Ters"), this);
        check->setObjectName(QStringLiteral("CheckTERS%1").arg(i + 1));
        *combos[i] = combo;
        *checks[i] = check;
        // Tab order: each row's combo, then its box.
        if (previous)
            setTabOrder(previous, combo);
        setTabOrder(combo, check);
        previous = check;
    }
    Place();
}

void TFR_FiltreSiralama::resizeEvent(QResizeEvent* event)
{
    TFrame::resizeEvent(event);
    Place();
}

void TFR_FiltreSiralama::Place()
{
    // Example: at width 300, grow is 58, so the combos are 228 wide and the boxes start at x 236.
    // A frame narrower than the design shrinks the combos by the same amount.
    const int grow = width() - kDesignWidth;
    Label16->setGeometry(17, 5, 193 + grow, 21);
    const auto combos = Combos();
    const auto checks = Checks();
    for (int i = 0; i < 5; ++i) {
        combos[i]->setGeometry(3, kRows[i].comboTop, 170 + grow, 22);
        checks[i]->setGeometry(178 + grow, kRows[i].checkTop, 60, 21);
    }
}
