#include "app/BilgiFormU.h"

TBilgiFormF* BilgiFormF = nullptr;

TBilgiFormF::TBilgiFormF(QWidget* parent) : QDialog(parent) {}

TBilgiFormF::~TBilgiFormF()
{
    if (BilgiFormF == this)
        BilgiFormF = nullptr;
}

void TBilgiFormF::DetayDoldur(int) {}
