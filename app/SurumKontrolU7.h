#pragma once
// TSurumKontrolF: the version-check window. 100 ms after it appears it asks the version service
// once, showing "Lütfen Bekleyiniz..." meanwhile, and then offers "Tamam" (nothing newer, or the
// version could not be read) or "Güncelle" and "Kapat" (a newer version exists).
#include <QDialog>
#include <QString>

#include <memory>

class QLabel;
class QTimer;
class TKVSurumKontrol;

namespace platform {
class HttpClient;
}
namespace Ui {
class TSurumKontrolF;
}

class TSurumKontrolF : public QDialog {
    Q_OBJECT
public:
    explicit TSurumKontrolF(TKVSurumKontrol* surumKontrol, QWidget* parent = nullptr);
    ~TSurumKontrolF() override;

    // What Execute hands over from the component; the window changes the version (the leading
    // letter goes) and the download address (the service's answer).
    struct WorkingCopies {
        QString GetFileName, SaveFileName, ProgName, ProgKod, ProgVers, LCompany, DwnlAdres, WebServicePage;
    };
    WorkingCopies Copies;

    QString GuncelProgKodu;
    TKVSurumKontrol* ASurumKontrol = nullptr;
    QString AyarDosyasi;
    bool YeniSurumVar = false;
    // The service answered with a version that could be compared.
    bool SurumBelirlendi = false;

    // Takes over the component's settings (caption, picture, working copies, settings file).
    void Hazirla();

    void FormShow();
    void Timer1Timer();
    void SpeedButton1Click();  // "Güncelle"
    void SpeedButton2Click();  // "Kapat"
    void Button1Click();       // "Tamam"
    void FormClose();
    void CheckBoxOtoKontrolClick();
    void TrackBarOtoKontrolChange();

    // The address asked, and the news page "Güncelle" opens when the service gave no download link.
    QString ServiceAddress() const;
    QString NewsAddress() const;

    QLabel* PanelBekleme() const { return panelBekleme_; }
    QTimer* Timer1() const { return timer1_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString Tr(const QString& text) const;
    void Inform(const QString& text);

    std::unique_ptr<Ui::TSurumKontrolF> ui_;
    QLabel* panelBekleme_ = nullptr;
    QTimer* timer1_ = nullptr;
    platform::HttpClient* request_ = nullptr;  // the running request, so a close can end it
    bool formShowDone_ = false;
    bool requestDone_ = false;
    bool shown_ = false;
    bool closed_ = false;
};
