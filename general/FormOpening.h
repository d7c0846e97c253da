#pragma once
// Opening the host's windows: FormGoster creates a window of a class (or brings back the open one),
// prepares its components before it shows and makes it an MDI child. Also the close check of card
// windows and the file that keeps a window's placement. What the service component contributes to a
// new window comes in a FormOrtami, so these run without one.
#include <QPointer>
#include <QString>

#include <functional>

#include "general/FormFramework.h"
#include "platform/db/DatabaseType.h"
#include "text/Ceviri.h"

class IKvGenel;
class QMenu;
class QWidget;
class TDataSet;
class TJvFormPlacement;
class TKVFormHeader;
class TKvTabMenu;
class TsDBNavigator;

namespace kv {

// What a new window's components get from the service component.
struct FormOrtami {
    Ceviri ceviri;
    IKvGenel* kvGenel = nullptr;  // the grids' service component
    // The 32-pixel template navigator: pictures and hints of the list windows' navigation buttons,
    // which stay as they are without one.
    TsDBNavigator* navigator32 = nullptr;
    TDatabaseType databaseType = TDatabaseType::dbtFirebird;  // the filter edits' dialect
    bool sadeceTarih = false;                                 // date filters compare days
    bool dilCikarma = false;                                  // the translators' tool: no tabs for windows
    // The component's own steps, each optional: the new window's fields and language; the shortcut
    // files of its action lists "ActionKS" (the form's) and "ActionDS" (the navigator's); a
    // navigator's pictures.
    std::function<void(QWidget* window)> pencereHazirla;
    std::function<void(const QObject* actionList)> formKisayollari;
    std::function<void(const QObject* actionList)> navigatorKisayollari;
    std::function<void(TsDBNavigator* navigator)> navigatorHazirla;
};

using TFormGosterKontrol = std::function<bool(const TFormClass& formClass)>;
using TBaslikKancasi = std::function<void(TKVFormHeader* titleBar)>;

// TKvGenelCmp::FormGoster with the component's part given.
QWidget* FormGoster(const FormOrtami& ortam, const TFormClass& formClass, QPointer<QWidget>& form, bool asMdiChild,
                    bool severalInstances, const TFormGosterKontrol& mayShow, const TBaslikKancasi& titleBarHook,
                    TKvTabMenu* tabMenu, bool hideRecordCount, bool gridEndKey, QMenu* filterMenu, qint16 statusCode,
                    bool skipLookup);

// While the dataset is edited or inserted, asks whether to save the changes (the answer kept in
// cevap): Yes posts, No cancels, both true unless the post fails; Cancel gives false. A dataset at
// rest gives true unasked.
bool FormClose_DsKontrol(TDataSet* dataSet, quint16& cevap, const Ceviri& ceviri);
// Keeps the window's placement in the folder + its class name + ".ini" and restores it now.
void CreateJvStorage(const QString& folder, QWidget* form, TJvFormPlacement* placement);

}  // namespace kv
