#include "app/GrupFormU.h"

TGrupFormF* GrupFormF = nullptr;

TGrupFormF::TGrupFormF(QWidget* parent) : QDialog(parent) {}

TGrupFormF::~TGrupFormF()
{
    if (GrupFormF == this)
        GrupFormF = nullptr;
}

void TGrupFormF::GrupYaz(TGrup) {}
