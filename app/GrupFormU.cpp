#include "app/GrupFormU.h"

#include <QAction>

#include "app/BilgiFormU.h"
#include "platform/ui/TsRichEdit.h"
#include "ui_GrupFormU.h"

TGrupFormF* GrupFormF = nullptr;

TGrupFormF::TGrupFormF(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TGrupFormF>())
{
    ui->setupUi(this);
    const auto e = BilgiFormOrtak::FormuHazirla(this, {ui->sRichEdit1});
    PopupMenu1 = e.PopupMenu1;
    EditCopy1 = e.EditCopy1;
    EditSelectAll1 = e.EditSelectAll1;
    kapat = e.kapat;
    connect(kapat, &QAction::triggered, this, &TGrupFormF::kapatExecute);
}

TGrupFormF::~TGrupFormF()
{
    if (GrupFormF == this)
        GrupFormF = nullptr;
}

void TGrupFormF::GrupYaz(TGrup grup)
{
    ui->GrupBaslik->setText(GrupBasligi(grup));
    ui->sRichEdit1->Clear();
    ui->sRichEdit1->AddLines(GrupSatirlari(grup));
    ui->sRichEdit1->moveCursor(QTextCursor::Start);
}

void TGrupFormF::FormShow() { setWindowTitle(BilgiFormOrtak::AnaPencereBasligi(this)); }

void TGrupFormF::kapatExecute() { close(); }

void TGrupFormF::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}
