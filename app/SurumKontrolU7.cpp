/*
 * Drives the version check dialog. The constructor builds the form, a waiting overlay and a 100 ms
 * single-shot timer, and Hazirla copies the component's fields into Copies. On showing, FormShow
 * loads the settings tab and raises the overlay; the timer then runs Timer1Timer. Timer1Timer
 * sends a blocking request, compares the versions, sets YeniSurumVar and reveals one of two
 * panels. done runs FormClose, which aborts a pending request and writes the settings choices. The
 * flags formShowDone_, requestDone_, shown_ and closed_ keep each of these steps from repeating;
 * Execute(true) also calls FormShow and Timer1Timer directly.
 */
#include "app/SurumKontrolU7.h"

#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include "app/KVSurumKontrol.h"
#include "general/KvGenelU.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Shell.h"
#include "ui_SurumKontrolU7.h"

namespace {

// The "^M" marker becomes a line break in Tr's fallback.
const QString kTimeoutText =
    QStringLiteral("İstek zaman aşımına uğradı.^MLütfen internet bağlantınızı kontrol ediniz.");

}  // namespace

TSurumKontrolF::TSurumKontrolF(TKVSurumKontrol* surumKontrol, QWidget* parent)
    : QDialog(parent), ASurumKontrol(surumKontrol), ui_(std::make_unique<Ui::TSurumKontrolF>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(378, 274);
    ui_->PanelTamam->hide();
    ui_->PanelGuncel->hide();

    // An overlay over the whole client area while the answer is awaited; FormShow and resizeEvent
    // keep it sized to rect().
    panelBekleme_ = new QLabel(QStringLiteral("Lütfen Bekleyiniz..."), this);
    panelBekleme_->setObjectName(QStringLiteral("PanelBekleme"));
    panelBekleme_->setAlignment(Qt::AlignCenter);
    panelBekleme_->setAutoFillBackground(true);
    QFont waitFont(QStringLiteral("Tahoma"), 12);
    waitFont.setBold(true);
    panelBekleme_->setFont(waitFont);
    panelBekleme_->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    panelBekleme_->hide();

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    // A single-shot timer, so the request starts from the event loop 100 ms after the window is
    // shown.
    timer1_->setSingleShot(true);
    timer1_->setInterval(100);
    connect(timer1_, &QTimer::timeout, this, &TSurumKontrolF::Timer1Timer);

    connect(ui_->SpeedButton1, &QAbstractButton::clicked, this, &TSurumKontrolF::SpeedButton1Click);
    connect(ui_->SpeedButton2, &QAbstractButton::clicked, this, &TSurumKontrolF::SpeedButton2Click);
    connect(ui_->Button1, &QAbstractButton::clicked, this, &TSurumKontrolF::Button1Click);
    // toggled also fires for the setChecked in FormShow, which keeps the group box in step with
    // the box.
    connect(ui_->CheckBoxOtoKontrol, &QAbstractButton::toggled, this, &TSurumKontrolF::CheckBoxOtoKontrolClick);
    connect(ui_->TrackBarOtoKontrol, &QSlider::valueChanged, this, &TSurumKontrolF::TrackBarOtoKontrolChange);

    // Without a component, Copies and the texts stay empty; the later code also checks
    // ASurumKontrol for null.
    if (ASurumKontrol)
        Hazirla();
}

TSurumKontrolF::~TSurumKontrolF() = default;

QString TSurumKontrolF::Tr(const QString& text) const
{
    if (ASurumKontrol && ASurumKontrol->KvGenel)
        return ASurumKontrol->KvGenel->_(text);
    // Without KvGenel the text is not translated; only "^M" is turned into a line break.
    return QString(text).replace(QStringLiteral("^M"), QStringLiteral("\n"));
}

void TSurumKontrolF::Inform(const QString& text)
{
    if (ASurumKontrol && ASurumKontrol->KvGenel)
        ASurumKontrol->KvGenel->MesajBilgi(text, 1);
    else
        platform::ApplicationMessageBox(text, QStringLiteral("Bilgi"), platform::MB_OK | platform::MB_ICONINFORMATION);
}

void TSurumKontrolF::Hazirla()
{
    TKVSurumKontrol* k = ASurumKontrol;
    // Tab 1 holds the automatic-check choices; FormClose writes them only when this tab is
    // visible.
    ui_->PageControl1->setTabVisible(1, k->OtoKontrol);
    setWindowTitle(k->Caption);
    ui_->Image1->setPixmap(k->Picture);
    // A snapshot: later changes to the component do not reach this window, and Timer1Timer edits
    // only the copies.
    Copies = {k->GetFileName, k->SaveFileName, k->ProgName,  k->ProgKod,
              k->ProgVers,    k->LCompany,     k->DwnlAdres, k->WebServicePage};
    // An empty name turns off both reading and writing of the settings.
    AyarDosyasi = k->SettingsFileOrEmpty();
}

void TSurumKontrolF::FormShow()
{
    // Guard needed because Execute(true) calls this before exec and showEvent calls it again.
    if (formShowDone_)
        return;
    formShowDone_ = true;

    // A "lisanstest.txt" file in the program folder points only this window at the test service.
    if (ASurumKontrol && ASurumKontrol->KvGenel &&
        QFile::exists(ASurumKontrol->KvGenel->ProgramDizini() + QStringLiteral("lisanstest.txt")))
        Copies.WebServicePage = ASurumKontrol->TestServicePage;

    ui_->PageControl1->setCurrentIndex(0);

    // A missing file shows what OtoKontrolYap would start with: checking on, every 7 days.
    bool otoKontrol = true;
    int aralik = surumkontrol::kMinAralik;
    if (!AyarDosyasi.isEmpty() && QFile::exists(AyarDosyasi)) {
        platform::TStringList settings;
        try {
            settings.LoadFromFile(AyarDosyasi);
        } catch (const platform::Exception&) {
            // An unreadable file counts as a missing one.
        }
        otoKontrol = surumkontrol::OtoKontrolOf(settings);
        aralik = surumkontrol::AralikOf(settings);
    }
    ui_->CheckBoxOtoKontrol->setChecked(otoKontrol);
    ui_->GroupBoxOtoKontrol->setVisible(otoKontrol);
    ui_->TrackBarOtoKontrol->setValue(aralik);
    // The value is read back from the slider, which clamps it to its own range.
    ui_->LabelOtoKontrol->setText(QString::number(ui_->TrackBarOtoKontrol->value()));

    if (ASurumKontrol && ASurumKontrol->KvGenel)
        ASurumKontrol->KvGenel->ControlDilYukle(this);

    // The overlay covers the whole window and is raised above the panels.
    panelBekleme_->setGeometry(rect());
    panelBekleme_->raise();
    panelBekleme_->show();
}

QString TSurumKontrolF::ServiceAddress() const
{
    QUrl url(Copies.WebServicePage);
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("prg"), Copies.ProgKod);
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

void TSurumKontrolF::Timer1Timer()
{
    timer1_->stop();
    if (requestDone_)
        return;
    // One request per window: the timer and the direct call from Execute(true) return here the
    // second time.
    requestDone_ = true;
    YeniSurumVar = false;
    SurumBelirlendi = false;
    // mid(1) drops the first character whatever it is; the guard above keeps it from being
    // stripped twice.
    Copies.ProgVers = Copies.ProgVers.mid(1);  // "s3.02.01" -> "3.02.01"

    platform::HttpClient client;
    client.SetTimeout(ASurumKontrol ? ASurumKontrol->RequestTimeoutMs : TKVSurumKontrol::kDefaultRequestTimeoutMs);
    client.SetUserAgent(QStringLiteral("Mozilla/3.0 (compatible; Indy Library)"));
    client.SetHeader("Accept", "text/html, */*");
    // request_ lets FormClose abort the request while Get waits. It is cleared before client goes
    // out of scope.
    request_ = &client;
    const platform::HttpResult result = client.Get(ServiceAddress());
    request_ = nullptr;

    if (!result.Ok()) {
        // A window closed while it waited has nothing more to say.
        if (result.status != platform::HttpResult::Status::Aborted && isVisible())
            Inform(Tr(kTimeoutText));
        close();
        return;
    }

    const surumkontrol::Reply reply = surumkontrol::ParseReply(result.body);
    Copies.DwnlAdres = reply.downloadLink;
    // Positive means the service's version is newer: "3.03" against "3.02.01" gives 3 = 3, then 3
    // > 2, so 1.
    const std::optional<int> order = surumkontrol::CompareVersions(reply.surum, Copies.ProgVers);
    SurumBelirlendi = order.has_value();

    ui_->LabelFirma->setText(Copies.LCompany);
    ui_->LabelPAdi->setText(Copies.ProgName);
    ui_->LabelPKodu->setText(Copies.ProgKod);
    ui_->LabelPSurum->setText(reply.surum);
    ui_->LabelKSurum->setText(Copies.ProgVers);

    // When either version is unreadable, order is empty and the "could not be determined" text is
    // shown.
    if (order && *order > 0) {
        // The news page names the program by its product code.
        GuncelProgKodu = Copies.ProgKod;
        ui_->LabelDurum->setText(Tr(QStringLiteral("Güncelleme Yapılmalı.")));
        ui_->PanelGuncel->show();
        YeniSurumVar = true;
    } else {
        ui_->LabelDurum->setText(order ? Tr(QStringLiteral("Şu anda programın son sürümünü kullanmaktasınız."))
                                       : Tr(QStringLiteral("Programın son sürümü belirlenemedi.")));
        ui_->PanelTamam->show();
        YeniSurumVar = false;
    }
    panelBekleme_->hide();
}

QString TSurumKontrolF::NewsAddress() const
{
    QUrl url(ASurumKontrol ? ASurumKontrol->NewsPage : TKVSurumKontrol::kDefaultNewsPage);
    // A fresh query replaces any query that NewsPage carries.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("id"), GuncelProgKodu);
    // mid(2) drops the first two characters.
    query.addQueryItem(QStringLiteral("surum"), Copies.ProgVers.mid(2));  // "3.02.01" -> "02.01"
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

void TSurumKontrolF::SpeedButton1Click()
{
    // Only a web address from the service is opened; anything else leads to the news page.
    if (platform::IsWebAddress(Copies.DwnlAdres))
        platform::Shell::Current().OpenUrl(Copies.DwnlAdres.trimmed());
    else
        platform::Shell::Current().OpenUrl(NewsAddress());
}

void TSurumKontrolF::SpeedButton2Click() { close(); }

void TSurumKontrolF::Button1Click() { close(); }

void TSurumKontrolF::CheckBoxOtoKontrolClick()
{
    ui_->GroupBoxOtoKontrol->setVisible(ui_->CheckBoxOtoKontrol->isChecked());
}

void TSurumKontrolF::TrackBarOtoKontrolChange()
{
    ui_->LabelOtoKontrol->setText(QString::number(ui_->TrackBarOtoKontrol->value()));
}

void TSurumKontrolF::FormClose()
{
    // Aborting makes Get return Aborted, so Timer1Timer closes without a message.
    if (request_)
        request_->Abort();
    // Only what the window showed is written, and every other line of the file (the day of the
    // last automatic check among them) stays.
    if (!shown_ || !ui_->PageControl1->isTabVisible(1) || AyarDosyasi.isEmpty())
        return;
    try {
        platform::TStringList settings;
        if (QFile::exists(AyarDosyasi))
            settings.LoadFromFile(AyarDosyasi);
        // Only these two keys are replaced; the loaded lines keep the stamp of the last check.
        settings.SetValues(surumkontrol::kOtoKontrol,
                           ui_->CheckBoxOtoKontrol->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
        settings.SetValues(surumkontrol::kAralik, QString::number(ui_->TrackBarOtoKontrol->value()));
        settings.SaveToFile(AyarDosyasi);
    } catch (const platform::Exception&) {
        // Settings that cannot be kept are lost; the window closes all the same.
    }
}

void TSurumKontrolF::done(int result)
{
    // done can run more than once while closing; closed_ lets FormClose run once per showing.
    if (!closed_) {
        closed_ = true;
        FormClose();
    }
    QDialog::done(result);
}

void TSurumKontrolF::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    shown_ = true;
    // Reset so that showing the window again writes the settings again.
    closed_ = false;
    FormShow();
    // After Execute(true) the request is already done, so the timer is not started.
    if (!requestDone_)
        timer1_->start();
}

void TSurumKontrolF::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Guards against a resize that arrives before the overlay exists.
    if (panelBekleme_)
        panelBekleme_->setGeometry(rect());
}
