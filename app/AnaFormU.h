#pragma once
// TAnaF: the main window. The element table (116 element buttons over coloured state shapes), the
// legend buttons and state panels that highlight categories and states, the group and period
// labels, the title bar, the Help menu and the status bar, built from the layout of TabloDuzeni.h.
#include <QColor>
#include <QList>
#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>

#include "app/Firma.h"
#include "app/HataLog.h"
#include "app/TabloDuzeni.h"

class QAction;
class QMenu;
class QStatusBar;
class TImageList;
class TJvBalloonHint;
class TKVFormHeader;
class TKvGenelCmp;
class TPanel;
class TShape;
class TsBitBtn;
class TsLabelFX;
class TsSkinManager;

// Words of the caption and of the version check.
inline const QString FirmaAdi = Firma::Adi;
inline const QString ProgramAdi = QStringLiteral("Tabulix");
inline const QString ProgramKodu = QStringLiteral("TBX3");
inline const QString ProgramSurumu = QStringLiteral("s3.02.01");
inline const QString SurumEki = QStringLiteral("f");
// The maker's web address: the menu item's caption, the status bar and the page it opens.
inline const QString WebAdresi = Firma::WebAdresi;

class TBilgiFormF;
class TGrupFormF;

class TAnaF : public QMainWindow {
    Q_OBJECT
public:
    enum class TCloseAction { caNone, caHide, caFree, caMinimize };
    // Makes the service object; FormCreate uses new TKvGenelCmp(form) when none is given.
    using KvGenelFactory = std::function<TKvGenelCmp*(TAnaF* owner)>;

    explicit TAnaF(QWidget* parent = nullptr, KvGenelFactory kvGenelFactory = {});
    ~TAnaF() override;

    // Design components.
    TKVFormHeader* KVFormHeader1 = nullptr;
    TImageList* Image3232 = nullptr;
    TsBitBtn *sBitBtn3 = nullptr, *sBitBtn4 = nullptr, *sBitBtn5 = nullptr, *sBitBtn6 = nullptr;
    TPanel *Panel1 = nullptr, *Panel2 = nullptr, *Panel3 = nullptr, *Panel4 = nullptr;
    QMenu* Yardim1 = nullptr;
    QAction *YardimDosyasi1 = nullptr, *Irtibat1 = nullptr, *Hakknda1 = nullptr, *WebSitesi1 = nullptr,
            *ProgramSrmnKontrolEt1 = nullptr, *ProgramdanCik1 = nullptr;
    QAction* kapat = nullptr;
    QStatusBar* sStatusBar3 = nullptr;
    TJvBalloonHint* JvBalloonHint1 = nullptr;
    TsSkinManager* sSkinManager1 = nullptr;

    // The element button of an atomic number (1 to 116), the shape of a design name ("Shape8").
    TsBitBtn* ElementButonu(int atomNo) const;
    TShape* Sekil(const QString& name) const;
    QList<TShape*> Sekiller() const;
    // The client area that holds the design (833 x 511).
    QWidget* Istemci() const { return client_; }
    // The detail and group windows: made when first needed, reused for the whole run and freed with
    // the main window; null before.
    TBilgiFormF* BilgiFormF() const { return bilgiFormF_.get(); }
    TGrupFormF* GrupFormF() const { return grupFormF_.get(); }

    // Handlers.
    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void FormClose(QObject* sender, TCloseAction& action);
    void GetCaption();
    void kapatExecute(QObject* sender);
    void ProgramdanCik1Click(QObject* sender);
    void YardimDosyasi1Click(QObject* sender);
    void Irtibat1Click(QObject* sender);
    void WebSitesi1Click(QObject* sender);
    void Hakknda1Click(QObject* sender);
    void ProgramSrmnKontrolEt1Click(QObject* sender);
    void RxSpeedButton1Click(QObject* sender);
    void DetayGoster(QObject* sender);
    void sLabelFX9Click(QObject* sender);
    void sLabelFX12Click(QObject* sender);
    void sLabelFX3Click(QObject* sender);
    void sLabelFX11Click(QObject* sender);
    void sLabelFX26Click(QObject* sender);
    void sLabelFX27Click(QObject* sender);
    void ApplicationEvents1Exception(QObject* sender, const QString& message);

    // Hover: shapes of a panel's state take a colour and give it back.
    void MauseUstunde(QObject* sender, Qt::KeyboardModifiers shift, int x, int y, TPanel* panel, const QColor& color);
    void MauseAyrilinca(QObject* sender, TPanel* panel, const QColor& color);
    void Panel1MouseMove(QObject* sender, Qt::KeyboardModifiers shift, int x, int y);
    void Panel1MouseLeave(QObject* sender);
    void Panel2MouseMove(QObject* sender, Qt::KeyboardModifiers shift, int x, int y);
    void Panel2MouseLeave(QObject* sender);
    void Panel3MouseMove(QObject* sender, Qt::KeyboardModifiers shift, int x, int y);
    void Panel3MouseLeave(QObject* sender);
    void Panel4MouseMove(QObject* sender, Qt::KeyboardModifiers shift, int x, int y);
    void Panel4MouseLeave(QObject* sender);
    void sBitBtn3MouseMove(QObject* sender, Qt::KeyboardModifiers shift, int x, int y);
    void sBitBtn3MouseLeave(QObject* sender);
    void sBitBtn4MouseMove(QObject* sender, Qt::KeyboardModifiers shift, int x, int y);
    void sBitBtn4MouseLeave(QObject* sender);
    void sBitBtn5MouseMove(QObject* sender, Qt::KeyboardModifiers shift, int x, int y);
    void sBitBtn5MouseLeave(QObject* sender);
    void sBitBtn6MouseMove(QObject* sender, Qt::KeyboardModifiers shift, int x, int y);
    void sBitBtn6MouseLeave(QObject* sender);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildDesign();
    void BuildTitleBar();
    void BuildShapes();
    void BuildGroupLabels();
    void BuildPeriodLabels();
    void BuildStatePanels();
    void BuildLegend();
    void BuildElementButtons();
    void BuildStatusBar();
    void BuildMenu();
    void HataLogAc();
    void HataLogYaz(const QString& text);
    void LejantUstunde(QObject* sender, Qt::KeyboardModifiers shift, int x, int y, TsBitBtn* button,
                       const QColor& color);
    void LejantAyrilinca(QObject* sender, TsBitBtn* button, const QColor& color);
    // The detail and the group window, each made when it is first needed.
    TBilgiFormF& BilgiFormu();
    TGrupFormF& GrupFormu();
    void YardimDosyasiAc(const QString& fileName, const QString& missingMessage);

    QWidget* client_ = nullptr;
    std::unique_ptr<TBilgiFormF> bilgiFormF_;
    std::unique_ptr<TGrupFormF> grupFormF_;
    KvGenelFactory kvGenelFactory_;
    THataLog HataLog;
    bool shown_ = false;
    bool handlerInstalled_ = false;
    std::function<void(QObject*, const QString&)> previousExceptionHandler_;
};

extern TAnaF* AnaF;
// The one service object, owned by the main window; null before FormCreate made it and after the
// window is gone.
extern TKvGenelCmp* KvGenel;
