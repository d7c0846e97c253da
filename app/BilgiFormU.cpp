#include "app/BilgiFormU.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>

#include "app/Genel.h"
#include "components/KVFormHeader.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TsRichEdit.h"
#include "ui_BilgiFormU.h"

TBilgiFormF* BilgiFormF = nullptr;

namespace BilgiFormOrtak {

QString AnaPencereBasligi(const QWidget* form)
{
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("AnaF"))
            return w->windowTitle();
    if (form && form->parentWidget())
        return form->parentWidget()->window()->windowTitle();
    return {};
}

TImageList* Resimler(QWidget* form)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("AnaF"))
            if (auto* list = w->findChild<TImageList*>(QStringLiteral("Image3232")))
                return list;
    if (auto* own = form->findChild<TImageList*>(QStringLiteral("Image3232"), Qt::FindDirectChildrenOnly))
        return own;
    TImageList* own = platform::CreateImage3232(form);
    own->setObjectName(QStringLiteral("Image3232"));
    return own;
}

FormEylemleri FormuHazirla(QDialog* form, const QList<TsRichEdit*>& kutular)
{
    platform::LoadWindowsFonts();
    form->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    form->setFont(platform::WindowsFont(QStringLiteral("Tahoma"), 11));

    TImageList* resimler = Resimler(form);
    if (auto* header = form->findChild<TKVFormHeader*>(QStringLiteral("KVFormHeader1"))) {
        header->SetTitleFont(platform::WindowsFont(QStringLiteral("MS Sans Serif"), 19, true));
        header->SetTitleFontColor(QColor(36, 44, 53));
        header->SetBevelOuter(TPanel::TBevelCut::bvLowered);
        header->SetBevelWidth(2);
        header->SetImageList(resimler);
        header->SetImageIndex(10);
        header->Loaded();
    }

    FormEylemleri e;
    e.PopupMenu1 = new QMenu(form);
    e.PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    e.EditCopy1 = new QAction(resimler->Icon(14), QStringLiteral("Kopyala"), form);
    e.EditCopy1->setObjectName(QStringLiteral("EditCopy1"));
    e.EditCopy1->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    e.EditSelectAll1 = new QAction(resimler->Icon(13), QStringLiteral("Tümünü Seç"), form);
    e.EditSelectAll1->setObjectName(QStringLiteral("EditSelectAll1"));
    e.EditSelectAll1->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    e.kapat = new QAction(QStringLiteral("kapat"), form);
    e.kapat->setObjectName(QStringLiteral("kapat"));
    e.kapat->setShortcut(QKeySequence(Qt::Key_Escape));
    e.PopupMenu1->addAction(e.EditCopy1);
    e.PopupMenu1->addAction(e.EditSelectAll1);
    form->addActions({e.EditCopy1, e.EditSelectAll1, e.kapat});

    // The standard edit actions work on the box the menu was opened over, else on the focused one.
    auto hedef = std::make_shared<QPointer<TsRichEdit>>();
    for (TsRichEdit* kutu : kutular) {
        kutu->SetPopupMenu(e.PopupMenu1);
        QObject::connect(kutu, &TsRichEdit::PopupOpening, form, [hedef](TsRichEdit* k) { *hedef = k; });
    }
    auto kutu = [hedef, kutular]() -> TsRichEdit* {
        if (*hedef)
            return hedef->data();
        for (TsRichEdit* k : kutular)
            if (k->hasFocus())
                return k;
        return nullptr;
    };
    QObject::connect(e.PopupMenu1, &QMenu::aboutToHide, form, [hedef]() {
        // Triggered actions run after aboutToHide; forget the box once they have.
        QMetaObject::invokeMethod(
            qApp, [hedef]() { *hedef = nullptr; }, Qt::QueuedConnection);
    });
    QObject::connect(e.EditCopy1, &QAction::triggered, form, [kutu]() {
        if (TsRichEdit* k = kutu())
            k->copy();
    });
    QObject::connect(e.EditSelectAll1, &QAction::triggered, form, [kutu]() {
        if (TsRichEdit* k = kutu())
            k->selectAll();
    });
    return e;
}

}  // namespace BilgiFormOrtak

TBilgiFormF::TBilgiFormF(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TBilgiFormF>())
{
    ui->setupUi(this);
    const auto e = BilgiFormOrtak::FormuHazirla(this, {ui->sRichEdit3, ui->sRichEdit2});
    PopupMenu1 = e.PopupMenu1;
    EditCopy1 = e.EditCopy1;
    EditSelectAll1 = e.EditSelectAll1;
    kapat = e.kapat;
    connect(kapat, &QAction::triggered, this, &TBilgiFormF::kapatExecute);
}

TBilgiFormF::~TBilgiFormF()
{
    if (BilgiFormF == this)
        BilgiFormF = nullptr;
}

void TBilgiFormF::DetayDoldur(int t)
{
    if (t < 1 || t > ElementSayisi)
        throw platform::Exception(QStringLiteral("Geçersiz atom numarası: %1").arg(t));
    const ElementKaydi& e = ElementTablosu[t - 1];
    ensurePolished();  // the labels' fonts come from the style sheet
    ui->Label1->setText(QString::number(t));
    const std::pair<QLabel*, const char*> alanlar[] = {
        {ui->LabelBaslik, e.ElementAdi},
        {ui->Label3, e.Sembol},
        {ui->Label4, e.AtomikYigin},
        {ui->Label5, e.ErimeNoktasi},
        {ui->Label6, e.KaynamaNoktasi},
        {ui->Label7, e.ProtonElektronSayisi},
        {ui->Label8, e.NotronSayisi},
        {ui->Label9, e.Sinifi},
        {ui->Label10, e.KristalYapisi},
        {ui->Label11, e.Yogunluk},
        {ui->Label12, e.ElektronDizilisi},
        {ui->Label13, e.BulunusTarihi},
        {ui->Label14, e.BulusuYapan},
        {ui->Label16, e.EldeEdilisSekli},
    };
    for (const auto& [label, value] : alanlar) {
        label->setText(QString::fromUtf8(value));
        // A text longer than its place is still readable in full as the hint.
        label->setToolTip(label->sizeHint().width() > label->width() ? label->text() : QString());
    }
    SinifDetayYaz();
}

void TBilgiFormF::FormShow() { setWindowTitle(BilgiFormOrtak::AnaPencereBasligi(this)); }

void TBilgiFormF::kapatExecute() { close(); }

void TBilgiFormF::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}
