#pragma once
// TKvGenelCmp: the one service component of a program. The host creates it once, calls Init and
// hands it to every form and component that needs folders, translation, messages, utilities or
// database services. The methods are grouped by concern; each concern has its own source file
// (KvGenelU_<Concern>.cpp).
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QWidget;
class QTimer;
class TFileSearch;
class TJvBalloonHint;
class TsDBNavigator;
class TDataSet;

enum class TDatabaseType { dbtFirebird, dbtSQLServer };

class TKvGenelCmp : public QObject {
    Q_OBJECT
    Q_PROPERTY(TDatabaseType DatabaseType MEMBER FDatabaseType)
    Q_PROPERTY(QString DBUserName MEMBER FDBUserName)
    Q_PROPERTY(QString DBPassword MEMBER FDBPassword)
    Q_PROPERTY(QString DBCharSet MEMBER FDBCharSet)
    Q_PROPERTY(QString DBCollate MEMBER FDBCollate)
    Q_PROPERTY(bool DBIsUnicode READ DBIsUnicode WRITE SetDBIsUnicode)
    Q_PROPERTY(QString DBServer MEMBER FDBServer)
    Q_PROPERTY(bool Yetkili MEMBER FYetkili)
    Q_PROPERTY(bool YetkiliDuzeyi MEMBER FYetkiliDuzeyi)
    Q_PROPERTY(quint16 Cevap MEMBER FCevap)
    Q_PROPERTY(bool SoruSor MEMBER FSoruSor)
    Q_PROPERTY(quint16 MesajTipi MEMBER FMesajTipi)

public:
    Q_ENUM(TDatabaseType)

    explicit TKvGenelCmp(QObject* owner = nullptr);
    ~TKvGenelCmp() override;

    // ---- Core ----------------------------------------------------------------------------------
    void Init(TJvBalloonHint* balloonHint, TFileSearch* fileSearch, TsDBNavigator* dbNavigator16,
              TsDBNavigator* dbNavigator32, QObject* veritabani, QObject* bekleForm,
              TDataSet* baslikDataSet, bool sadeceTarih);
    void Assign(const TKvGenelCmp& source);
    bool YetkilimiFunc() const;

    bool DBIsUnicode() const { return FDBIsUnicode; }
    void SetDBIsUnicode(bool value);

    TFileSearch* FileSearch() const { return FFileSearch; }
    void SetFileSearch(TFileSearch* value) { FFileSearch = value; }
    TJvBalloonHint* BalloonHint() const { return FBalloonHint; }
    void SetBalloonHint(TJvBalloonHint* value) { FBalloonHint = value; }
    TsDBNavigator* DBNavigator16() const { return FDBNavigator16; }
    TsDBNavigator* DBNavigator32() const { return FDBNavigator32; }

    // The hidden window's two messages, posted from any thread, run later on the GUI thread.
    // 5143: run a deferred notify event with the component as sender (an empty event does nothing).
    using TNotifyEvent = std::function<void(QObject* sender)>;
    void PostDeferredCall(TNotifyEvent event);
    // 5144: show the skin-settings dialog for a skin manager; the dialog installs the hook.
    using SkinSettingsHook = std::function<void(QObject* skinManager)>;
    static void SetSkinSettingsHook(SkinSettingsHook hook);
    void PostShowSkinSettings(QObject* skinManager);

    // ---- Folders and small files (KvGenelU_Folders.cpp) ------------------------------------------
    QString ProgramDizini() const;
    QString IniDizini() const;
    QString TempDizini() const;
    QString GridDizini() const;

    // ---- Translation (KvGenelU_Lang.cpp) ----------------------------------------------------------
    QString _(const QString& text) const;
    void ControlDilYukle(QWidget* form);

    // ---- Messages (KvGenelU_Messages.cpp) ---------------------------------------------------------
    void MesajBilgi(const QString& text, quint16 mesajTipi = 0);

    // ---- Operating system (KvGenelU_OS.cpp) ---------------------------------------------------------
    QString GetMachine() const;

    // State shared by the concerns; public so that every concern's source can reach it.
    TDatabaseType FDatabaseType = TDatabaseType::dbtFirebird;
    QString FDBUserName, FDBPassword, FDBCharSet, FDBCollate, FDBServer;
    bool FDBIsUnicode = false;
    bool FYetkili = false, FYetkiliDuzeyi = false;
    quint16 FCevap = 0;
    bool FSoruSor = true;
    quint16 FMesajTipi = 0;

    QString ScriptHatasi;
    QTimer* SunucuTimer = nullptr;
    quint32 SonTick = 0;
    double SunucuTarihi = 0.0;
    QPointer<QObject> Veritabani;
    QPointer<QObject> BekleForm;
    TDataSet* BaslikDataSet = nullptr;
    bool DilCikarma = false;
    bool SadeceTarih = false;
    QString KullaniciAdi;

protected:
    bool event(QEvent* e) override;

private:
    void CursorYukle();

    TFileSearch* FFileSearch = nullptr;
    TJvBalloonHint* FBalloonHint = nullptr;
    TsDBNavigator* FDBNavigator16 = nullptr;
    TsDBNavigator* FDBNavigator32 = nullptr;
};
