// The core of the service component: construction, Init, Assign, the authorisation test, the
// Unicode flag and the component's two queued messages (5143 deferred call, 5144 skin dialog).
#include "general/KvGenelU.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include "components/KvAdQuery.h"
#include "components/KvSkinSetting.h"
#include "components/sSkinManagerKV.h"
#include "general/ControlHelpers.h"
#include "platform/ui/Application.h"
#include "platform/ui/TsDBNavigator.h"

static void InitKvGenelResources()
{
    // The cursor resource lives in this static library; without a reference the linker drops it.
    Q_INIT_RESOURCE(KvGenelU);
}

namespace {

// The hidden window's messages become events of the component, delivered by the event loop.
constexpr QEvent::Type DeferredCallMessage = QEvent::Type(QEvent::User + 5143);
constexpr QEvent::Type SkinSettingsMessage = QEvent::Type(QEvent::User + 5144);

class DeferredCallEvent : public QEvent {
public:
    explicit DeferredCallEvent(TKvGenelCmp::TNotifyEvent call) : QEvent(DeferredCallMessage), call(std::move(call)) {}
    TKvGenelCmp::TNotifyEvent call;
};

class SkinSettingsEvent : public QEvent {
public:
    explicit SkinSettingsEvent(QObject* manager) : QEvent(SkinSettingsMessage), manager(manager) {}
    QPointer<QObject> manager;
};

TKvGenelCmp::SkinSettingsHook& InstalledSkinSettingsHook()
{
    static TKvGenelCmp::SkinSettingsHook hook;
    return hook;
}

// Captions of the first ten navigator buttons, first record to refresh.
const char* const NavigatorCaptions[10] = {"İlk Kayıt", "Önceki",  "Sonraki", "Son Kayıt", "Ekle",
                                           "Sil",       "Düzenle", "Kaydet",  "Vazgeç",    "Yenile"};

}  // namespace

TKvGenelCmp::TKvGenelCmp(QObject* owner) : QObject(owner)
{
    InitKvGenelResources();
    FSoruSor = true;
}

TKvGenelCmp::~TKvGenelCmp() = default;

void TKvGenelCmp::Init(TJvBalloonHint* balloonHint, TFileSearch* fileSearch, TsDBNavigator* dbNavigator16,
                       TsDBNavigator* dbNavigator32, QObject* veritabani, QObject* bekleForm, TDataSet* baslikDataSet,
                       bool sadeceTarih)
{
    FBalloonHint = balloonHint;
    FFileSearch = fileSearch;
    FDBNavigator16 = dbNavigator16;
    FDBNavigator32 = dbNavigator32;
    FVeritabani = veritabani;
    FBekleForm = bekleForm;
    FBaslikDataSet = baslikDataSet;
    FSadeceTarih = sadeceTarih;

    if (FDBNavigator32) {
        const QObjectList owned = FDBNavigator32->children();
        for (int i = 0; i < owned.size() && i < 10; ++i)
            if (auto* button = qobject_cast<TsSpeedButton*>(owned[i]))
                button->SetCaption(_(QString::fromUtf8(NavigatorCaptions[i])));
    }

    CursorYukle();
    // A host on a plain QApplication gets Qt's standard dialogs in Turkish as well.
    platform::LoadQtTranslation();
}

void TKvGenelCmp::CursorYukle() { kv::BeklemeImleciYukle(TempDizini()); }

void TKvGenelCmp::Assign(const TKvGenelCmp& source)
{
    FDatabaseType = source.FDatabaseType;
    FDBUserName = source.FDBUserName;
    FDBPassword = source.FDBPassword;
    FDBCharSet = source.FDBCharSet;
    FDBCollate = source.FDBCollate;
    FDBIsUnicode = source.FDBIsUnicode;  // the field alone: the translation flag stays as it is
    FDBServer = source.FDBServer;
    FYetkili = source.FYetkili;
    FYetkiliDuzeyi = source.FYetkiliDuzeyi;
    FMesajTipi = source.FMesajTipi;
    FSunucuTarihi = source.FSunucuTarihi;
    FSonTick = source.FSonTick;
    FDilCikarma = source.FDilCikarma;
    FKullaniciAdi = source.FKullaniciAdi;
}

bool TKvGenelCmp::YetkilimiFunc() const { return FYetkili || FYetkiliDuzeyi; }

void TKvGenelCmp::SetDBIsUnicode(bool value)
{
    FDBIsUnicode = value;
    SetUnicodeCeviri(value);
}

void TKvGenelCmp::PostDeferredCall(TNotifyEvent event)
{
    QCoreApplication::postEvent(this, new DeferredCallEvent(std::move(event)));
}

void TKvGenelCmp::SetSkinSettingsHook(SkinSettingsHook hook) { InstalledSkinSettingsHook() = std::move(hook); }

void TKvGenelCmp::PostShowSkinSettings(QObject* skinManager)
{
    QCoreApplication::postEvent(this, new SkinSettingsEvent(skinManager));
}

bool TKvGenelCmp::event(QEvent* e)
{
    if (e->type() == DeferredCallMessage) {
        if (const TNotifyEvent& call = static_cast<DeferredCallEvent*>(e)->call)
            call(this);
        return true;
    }
    if (e->type() == SkinSettingsMessage) {
        QObject* manager = static_cast<SkinSettingsEvent*>(e)->manager;
        if (manager && InstalledSkinSettingsHook())
            InstalledSkinSettingsHook()(manager);
        else if (auto* skinManager = qobject_cast<TsSkinManagerKV*>(manager))
            ExecuteSkinSettings(skinManager);
        return true;
    }
    return QObject::event(e);
}
