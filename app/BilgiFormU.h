#pragma once
// The element detail window: shown modally for one element, created once and reused.
#include <QDialog>

class TBilgiFormF : public QDialog {
    Q_OBJECT
public:
    explicit TBilgiFormF(QWidget* parent = nullptr);
    ~TBilgiFormF() override;

    // Fills the heading and value labels from the record of atomic number t (1 to 116), then the
    // class description.
    void DetayDoldur(int t);
};

extern TBilgiFormF* BilgiFormF;
