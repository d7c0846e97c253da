#include "app/BilgiFormU.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/Genel.h"
#include "components/KVFormHeader.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Tag.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/FormPlacement.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TsRichEdit.h"
#include "ui_BilgiFormU.h"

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

}  // namespace BilgiFormOrtak

TBilgiPenceresi::TBilgiPenceresi(QWidget* parent) : QDialog(parent) {}

void TBilgiPenceresi::FormuHazirla(const QList<TsRichEdit*>& kutular)
{
    platform::LoadWindowsFonts();
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(platform::WindowsFont(QStringLiteral("Tahoma"), 11));
    // Fonts are set here, through the stand-in rule of WindowsFont; the forms' style sheets give
    // colours only, as a font named there would bypass the rule.
    for (TsRichEdit* kutu : kutular)
        kutu->setFont(platform::WindowsFont(QStringLiteral("Tahoma"), 11, true));

    IcerigiKaydir();

    TImageList* resimler = BilgiFormOrtak::Resimler(this);
    if (auto* header = findChild<TKVFormHeader*>(QStringLiteral("KVFormHeader1"))) {
        header->SetTitleFont(platform::WindowsFont(QStringLiteral("MS Sans Serif"), 19, true));
        header->SetTitleFontColor(QColor(36, 44, 53));
        header->SetBevelOuter(TPanel::TBevelCut::bvLowered);
        header->SetBevelWidth(2);
        header->SetImageList(resimler);
        header->SetImageIndex(10);
        header->Loaded();
    }

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    EditCopy1 = new QAction(resimler->Icon(14), QStringLiteral("Kopyala"), this);
    EditCopy1->setObjectName(QStringLiteral("EditCopy1"));
    EditCopy1->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    EditSelectAll1 = new QAction(resimler->Icon(13), QStringLiteral("Tümünü Seç"), this);
    EditSelectAll1->setObjectName(QStringLiteral("EditSelectAll1"));
    EditSelectAll1->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    kapat = new QAction(QStringLiteral("kapat"), this);
    kapat->setObjectName(QStringLiteral("kapat"));
    kapat->setShortcut(QKeySequence(Qt::Key_Escape));
    PopupMenu1->addAction(EditCopy1);
    PopupMenu1->addAction(EditSelectAll1);
    addActions({EditCopy1, EditSelectAll1, kapat});
    connect(kapat, &QAction::triggered, this, &TBilgiPenceresi::kapatExecute);

    // The standard edit actions work on the box the menu was opened over, else on the focused one.
    auto hedef = std::make_shared<QPointer<TsRichEdit>>();
    for (TsRichEdit* kutu : kutular) {
        kutu->SetPopupMenu(PopupMenu1);
        QObject::connect(kutu, &TsRichEdit::PopupOpening, this, [hedef](TsRichEdit* k) { *hedef = k; });
    }
    auto kutu = [hedef, kutular]() -> TsRichEdit* {
        if (*hedef)
            return hedef->data();
        for (TsRichEdit* k : kutular)
            if (k->hasFocus())
                return k;
        return nullptr;
    };
    QObject::connect(PopupMenu1, &QMenu::aboutToHide, this, [hedef]() {
        // Triggered actions run after aboutToHide; forget the box once they have.
        QMetaObject::invokeMethod(
            qApp, [hedef]() { *hedef = nullptr; }, Qt::QueuedConnection);
    });
    QObject::connect(EditCopy1, &QAction::triggered, this, [kutu]() {
        if (TsRichEdit* k = kutu())
            k->copy();
    });
    QObject::connect(EditSelectAll1, &QAction::triggered, this, [kutu]() {
        if (TsRichEdit* k = kutu())
            k->selectAll();
    });
}

// The designed controls stand on a page of the designed size in a scroll area that fills the window:
// at its designed size the window shows the whole page; on a smaller screen the window shrinks to the
// screen and the page scrolls, so that no box runs past the screen's edge.
void TBilgiPenceresi::IcerigiKaydir()
{
    const QSize tasarim = maximumSize();
    auto* sayfa = new QWidget;
    sayfa->setObjectName(QStringLiteral("Sayfa"));
    sayfa->setFixedSize(tasarim);
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->isWindow())
            continue;
        const bool gizli = w->isHidden();
        const QRect yer = w->geometry();
        removeEventFilter(w);  // a top-aligned panel follows its parent: from now on the page
        w->setParent(sayfa);
        w->setGeometry(yer);
        if (auto* panel = qobject_cast<TPanel*>(w))
            panel->SetAlign(panel->Align());
        w->setHidden(gizli);
    }
    auto* kaydirma = new QScrollArea(this);
    kaydirma->setObjectName(QStringLiteral("Kaydirma"));
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidget(sayfa);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(kaydirma);
    setMinimumSize(tasarim.boundedTo(QSize(320, 240)));
    setMaximumSize(tasarim);
    resize(tasarim);
}

void TBilgiPenceresi::FormShow() { setWindowTitle(BilgiFormOrtak::AnaPencereBasligi(this)); }

void TBilgiPenceresi::kapatExecute() { close(); }

void TBilgiPenceresi::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
    // Each time at its designed size, made smaller only where the screen is, and centred on it.
    if (!event->spontaneous()) {
        resize(maximumSize());
        platform::FitAndCentreOnScreen(this);
    }
}

TBilgiFormF::TBilgiFormF(QWidget* parent) : TBilgiPenceresi(parent), ui(std::make_unique<Ui::TBilgiFormF>())
{
    ui->setupUi(this);
    FormuHazirla({ui->sRichEdit3, ui->sRichEdit2});
    // Caption and value labels: MS Sans Serif 8 pt bold, which its bitmap look-alike cannot draw.
    const QFont etiket = platform::WindowsFont(QStringLiteral("MS Sans Serif"), 11, true);
    for (QLabel* label : ui->sPanel1->findChildren<QLabel*>())
        label->setFont(etiket);
    ui->LabelBaslik->setFont(platform::WindowsFont(QStringLiteral("Tahoma"), 40, true));
    ui->LabelDetaylar->setFont(platform::WindowsFont(QStringLiteral("Tahoma"), 25, true));
}

TBilgiFormF::~TBilgiFormF() = default;

void TBilgiFormF::DetayDoldur(int t)
{
    if (t < 1 || t > ElementSayisi)
        throw platform::Exception(QStringLiteral("Geçersiz atom numarası: %1").arg(t));
    const ElementKaydi& e = ElementTablosu[t - 1];
    ui->Label1->setText(QString::number(t));
    const std::pair<QLabel*, const char*> alanlar[] = {
        {ui->LabelBaslik, e.ElementAdi},   {ui->Label3, e.Sembol},
        {ui->Label4, e.AtomikYigin},       {ui->Label5, e.ErimeNoktasi},
        {ui->Label6, e.KaynamaNoktasi},    {ui->Label7, e.ProtonElektronSayisi},
        {ui->Label8, e.NotronSayisi},      {ui->Label9, e.Sinifi},
        {ui->Label10, e.KristalYapisi},    {ui->Label11, e.Yogunluk},
        {ui->Label12, e.ElektronDizilisi}, {ui->Label13, e.BulunusTarihi},
        {ui->Label14, e.BulusuYapan},      {ui->Label16, e.EldeEdilisSekli},
    };
    for (const auto& [label, value] : alanlar) {
        label->setText(QString::fromUtf8(value));
        // A text longer than its place is still readable in full as the hint.
        label->setToolTip(label->sizeHint().width() > label->width() ? label->text() : QString());
    }
    SinifDetayYaz();
}

void TBilgiFormF::KullanimEkle(QObject* sender, int ilk, int son, bool temizle)
{
    TsRichEdit* kutu = ui->sRichEdit3;
    if (temizle)
        kutu->Clear();
    const int tag = platform::Tag(sender);
    if (tag >= ilk && tag <= son) {
        kutu->Add(KullanimMetni(tag));
        kutu->moveCursor(QTextCursor::Start);
    }
}

void TBilgiFormF::KullanimAlaniYaz1(QObject* sender) { KullanimEkle(sender, 1, 55, true); }

void TBilgiFormF::KullanimAlaniYaz2(QObject* sender) { KullanimEkle(sender, 56, ElementSayisi, false); }

void TBilgiFormF::SinifDetayYaz()
{
    // clang-format off
    static const char* const anahtarlar[] = {
        "Alkali Metaller", "Geçiş Elementleri", "Halojenler", "Soygazlar", "Toprak Alkali Metaller",
        "Aktinitler", "Lantanitler (Nadir bulunuyor.)", "Diğer Metaller", "Ametaller",
    };
    // clang-format on
    const QString sinif = ui->Label9->text();
    TsRichEdit* kutu = ui->sRichEdit2;
    // A class without a description shows an empty box, never the previous element's text.
    kutu->Clear();
    for (const char* anahtar : anahtarlar)
        if (sinif == QString::fromUtf8(anahtar))
            kutu->AddLines(SinifDetaySatirlari(sinif));
    kutu->moveCursor(QTextCursor::Start);
}
