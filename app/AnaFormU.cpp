/*
 * Builds the main window: a periodic table of element buttons laid over coloured state shapes,
 * with group and period labels, state panels and legend buttons, a help menu and a status bar, all
 * placed by absolute coordinates in a fixed-size client widget. Hovering a state panel recolours
 * the shapes that share its Tag and colour. Hovering a legend button recolours the element buttons
 * that share its font colour, and leaving reverses the change. Element and group clicks fill and
 * show modal detail and group windows, which are created on first use. FormCreate routes unhandled
 * exceptions to an error log, and the destructor puts the previous handler back.
 */
#include "app/AnaFormU.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

#include <utility>

#include "app/BilgiFormU.h"
#include "app/Genel.h"
#include "app/GrupFormU.h"
#include "app/KVAbout.h"
#include "app/KVSurumKontrol.h"
#include "components/KVFormHeader.h"
#include "general/KvGenelU.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StackTrace.h"
#include "platform/ui/Application.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/FormPlacement.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Shell.h"
#include "platform/ui/SkinManager.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TShape.h"
#include "platform/ui/TsBitBtn.h"
#include "platform/ui/TsLabelFX.h"

// Points at the live main window from its constructor until its destructor. The service object is
// created in FormCreate as a child of that window.
TAnaF* AnaF = nullptr;
TKvGenelCmp* KvGenel = nullptr;

using namespace Tablo;

namespace {

// Matches the exact class only, so subclasses are skipped, unlike qobject_cast.
bool TamSinif(const QObject* object, const QMetaObject& meta) { return object->metaObject() == &meta; }

QFont PencereFontu() { return platform::WindowsFont(QStringLiteral("Tahoma"), 11); }
QFont ButonFontu() { return platform::WindowsFont(QStringLiteral("MS Sans Serif"), 11, true); }
QFont EtiketFontu() { return platform::WindowsFont(QStringLiteral("Tahoma"), 13, true); }

// The design name and the click handler of the group label over a column (1 to 18).
std::pair<QString, void (TAnaF::*)(QObject*)> GrupEtiketi(int sutun)
{
    // Column 7 gives "sLabelFXB7" with sLabelFX3Click. Column 14 gives "sLabelFXA14" with
    // sLabelFX11Click. Column 18 and anything above it fall to sLabelFX27.
    if (sutun == 1)
        return {QStringLiteral("sLabelFX9"), &TAnaF::sLabelFX9Click};
    if (sutun == 2)
        return {QStringLiteral("sLabelFX12"), &TAnaF::sLabelFX12Click};
    if (sutun <= 12)
        return {QStringLiteral("sLabelFXB%1").arg(sutun), &TAnaF::sLabelFX3Click};
    if (sutun <= 16)
        return {QStringLiteral("sLabelFXA%1").arg(sutun), &TAnaF::sLabelFX11Click};
    if (sutun == 17)
        return {QStringLiteral("sLabelFX26"), &TAnaF::sLabelFX26Click};
    return {QStringLiteral("sLabelFX27"), &TAnaF::sLabelFX27Click};
}

}  // namespace

TAnaF::TAnaF(QWidget* parent, KvGenelFactory kvGenelFactory)
    : QMainWindow(parent), kvGenelFactory_(std::move(kvGenelFactory))
{
    setObjectName(QStringLiteral("AnaF"));
    AnaF = this;
    // The design has to come before the menu, because the menu's icons come from Image3232.
    // FormCreate runs last because it walks the finished client area's children.
    BuildDesign();
    BuildMenu();
    // An exception in FormCreate goes the way of every other; the window opens all the same.
    try {
        FormCreate(this);
    } catch (...) {
        platform::Application::HandleCurrentException(this);
    }
}

TAnaF::~TAnaF()
{
    // The detail and group windows have no parent: they go before the window they belong to.
    bilgiFormF_.reset();
    grupFormF_.reset();
    // The installed handler captures this, so it must not outlive the window. It is restored only
    // if FormCreate got as far as installing it.
    if (handlerInstalled_)
        platform::Application::SetExceptionHandler(std::move(previousExceptionHandler_));
    // Children go with the window; the globals must not outlive them.
    KvGenel = nullptr;
    // Cleared only if it still points here, so a newer window's pointer is kept.
    if (AnaF == this)
        AnaF = nullptr;
}

void TAnaF::BuildDesign()
{
    platform::LoadWindowsFonts();
    setFont(PencereFontu());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    // The skin: the built-in one, without animations; standard buttons are skinned too.
    sSkinManager1 = new TsSkinManager(this);
    sSkinManager1->setObjectName(QStringLiteral("sSkinManager1"));
    sSkinManager1->AnimEffects = {false, false, false, false, false, false, false, false};
    sSkinManager1->IconLineSkin = QStringLiteral("ICOLINE");
    sSkinManager1->ButtonsExtraClasses = {QStringLiteral("TButton")};
    sSkinManager1->SetSkinName(TsSkinManager::InternalSkin);

    JvBalloonHint1 = new TJvBalloonHint(this);
    JvBalloonHint1->setObjectName(QStringLiteral("JvBalloonHint1"));
    JvBalloonHint1->DefaultIcon = TJvBalloonHint::TDefaultIcon::ikNone;
    JvBalloonHint1->SetUseBalloonAsApplicationHint(true);

    // Shared by the title bar and the menu icons.
    Image3232 = platform::CreateImage3232(this);

    // Every table widget is a direct child of this fixed-size area. The lookups and the hover
    // loops below search only these children.
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("Istemci"));
    client_->setFixedSize(IstemciGenislik, IstemciYukseklik);
    client_->setAutoFillBackground(true);
    QPalette pal = client_->palette();
    pal.setColor(QPalette::Window, sSkinManager1->SkinSection(QStringLiteral("FORM")).top);
    client_->setPalette(pal);
    setCentralWidget(client_);

    // Among siblings, later children are drawn above earlier ones, so this order sets the
    // stacking: shapes, then labels and panels, then buttons.
    BuildTitleBar();
    BuildShapes();
    BuildGroupLabels();
    BuildPeriodLabels();
    BuildStatePanels();
    BuildLegend();
    BuildElementButtons();
    BuildStatusBar();

    // Esc closes the window.
    kapat = new QAction(this);
    kapat->setObjectName(QStringLiteral("kapat"));
    kapat->setShortcut(QKeySequence(Qt::Key_Escape));
    // Window context keeps Esc in the parentless detail and group windows from reaching this
    // action.
    kapat->setShortcutContext(Qt::WindowShortcut);
    addAction(kapat);
    // Goes through close(), and so through the same confirmation as the window's close button.
    connect(kapat, &QAction::triggered, this, [this] { kapatExecute(kapat); });
}

void TAnaF::BuildTitleBar()
{
    KVFormHeader1 = new TKVFormHeader(client_);
    KVFormHeader1->setObjectName(QStringLiteral("KVFormHeader1"));
    KVFormHeader1->resize(IstemciGenislik, 51);
    KVFormHeader1->SetBevelOuter(TPanel::TBevelCut::bvLowered);
    KVFormHeader1->SetBevelWidth(2);
    KVFormHeader1->SetCaption(QStringLiteral(" "));
    KVFormHeader1->SetTitle(QStringLiteral("Korvanta Tabulix"));
    KVFormHeader1->SetTitleFont(platform::WindowsFont(QStringLiteral("MS Sans Serif"), 19, true));
    KVFormHeader1->SetTitleFontColor(BaslikRengi);
    KVFormHeader1->SetImageList(Image3232);
    KVFormHeader1->SetImageIndex(15);
    KVFormHeader1->Loaded();
}

// Shapes first: they lie beneath the buttons.
void TAnaF::BuildShapes()
{
    for (const SekilTanimi& s : SekilTablosu) {
        auto* shape = new TShape(client_);
        shape->setObjectName(QString::fromLatin1(s.ad));
        shape->setGeometry(s.left, s.top, s.width, s.height);
        // Tag holds the state, and the hover code matches it against a panel's Tag.
        shape->Tag = s.durum;
        shape->SetBrushColor(DurumRengi(s.durum));
        // Liquid shapes get their own outline colour. Every other shape is outlined in its fill
        // colour, so it shows no separate border.
        shape->SetPenColor(s.durum == SIVI ? SiviKalemRengi : DurumRengi(s.durum));
    }
}

// Group header boxes, and on them the labels that open the group window.
void TAnaF::BuildGroupLabels()
{
    for (const GrupKutusu& k : GrupKutulari) {
        auto* box = new TPanel(client_);
        box->setGeometry(GrupKutusuKonumu(k));
        box->SetColor(k.renk);
        box->SetBevelOuter(TPanel::TBevelCut::bvNone);
        for (int sutun = k.ilkSutun; sutun <= k.sonSutun; ++sutun) {
            auto* label = new TsLabelFX(client_);
            // Columns are 1-based, so column 1 reads entry 0.
            label->setText(QString::fromLatin1(GrupBasliklari[sutun - 1]));
            label->setFont(EtiketFontu());
            label->SetFontColor(BaslikRengi);
            label->setAlignment(Qt::AlignCenter);
            label->setCursor(Qt::PointingHandCursor);
            label->setGeometry(GrupEtiketiKonumu(sutun));
            const auto [name, handler] = GrupEtiketi(sutun);
            label->setObjectName(name);
            // The handler is copied in by name because a structured binding cannot be captured
            // directly.
            connect(label, &TsLabelFX::clicked, this, [this, label, handler = handler] { (this->*handler)(label); });
        }
    }
}

// Period labels on their boxes, the two lower rows' names, and the bevel above the lower rows.
void TAnaF::BuildPeriodLabels()
{
    // Box and label share one geometry. The label is created second, so it lies on top of the box.
    auto periyotEtiketi = [this](const QString& text, const QRect& geometry) {
        auto* box = new TPanel(client_);
        box->setGeometry(geometry);
        box->SetColor(PeriyotKutuRengi);
        box->SetBevelOuter(TPanel::TBevelCut::bvNone);
        auto* label = new TsLabelFX(client_);
        label->setText(text);
        label->setFont(EtiketFontu());
        label->SetFontColor(BaslikRengi);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(geometry);
    };
    for (int periyot = 1; periyot <= PeriyotSayisi; ++periyot)
        periyotEtiketi(QStringLiteral("%1. Periyot").arg(periyot), PeriyotEtiketiKonumu(periyot));
    for (const AltSira& sira : AltSiralar)
        periyotEtiketi(QString::fromUtf8(sira.baslik), AltSiraEtiketiKonumu(sira));

    auto* bevel = new QFrame(client_);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(AyracKonumu);
}

// The state panels: hovering one lights the shapes of its state.
void TAnaF::BuildStatePanels()
{
    using namespace std::placeholders;
    // Each panel takes the same state colour as its shapes, which is what the hover match relies
    // on.
    for (const PanelTanimi& p : PanelTablosu) {
        auto* panel = new TPanel(client_);
        panel->setObjectName(QString::fromLatin1(p.ad));
        panel->setGeometry(PanelKonumu(p.left));
        panel->SetCaption(QString::fromLatin1(p.baslik));
        panel->Tag = p.durum;
        panel->SetColor(DurumRengi(p.durum));
        panel->SetFontColor(Qt::white);
        panel->setFont(ButonFontu());
        panel->setCursor(Qt::PointingHandCursor);
    }
    // PanelTablosu must contain items named Panel1 to Panel4, because the results are used without
    // a check.
    Panel1 = client_->findChild<TPanel*>(QStringLiteral("Panel1"));
    Panel2 = client_->findChild<TPanel*>(QStringLiteral("Panel2"));
    Panel3 = client_->findChild<TPanel*>(QStringLiteral("Panel3"));
    Panel4 = client_->findChild<TPanel*>(QStringLiteral("Panel4"));
    // The four placeholders pass on the sender, the key modifiers and the x and y coordinates.
    Panel1->OnMouseMove = std::bind(&TAnaF::Panel1MouseMove, this, _1, _2, _3, _4);
    Panel1->OnMouseLeave = std::bind(&TAnaF::Panel1MouseLeave, this, _1);
    Panel2->OnMouseMove = std::bind(&TAnaF::Panel2MouseMove, this, _1, _2, _3, _4);
    Panel2->OnMouseLeave = std::bind(&TAnaF::Panel2MouseLeave, this, _1);
    Panel3->OnMouseMove = std::bind(&TAnaF::Panel3MouseMove, this, _1, _2, _3, _4);
    Panel3->OnMouseLeave = std::bind(&TAnaF::Panel3MouseLeave, this, _1);
    Panel4->OnMouseMove = std::bind(&TAnaF::Panel4MouseMove, this, _1, _2, _3, _4);
    Panel4->OnMouseLeave = std::bind(&TAnaF::Panel4MouseLeave, this, _1);
}

// The legend buttons: hovering one dims the buttons of its category.
void TAnaF::BuildLegend()
{
    using namespace std::placeholders;
    for (const LejantTanimi& l : LejantTablosu) {
        auto* button = new TsBitBtn(client_);
        button->setObjectName(QString::fromLatin1(l.ad));
        // LejantTag marks legend buttons, so the category recolouring skips them.
        button->Tag = LejantTag;
        button->SetCaption(QString::fromUtf8(l.baslik));
        // The hint is the caption on one line, with each " \r\n" break turned into a space.
        button->SetHint(QString::fromUtf8(l.baslik).replace(QLatin1String(" \r\n"), QLatin1String(" ")));
        // The font colour is the category key that LejantUstunde matches on.
        button->SetFontColor(KategoriRengi(l.kategori));
        button->setFont(ButonFontu());
        button->SkinSection = QStringLiteral("PANEL");
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(l.left, 102, 60, l.height);
    }
    sBitBtn3 = client_->findChild<TsBitBtn*>(QStringLiteral("sBitBtn3"));
    sBitBtn4 = client_->findChild<TsBitBtn*>(QStringLiteral("sBitBtn4"));
    sBitBtn5 = client_->findChild<TsBitBtn*>(QStringLiteral("sBitBtn5"));
    sBitBtn6 = client_->findChild<TsBitBtn*>(QStringLiteral("sBitBtn6"));
    sBitBtn3->OnMouseMove = std::bind(&TAnaF::sBitBtn3MouseMove, this, _1, _2, _3, _4);
    sBitBtn3->OnMouseLeave = std::bind(&TAnaF::sBitBtn3MouseLeave, this, _1);
    sBitBtn4->OnMouseMove = std::bind(&TAnaF::sBitBtn4MouseMove, this, _1, _2, _3, _4);
    sBitBtn4->OnMouseLeave = std::bind(&TAnaF::sBitBtn4MouseLeave, this, _1);
    sBitBtn5->OnMouseMove = std::bind(&TAnaF::sBitBtn5MouseMove, this, _1, _2, _3, _4);
    sBitBtn5->OnMouseLeave = std::bind(&TAnaF::sBitBtn5MouseLeave, this, _1);
    sBitBtn6->OnMouseMove = std::bind(&TAnaF::sBitBtn6MouseMove, this, _1, _2, _3, _4);
    sBitBtn6->OnMouseLeave = std::bind(&TAnaF::sBitBtn6MouseLeave, this, _1);
}

// The 116 element buttons, in their cells over the shapes.
void TAnaF::BuildElementButtons()
{
    for (int z = 1; z <= ElementSayisi; ++z) {
        auto* button = new TsBitBtn(client_);
        button->setObjectName(QStringLiteral("Element%1").arg(z));
        // Tag is the atomic number: DetayGoster passes it to the detail window, and
        // LejantAyrilinca turns it back into the category colour.
        button->Tag = z;
        // For z = 1 the caption is "1", a line break, then the first symbol in ElementTablosu.
        button->SetCaption(QString::number(z) + QStringLiteral("\r\n") +
                           QString::fromUtf8(ElementTablosu[z - 1].Sembol));
        button->SetHint(ButonIpucu(z));
        button->setGeometry(ButonKonumu(z));
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(ButonFontu());
        button->SetFontColor(KategoriRengi(z));
        button->SkinSection = QStringLiteral("BUTTON");
        // Tells Qt the button paints all of its pixels, so its background is not cleared first.
        button->setAttribute(Qt::WA_OpaquePaintEvent);
        connect(button, &QPushButton::clicked, this, [this, button] { RxSpeedButton1Click(button); });
    }
}

// Status bar along the bottom of the client area: the maker and the web address, centred.
void TAnaF::BuildStatusBar()
{
    // A child of the client area rather than the window's own status bar, placed over its bottom
    // 24 pixels, so the window's size is unchanged.
    sStatusBar3 = new QStatusBar(client_);
    sStatusBar3->setObjectName(QStringLiteral("sStatusBar3"));
    sStatusBar3->setSizeGripEnabled(false);
    sStatusBar3->setGeometry(0, IstemciYukseklik - 24, IstemciGenislik, 24);
    auto* durum = new QLabel(FirmaAdi + QStringLiteral("  -  ") + WebAdresi, sStatusBar3);
    durum->setObjectName(QStringLiteral("sStatusBar3Panel0"));
    durum->setAlignment(Qt::AlignCenter);
    durum->setMinimumWidth(50);
    // Stretch 1 makes the label span the whole bar, so the centred text sits in the middle of the
    // bar.
    sStatusBar3->addWidget(durum, 1);
    sStatusBar3->setAutoFillBackground(true);
    QPalette sp = sStatusBar3->palette();
    sp.setColor(QPalette::Window, sSkinManager1->SkinSection(QStringLiteral("STATUSBAR")).top);
    sStatusBar3->setPalette(sp);
}

void TAnaF::BuildMenu()
{
    Yardim1 = menuBar()->addMenu(QStringLiteral("Yardım"));
    Yardim1->setObjectName(QStringLiteral("Yardim1"));
    // Each item keeps its image index as a property and passes its own action as the sender to its
    // handler.
    auto item = [this](const char* name, const QString& caption, int image, void (TAnaF::*handler)(QObject*)) {
        QAction* action = Yardim1->addAction(Image3232->Icon(image), caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setProperty("ImageIndex", image);
        connect(action, &QAction::triggered, this, [this, action, handler] { (this->*handler)(action); });
        return action;
    };
    YardimDosyasi1 = item("YardimDosyasi1", QStringLiteral("Yardım"), 0, &TAnaF::YardimDosyasi1Click);
    Irtibat1 = item("Irtibat1", QStringLiteral("İrtibat"), 1, &TAnaF::Irtibat1Click);
    Hakknda1 = item("Hakknda1", QStringLiteral("Hakkında"), 2, &TAnaF::Hakknda1Click);
    Yardim1->addSeparator();
    // The address is the caption; "&" would turn into a mnemonic, so it is doubled.
    WebSitesi1 = item("WebSitesi1", QString(WebAdresi).replace(QLatin1Char('&'), QLatin1String("&&")), 3,
                      &TAnaF::WebSitesi1Click);
    Yardim1->addSeparator();
    ProgramSrmnKontrolEt1 = item("ProgramSrmnKontrolEt1", QStringLiteral("Program Sürümünü Kontrol Et"), 5,
                                 &TAnaF::ProgramSrmnKontrolEt1Click);
    ProgramdanCik1 = item("ProgramdanCik1", QStringLiteral("Programdan Çık"), 9, &TAnaF::ProgramdanCik1Click);
    // The menu bar sits above the client area, which keeps its 833 x 511.
    setFixedSize(IstemciGenislik, IstemciYukseklik + menuBar()->sizeHint().height());
}

TsBitBtn* TAnaF::ElementButonu(int atomNo) const
{
    // Returns null for a number with no button.
    return client_->findChild<TsBitBtn*>(QStringLiteral("Element%1").arg(atomNo), Qt::FindDirectChildrenOnly);
}

TShape* TAnaF::Sekil(const QString& name) const
{
    return client_->findChild<TShape*>(name, Qt::FindDirectChildrenOnly);
}

QList<TShape*> TAnaF::Sekiller() const { return client_->findChildren<TShape*>(QString(), Qt::FindDirectChildrenOnly); }

void TAnaF::FormCreate(QObject*)
{
    // ApplicationEvents1: unhandled exceptions go to the error log from now on.
    previousExceptionHandler_ = platform::Application::SetExceptionHandler(
        [this](QObject* sender, const QString& message) { ApplicationEvents1Exception(sender, message); });
    handlerInstalled_ = true;

    GetCaption();
    for (QObject* child : client_->children())
        if (TamSinif(child, TsBitBtn::staticMetaObject)) {
            auto* button = static_cast<TsBitBtn*>(child);
            button->ShowHint = true;
            // Set on every TsBitBtn child, which covers both the element buttons and the legend
            // buttons.
            button->CustomFont = true;  // the skin keeps each button's own font colour
        }
    // A supplied factory can provide the service object. Otherwise a default one is made with the
    // window as parent.
    KvGenel = kvGenelFactory_ ? kvGenelFactory_(this) : new TKvGenelCmp(this);
    KvGenel->Init(JvBalloonHint1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, true);
    // Last because the log path comes from KvGenel.
    HataLogAc();
}

void TAnaF::GetCaption()
{
    // SurumEki is appended directly, with no space before it.
    setWindowTitle(FirmaAdi + QLatin1Char(' ') + ProgramAdi + QLatin1Char(' ') + ProgramSurumu + SurumEki);
}

void TAnaF::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first show centres the window, so a later show keeps wherever the user moved it.
    if (shown_)
        return;
    shown_ = true;
    // Centred, with its title bar and menu on the screen however small the screen is.
    platform::CentreOnScreen(this);
    FormShow(this);
}

// The detail and group windows are made when first asked for, not when the main window shows:
// the first window shows neither, and they cost as much memory as the table itself.
void TAnaF::FormShow(QObject*) {}

TBilgiFormF& TAnaF::BilgiFormu()
{
    // Created on first use and owned here, with no Qt parent.
    if (!bilgiFormF_)
        bilgiFormF_ = std::make_unique<TBilgiFormF>();
    return *bilgiFormF_;
}

TGrupFormF& TAnaF::GrupFormu()
{
    if (!grupFormF_)
        grupFormF_ = std::make_unique<TGrupFormF>();
    return *grupFormF_;
}

void TAnaF::closeEvent(QCloseEvent* event)
{
    // caHide is the default. EAbort or caNone leaves the window open, and caFree deletes it once
    // it closes.
    TCloseAction action = TCloseAction::caHide;
    try {
        FormClose(this, action);
    } catch (const platform::EAbort&) {
        event->ignore();
        return;
    }
    if (action == TCloseAction::caNone) {
        event->ignore();
        return;
    }
    if (action == TCloseAction::caFree)
        setAttribute(Qt::WA_DeleteOnClose);
    event->accept();
}

void TAnaF::FormClose(QObject*, TCloseAction& action)
{
    // Any answer other than OK aborts, which closeEvent turns into an ignored close.
    if (platform::ApplicationMessageBox(QStringLiteral("Programı kapatmak istiyor musunuz?"), QStringLiteral("Soru"),
                                        platform::MB_OKCANCEL | platform::MB_ICONQUESTION) != platform::IDOK)
        platform::Abort();
    action = TCloseAction::caFree;
}

void TAnaF::kapatExecute(QObject*) { close(); }

void TAnaF::ProgramdanCik1Click(QObject*) { close(); }

void TAnaF::YardimDosyasiAc(const QString& fileName, const QString& missingMessage)
{
    const QString path = ExeDizini() + fileName;
    // The missing-file message is shown only when the file does not exist.
    if (QFile::exists(path))
        platform::Shell::Current().OpenFile(path);  // a file the shell cannot open is not reported
    else
        BilgiMesaji(missingMessage);
}

void TAnaF::YardimDosyasi1Click(QObject*)
{
    YardimDosyasiAc(QStringLiteral("Yardim.pdf"), QStringLiteral("Yardım dosyası bulunamadı."));
}

void TAnaF::Irtibat1Click(QObject*)
{
    YardimDosyasiAc(QStringLiteral("Yardim_irtibat.chm"), QStringLiteral("Yardim_irtibat dosyası bulunamadı."));
}

void TAnaF::WebSitesi1Click(QObject*) { WebSayfasiAc(WebAdresi); }

void TAnaF::Hakknda1Click(QObject*)
{
    // The about component needs the service object; without it (a failed start) the item does nothing.
    if (!KvGenel)
        return;
    // The component is created once as a named child and then found again. Its fields are
    // refreshed on each call.
    auto* about = findChild<TKVAbout*>(QStringLiteral("KVAbout1"));
    if (!about) {
        about = new TKVAbout(this);
        about->setObjectName(QStringLiteral("KVAbout1"));
    }
    about->Caption = windowTitle();
    about->KvGenel = KvGenel;
    about->ProgramName = ProgramAdi + QLatin1Char(' ') + ProgramSurumu;
    about->Execute();
}

void TAnaF::ProgramSrmnKontrolEt1Click(QObject*)
{
    // The version check needs the service object; without it (a failed start) the item does nothing.
    if (!KvGenel)
        return;
    TKVSurumKontrol surumKontrol(this);  // freed when the check is over, however it ends
    surumKontrol.Caption = windowTitle();
    surumKontrol.KvGenel = KvGenel;
    surumKontrol.SaveFileName = ExeDizini() + QStringLiteral("Vers.ask");
    surumKontrol.ProgName = ProgramAdi;
    surumKontrol.ProgKod = ProgramKodu;
    surumKontrol.ProgVers = ProgramSurumu;
    surumKontrol.Execute(false);
}

void TAnaF::RxSpeedButton1Click(QObject* sender)
{
    // Both usage-area texts are written before DetayGoster fills the rest and opens the window
    // modally.
    BilgiFormu().KullanimAlaniYaz1(sender);
    BilgiFormu().KullanimAlaniYaz2(sender);
    DetayGoster(sender);
}

void TAnaF::DetayGoster(QObject* sender)
{
    auto* button = qobject_cast<TsBitBtn*>(sender);
    // qobject_cast also accepts subclasses of TsBitBtn. Any other sender throws to the installed
    // exception handler.
    if (!button)
        throw platform::Exception(QStringLiteral("Invalid class typecast"));
    BilgiFormu().DetayDoldur(button->Tag);
    BilgiFormu().exec();
}

namespace {

using TGrup = TGrupFormF::TGrup;

void GrupGoster(TGrupFormF& form, TGrup grup)
{
    // The group is written before exec, so the modal window opens already showing it.
    form.GrupYaz(grup);
    form.exec();
}

}  // namespace

void TAnaF::sLabelFX9Click(QObject*) { GrupGoster(GrupFormu(), TGrup::Grup1A); }
void TAnaF::sLabelFX12Click(QObject*) { GrupGoster(GrupFormu(), TGrup::Grup2A); }
// One handler serves all B-group columns, 3 to 12. sLabelFX11Click serves columns 13 to 16.
void TAnaF::sLabelFX3Click(QObject*) { GrupGoster(GrupFormu(), TGrup::GrupB); }
void TAnaF::sLabelFX11Click(QObject*) { GrupGoster(GrupFormu(), TGrup::Grup3A6A); }
void TAnaF::sLabelFX26Click(QObject*) { GrupGoster(GrupFormu(), TGrup::Grup7A); }
void TAnaF::sLabelFX27Click(QObject*) { GrupGoster(GrupFormu(), TGrup::Grup8A); }

// Requires KvGenel, so it is only called after FormCreate has created it.
void TAnaF::HataLogAc() { HataLog.Ac(KvGenel->IniDizini() + QStringLiteral("Error_Stack.Ini")); }

void TAnaF::HataLogYaz(const QString& text) { HataLog.Yaz(text); }

void TAnaF::ApplicationEvents1Exception(QObject*, const QString& message)
{
    // Before the log is open (or when it cannot be opened) the entry goes to standard error.
    if (HataLog.Hazir())
        HataLog.ExceptionYaz(message, platform::CurrentExceptionStack());
    else
        platform::WriteExceptionToStdErr(message, platform::CurrentExceptionStack());
}

// ---- Highlighting --------------------------------------------------------------------------------

void TAnaF::MauseUstunde(QObject*, Qt::KeyboardModifiers, int, int, TPanel* panel, const QColor& color)
{
    // Only shapes that still have the panel's own colour and share its Tag are recoloured. Shapes
    // already highlighted are skipped, so repeated move events change nothing more.
    for (QObject* child : client_->children())
        if (TamSinif(child, TShape::staticMetaObject)) {
            auto* shape = static_cast<TShape*>(child);
            if (shape->BrushColor() == panel->Color() && shape->Tag == panel->Tag)
                shape->SetBrushColor(color);
        }
}

void TAnaF::MauseAyrilinca(QObject*, TPanel* panel, const QColor& color)
{
    for (QObject* child : client_->children())
        if (TamSinif(child, TShape::staticMetaObject)) {
            auto* shape = static_cast<TShape*>(child);
            // Reverses MauseUstunde: shapes in the highlight colour with this panel's Tag get the
            // panel's colour back.
            if (shape->BrushColor() == color && shape->Tag == panel->Tag)
                shape->SetBrushColor(panel->Color());
        }
}

void TAnaF::LejantUstunde(QObject*, Qt::KeyboardModifiers, int, int, TsBitBtn* button, const QColor& color)
{
    // The hovered legend button's font colour names its category. Each non-legend button in that
    // colour takes the dim colour, and the legend button itself keeps its own.
    const QColor kategori = button->FontColor();
    for (QObject* child : client_->children())
        if (TamSinif(child, TsBitBtn::staticMetaObject)) {
            auto* b = static_cast<TsBitBtn*>(child);
            if (b->FontColor() == kategori && b->Tag != LejantTag)
                b->SetFontColor(color);
        }
}

void TAnaF::LejantAyrilinca(QObject*, TsBitBtn*, const QColor& color)
{
    // Each button gets its own category's colour back, so a missed leave can never mix categories.
    for (QObject* child : client_->children())
        if (TamSinif(child, TsBitBtn::staticMetaObject)) {
            auto* b = static_cast<TsBitBtn*>(child);
            // Buttons in the dim colour get KategoriRengi of their atomic number, the same call
            // that coloured them in BuildElementButtons.
            if (b->FontColor() == color && b->Tag != LejantTag)
                b->SetFontColor(KategoriRengi(b->Tag));
        }
}

// Every state panel uses the same highlight colour, so the leave handler finds the shapes by that
// colour together with the panel's Tag.
void TAnaF::Panel1MouseMove(QObject* s, Qt::KeyboardModifiers k, int x, int y)
{
    MauseUstunde(s, k, x, y, Panel1, VurguRengi);
}
void TAnaF::Panel1MouseLeave(QObject* s) { MauseAyrilinca(s, Panel1, VurguRengi); }
void TAnaF::Panel2MouseMove(QObject* s, Qt::KeyboardModifiers k, int x, int y)
{
    MauseUstunde(s, k, x, y, Panel2, VurguRengi);
}
void TAnaF::Panel2MouseLeave(QObject* s) { MauseAyrilinca(s, Panel2, VurguRengi); }
void TAnaF::Panel3MouseMove(QObject* s, Qt::KeyboardModifiers k, int x, int y)
{
    MauseUstunde(s, k, x, y, Panel3, VurguRengi);
}
void TAnaF::Panel3MouseLeave(QObject* s) { MauseAyrilinca(s, Panel3, VurguRengi); }
void TAnaF::Panel4MouseMove(QObject* s, Qt::KeyboardModifiers k, int x, int y)
{
    MauseUstunde(s, k, x, y, Panel4, VurguRengi);
}
void TAnaF::Panel4MouseLeave(QObject* s) { MauseAyrilinca(s, Panel4, VurguRengi); }
// Every legend button uses the same dim colour, which is what LejantAyrilinca looks for when it
// restores the buttons.
void TAnaF::sBitBtn3MouseMove(QObject* s, Qt::KeyboardModifiers k, int x, int y)
{
    LejantUstunde(s, k, x, y, sBitBtn3, SolukRengi);
}
void TAnaF::sBitBtn3MouseLeave(QObject* s) { LejantAyrilinca(s, sBitBtn3, SolukRengi); }
void TAnaF::sBitBtn4MouseMove(QObject* s, Qt::KeyboardModifiers k, int x, int y)
{
    LejantUstunde(s, k, x, y, sBitBtn4, SolukRengi);
}
void TAnaF::sBitBtn4MouseLeave(QObject* s) { LejantAyrilinca(s, sBitBtn4, SolukRengi); }
void TAnaF::sBitBtn5MouseMove(QObject* s, Qt::KeyboardModifiers k, int x, int y)
{
    LejantUstunde(s, k, x, y, sBitBtn5, SolukRengi);
}
void TAnaF::sBitBtn5MouseLeave(QObject* s) { LejantAyrilinca(s, sBitBtn5, SolukRengi); }
void TAnaF::sBitBtn6MouseMove(QObject* s, Qt::KeyboardModifiers k, int x, int y)
{
    LejantUstunde(s, k, x, y, sBitBtn6, SolukRengi);
}
void TAnaF::sBitBtn6MouseLeave(QObject* s) { LejantAyrilinca(s, sBitBtn6, SolukRengi); }
