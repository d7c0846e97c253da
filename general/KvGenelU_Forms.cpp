// TKvGenelCmp: opening the host's windows, the close check of card windows and the placement files
// (FormOpening.h), with what the component gives a new window.
#include <QWidget>

#include "general/FileSearch.h"
#include "general/FormOpening.h"
#include "general/KvGenelU.h"

namespace {

// A new window's fields go Unicode with the database's, its texts into the chosen language; the
// shortcut files and template navigators are the component's.
kv::FormOrtami OrtamOf(TKvGenelCmp& kv)
{
    kv::FormOrtami ortam;
    ortam.ceviri = [&kv](const QString& text) { return kv._(text); };
    ortam.kvGenel = &kv;
    ortam.navigator32 = kv.DBNavigator32();
    ortam.databaseType = kv.DatabaseType();
    ortam.sadeceTarih = kv.SadeceTarih();
    ortam.dilCikarma = kv.DilCikarma();
    ortam.pencereHazirla = [&kv](QWidget* window) {
        if (kv.DBIsUnicode())
            kv.FieldToUnicode(window, false);
        if (kv.FileSearch())
            kv.FileSearch()->DilDosyasiYukle(window);
    };
    ortam.formKisayollari = [&kv](const QObject* actionList) { kv.KisayolAktarForm(actionList); };
    ortam.navigatorKisayollari = [&kv](const QObject* actionList) { kv.KisayolAktarNavigator(actionList); };
    ortam.navigatorHazirla = [&kv](TsDBNavigator* navigator) { kv.NavigatorResimAktar(navigator); };
    return ortam;
}

}  // namespace

QWidget* TKvGenelCmp::FormGoster(const kv::TFormClass& formClass, QPointer<QWidget>& form, bool asMdiChild,
                                 bool severalInstances, const TFormGosterKontrol& mayShow,
                                 const TBaslikKancasi& titleBarHook, TKvTabMenu* tabMenu, bool hideRecordCount,
                                 bool gridEndKey, QMenu* filterMenu, qint16 statusCode, bool skipLookup)
{
    return kv::FormGoster(OrtamOf(*this), formClass, form, asMdiChild, severalInstances, mayShow, titleBarHook, tabMenu,
                          hideRecordCount, gridEndKey, filterMenu, statusCode, skipLookup);
}

bool TKvGenelCmp::FormClose_DsKontrol(TDataSet* dataSet) { return kv::FormClose_DsKontrol(dataSet, FCevap, Ceviri()); }

void TKvGenelCmp::CreateJvStorage(QWidget* form, TJvFormPlacement* placement)
{
    // The settings folder is made only for a window that keeps its placement.
    if (form && placement)
        kv::CreateJvStorage(FormAyarDizini(), form, placement);
}
