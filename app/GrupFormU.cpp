/*
 * Sets up the group window's text box through FormuHazirla and gives the heading a large bold
 * font. GrupYaz replaces the heading and every text line of one group, then scrolls back to the
 * top.
 */
#include "app/GrupFormU.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/TsRichEdit.h"
#include "ui_GrupFormU.h"

TGrupFormF::TGrupFormF(QWidget* parent) : TBilgiPenceresi(parent), ui(std::make_unique<Ui::TGrupFormF>())
{
    ui->setupUi(this);
    FormuHazirla({ui->sRichEdit1});
    ui->GrupBaslik->setFont(platform::WindowsFont(QStringLiteral("Tahoma"), 35, true));
}

TGrupFormF::~TGrupFormF() = default;

void TGrupFormF::GrupYaz(TGrup grup)
{
    ui->GrupBaslik->setText(GrupBasligi(grup));
    ui->sRichEdit1->Clear();
    ui->sRichEdit1->AddLines(GrupSatirlari(grup));
    ui->sRichEdit1->moveCursor(QTextCursor::Start);
}
