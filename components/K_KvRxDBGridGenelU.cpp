/*
 * Builds the one shared form that carries the grid popup menu, the memo panel and the
 * date-and-time group, and sends each menu command to the grid the menu was last opened for. Popup
 * stores that grid in PopupComponent before showing the menu. The menu's aboutToShow then runs
 * PopupGridPopup to set item visibility and captions. Each handler reads the grid again through
 * Grid and the service through Service. A holder count, raised by each TKvGridMenuHost, decides
 * when the form is deleted. Every handler runs inside Guarded, so an exception reaches the
 * application's handler instead of leaving a Qt slot.
 */
#include "components/K_KvRxDBGridGenelU.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

#include "components/GridHelpers.h"
#include "components/IKvGenel.h"
#include "components/KVRXDBGrid.h"
#include "components/KVRXDBGridLayout.h"
#include "components/KvDBEdit.h"
#include "components/KvGridCommands.h"
#include "components/sBitBtnKV.h"
#include "components/sTooledit.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Application.h"
#include "platform/ui/InputDialogs.h"
#include "platform/ui/TsDBMemo.h"

using namespace platform;

// A QPointer turns null once the form is deleted, so Instance builds a fresh form after
// RemoveHolder has freed the last one.
QPointer<TK_KvRxDBGridGenelF> K_KvRxDBGridGenelF;
// Each host's constructor sets this. A host's destructor clears it only while that host is still
// the one stored here.
QPointer<TKvGridMenuHost> GridMenuHost;

namespace {

// Live holders of the shared form. RemoveHolder deletes the form once this reaches zero or below.
int holders = 0;

// Runs a menu command; what it raises goes to the application's exception handler.
template <typename F>
void Guarded(QObject* sender, F&& command)
{
    // The catch-all keeps any exception, of whatever type, from propagating out of the Qt slot
    // lambda that invoked the command.
    try {
        command();
    } catch (...) {
        Application::HandleCurrentException(sender);
    }
}

}  // namespace

// ---- The form ----------------------------------------------------------------------------------------

TK_KvRxDBGridGenelF::TK_KvRxDBGridGenelF() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("K_KvRxDBGridGenelF"));
    setWindowTitle(QStringLiteral("K_KvRxDBGridGenelF"));
    resize(480, 376);
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    // Both GroupDATE and PanelBLOB start hidden inside this form, which is never shown. They
    // become visible only where they are lent out.
    GroupDATE = new QGroupBox(this);
    GroupDATE->setObjectName(QStringLiteral("GroupDATE"));
    GroupDATE->resize(169, 70);
    QFont bold = GroupDATE->font();
    bold.setBold(true);
    GroupDATE->setFont(bold);
    sDBDateEdit1 = new TsDBDateEdit(GroupDATE);
    sDBDateEdit1->setObjectName(QStringLiteral("sDBDateEdit1"));
    sDBDateEdit1->setGeometry(7, 17, 106, 21);
    KvDBTimeEdit1 = new TKvDBTimeEdit(GroupDATE);
    KvDBTimeEdit1->setObjectName(QStringLiteral("KvDBTimeEdit1"));
    KvDBTimeEdit1->setGeometry(117, 17, 42, 19);
    sButton1 = new TsBitBtn(GroupDATE);
    sButton1->setObjectName(QStringLiteral("sButton1"));
    sButton1->SetCaption(QStringLiteral("Tamam"));
    sButton1->setGeometry(47, 41, 75, 25);
    sButton1->ModalResult = 1;
    sButton1->setCursor(Qt::PointingHandCursor);
    GroupDATE->hide();

    PanelBLOB = new QWidget(this);
    PanelBLOB->setObjectName(QStringLiteral("PanelBLOB"));
    PanelBLOB->resize(337, 153);
    auto* layout = new QVBoxLayout(PanelBLOB);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    MemoBLOB = new TsDBMemo(PanelBLOB);
    MemoBLOB->setObjectName(QStringLiteral("MemoBLOB"));
    MemoBLOB->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lets eventFilter see the memo's key and focus events before the memo does.
    MemoBLOB->installEventFilter(this);
    BtnOK = new TsBitBtnKV(PanelBLOB);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->SetCaption(QStringLiteral("Tamam"));
    BtnOK->setFont(bold);
    BtnOK->setFixedHeight(39);
    BtnOK->ModalResult = 1;
    // Stretch factor 1 gives the memo all the height left over by the button, which is fixed at 39
    // pixels.
    layout->addWidget(MemoBLOB, 1);
    layout->addWidget(BtnOK);
    PanelBLOB->hide();

    PopupGrid = new QMenu(this);
    PopupGrid->setObjectName(QStringLiteral("PopupGrid"));
    // Adds a named action and wires it to a member handler through Guarded. The pointer-to-member
    // lets one lambda serve every item whose handler takes no arguments.
    auto item = [this](const char* name, const QString& caption, void (TK_KvRxDBGridGenelF::*handler)()) {
        QAction* action = PopupGrid->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, [this, handler] { Guarded(this, [&] { (this->*handler)(); }); });
        return action;
    };
    auto separator = [this](const char* name) {
        QAction* action = PopupGrid->addSeparator();
        action->setObjectName(QLatin1String(name));
        return action;
    };
    TabloYerleiminiKaydet1 = item("TabloYerleiminiKaydet1", QStringLiteral("Tablo Yerleşimini Kaydet"),
                                  &TK_KvRxDBGridGenelF::TabloYerleiminiKaydet1Click);
    KayitliTabloYerlesiminiYukle1 =
        item("KayitliTabloYerlesiminiYukle1", QStringLiteral("Kayıtlı Tablo Yerleşimini Yükle"),
             &TK_KvRxDBGridGenelF::KayitliTabloYerlesiminiYukle1Click);
    N9 = separator("N9");
    OrjinalTabloYerleiminiYukle1 =
        item("OrjinalTabloYerleiminiYukle1", QStringLiteral("Orjinal Tablo Yerleşimini Yükle"),
             &TK_KvRxDBGridGenelF::OrjinalTabloYerleiminiYukle1Click);
    N12 = separator("N12");
    // Both spreadsheet exports share one handler that takes the triggering action as its argument,
    // so they are connected here rather than through item.
    ExceleAktar1 = PopupGrid->addAction(QStringLiteral("Excel' e Aktar"));
    ExceleAktar1->setObjectName(QStringLiteral("ExceleAktar1"));
    OpenOfficeAktar1 = PopupGrid->addAction(QStringLiteral("Open Office Aktar"));
    OpenOfficeAktar1->setObjectName(QStringLiteral("OpenOfficeAktar1"));
    for (QAction* action : {ExceleAktar1, OpenOfficeAktar1})
        connect(action, &QAction::triggered, this,
                [this, action] { Guarded(this, [&] { ExceleAktar1Click(action); }); });
    HTMLyeAktar1 = item("HTMLyeAktar1", QStringLiteral("HTML' ye Aktar"), &TK_KvRxDBGridGenelF::HTMLyeAktar1Click);
    SeciliCikti1 = item("SeciliCikti1", QStringLiteral("Seçili Çıktı"), &TK_KvRxDBGridGenelF::SeciliCikti1Click);
    N13 = separator("N13");
    CokluSecim1 = item("CokluSecim1", QStringLiteral("Çoklu Seçim"), &TK_KvRxDBGridGenelF::CokluSecim1Click);
    Ozelletir1 = item("Ozelletir1", QStringLiteral("Özelleştir"), &TK_KvRxDBGridGenelF::Ozelletir1Click);
    TamEkran1 = item("TamEkran1", QStringLiteral("Tam Ekran"), &TK_KvRxDBGridGenelF::TamEkran1Click);
    AlanAl1 = item("AlanAl1", QStringLiteral("****** Alan Al ******"), &TK_KvRxDBGridGenelF::AlanAl1Click);
    // aboutToShow fires before each display, so the items reflect the grid that Popup has just
    // stored.
    connect(PopupGrid, &QMenu::aboutToShow, this, [this] { Guarded(this, [&] { PopupGridPopup(); }); });
}

TK_KvRxDBGridGenelF::~TK_KvRxDBGridGenelF() = default;

TK_KvRxDBGridGenelF* TK_KvRxDBGridGenelF::Instance()
{
    if (!K_KvRxDBGridGenelF)
        K_KvRxDBGridGenelF = new TK_KvRxDBGridGenelF();
    return K_KvRxDBGridGenelF;
}

void TK_KvRxDBGridGenelF::AddHolder() { ++holders; }

void TK_KvRxDBGridGenelF::RemoveHolder()
{
    if (--holders > 0)
        return;
    // Resets the count so that an unmatched RemoveHolder cannot leave a negative value, which
    // later AddHolder calls would first have to make up.
    holders = 0;
    // If no form exists, data() is null and deleting a null pointer does nothing.
    delete K_KvRxDBGridGenelF.data();
}

// Null when the menu's grid is only a TJvDBGrid or has been destroyed. This is why the handlers
// meant only for TKVRXDBGrid stop at this point.
TKVRXDBGrid* TK_KvRxDBGridGenelF::Grid() const { return qobject_cast<TKVRXDBGrid*>(PopupComponent.data()); }

IKvGenel* TK_KvRxDBGridGenelF::Service() const
{
    if (GridMenuHost && GridMenuHost->KvGenel)
        return GridMenuHost->KvGenel;
    const TKVRXDBGrid* grid = Grid();
    return grid ? grid->KvGenel : nullptr;
}

void TK_KvRxDBGridGenelF::Popup(TJvDBGrid* grid, const QPoint& globalPos)
{
    PopupComponent = grid;
    // PopupComponent must be set before popup, because popup emits aboutToShow and the handlers
    // read the stored grid.
    PopupGrid->popup(globalPos);
}

bool TK_KvRxDBGridGenelF::eventFilter(QObject* watched, QEvent* event)
{
    // Esc in the memo drops what was typed and closes the memo's window.
    if (watched == MemoBLOB && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        MemoBLOB->Reset();
        // The panel's window is this hidden form while the panel is not lent out; only a borrowing
        // window is closed.
        if (PanelBLOB->window() != this)
            PanelBLOB->window()->close();
        // Consuming the key stops the memo from also handling Esc.
        return true;
    }
    // The memo's window losing activation (also as it closes) is not the user leaving the memo: the
    // panel decides when it ends, its OK writing what was typed and Esc or closing dropping it.
    if (watched == MemoBLOB && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
        return true;
    return QWidget::eventFilter(watched, event);
}

// ---- The menu ----------------------------------------------------------------------------------------

void TK_KvRxDBGridGenelF::PopupGridPopup()
{
    const TJvDBGrid* grid = PopupComponent;
    const TKVRXDBGrid* kvGrid = Grid();
    const IKvGenel* service = Service();
    auto translate = [service](const QString& text) { return service ? service->_(text) : text; };

    // Multi-select is offered only on a TKVRXDBGrid with a non-blank F_FieldOrigin.
    CokluSecim1->setVisible(kvGrid && !kvGrid->F_FieldOrigin.trimmed().isEmpty());
    // The caption names the next action: with dgMultiSelect already on, it offers to remove it.
    const bool multiSelect = grid && (grid->Options() & dgMultiSelect);
    CokluSecim1->setText(
        translate(multiSelect ? QStringLiteral("Çoklu Seçimi Kaldır") : QStringLiteral("Çoklu Seçim Yap")));
    // A plain TJvDBGrid, where kvGrid is null, gets the full menu. The exports, HTML and
    // multi-select items are not in this list and stay visible in either case.
    const bool fullMenu = !kvGrid || kvGrid->Kv_PopupMenuType == gptFullMenu;
    for (QAction* action : {TabloYerleiminiKaydet1, KayitliTabloYerlesiminiYukle1, OrjinalTabloYerleiminiYukle1,
                            SeciliCikti1, Ozelletir1, TamEkran1})
        action->setVisible(fullMenu);
    // The field dump is a developer's tool: shown only where the developer marker is.
    bool developer = false;
    // If looking up the marker raises, the field-dump item is hidden and the menu still opens.
    try {
        developer = service && QFileInfo::exists(service->DilCikarmaIsaretDosyasi());
    } catch (const Exception&) {}
    AlanAl1->setVisible(developer);
    // Runs last, so the host can override any visibility or caption set above.
    if (GridMenuHost && GridMenuHost->OnPopup)
        GridMenuHost->OnPopup(PopupGrid);
}

void TK_KvRxDBGridGenelF::TabloYerleiminiKaydet1Click()
{
    TKVRXDBGrid* grid = Grid();
    const IKvGenel* service = Service();
    // An empty kind selects the saved layout file.
    if (grid && service)
        TKvGridCommands::Current().SaveGridLayout(grid, GridLayoutFileName(grid, service, QString()));
}

void TK_KvRxDBGridGenelF::LoadLayout(const QString& kind)
{
    TKVRXDBGrid* grid = Grid();
    const IKvGenel* service = Service();
    // Without a grid or a service, nothing is loaded and OnCustomize is not raised.
    if (!grid || !service)
        return;
    TKvGridCommands::Current().LoadGridLayout(grid, GridLayoutFileName(grid, service, kind));
    // Raised after the load, so listeners see the columns as loaded.
    if (grid->OnCustomize)
        grid->OnCustomize(grid);
}

void TK_KvRxDBGridGenelF::KayitliTabloYerlesiminiYukle1Click() { LoadLayout(QString()); }

void TK_KvRxDBGridGenelF::OrjinalTabloYerleiminiYukle1Click() { LoadLayout(QStringLiteral("_o")); }

void TK_KvRxDBGridGenelF::ExceleAktar1Click(QObject* sender)
{
    TJvDBGrid* grid = PopupComponent;
    if (!grid)
        return;
    // The two actions differ only in the mode passed to ExportGridText.
    const int mode = sender == OpenOfficeAktar1 ? 3 : 1;
    QString password;
    if (GridMenuHost) {
        // OnExport runs before the password is read, so it can replace ExportPassword through the
        // reference. Without a host, the password stays empty.
        if (GridMenuHost->OnExport)
            GridMenuHost->OnExport(GridMenuHost, grid, GridMenuHost->ExportPassword);
        password = GridMenuHost->ExportPassword;
    }
    TKVRXDBGrid* kvGrid = Grid();
    const IKvGenel* service = Service();
    if (kvGrid && service)
        TKvGridCommands::Current().ExportGridText(kvGrid, service->ProgramDizini() + QStringLiteral("TEMP/Temp"), mode,
                                                  password);
}

void TK_KvRxDBGridGenelF::HTMLyeAktar1Click()
{
    TKVRXDBGrid* grid = Grid();
    const IKvGenel* service = Service();
    if (grid && service)
        TKvGridCommands::Current().ExportGridHTML(grid, service->ProgramDizini() + QStringLiteral("TEMP/Temp"));
}

void TK_KvRxDBGridGenelF::SeciliCikti1Click()
{
    if (TKVRXDBGrid* grid = Grid())
        ShowSelectedOutput(grid);
}

void TK_KvRxDBGridGenelF::CokluSecim1Click()
{
    // XOR flips only dgMultiSelect and keeps every other option.
    if (TJvDBGrid* grid = PopupComponent)
        grid->SetOptions(grid->Options() ^ dgMultiSelect);
}

void TK_KvRxDBGridGenelF::Ozelletir1Click()
{
    TKVRXDBGrid* grid = Grid();
    if (!grid)
        return;
    // The host's service is stored on the grid itself and stays there after the dialog.
    if (GridMenuHost && GridMenuHost->KvGenel)
        grid->KvGenel = GridMenuHost->KvGenel;
    ShowCustomizeDialog(grid);
}

void TK_KvRxDBGridGenelF::TamEkran1Click()
{
    TKVRXDBGrid* grid = Grid();
    if (!grid)
        return;
    // Without any service, the library's own kv::GridTamEkran is used.
    if (IKvGenel* service = Service())
        service->GridTamEkran(grid);
    else
        kv::GridTamEkran(grid);
}

QStringList TK_KvRxDBGridGenelF::FieldDumpLines(const TJvDBGrid* grid, const QString& group,
                                                const QString& groupDisplay, const QString& dataSet,
                                                const QString& dataSetDisplay)
{
    QStringList lines;
    // A grid without a dataset yields an empty list.
    const TDataSet* ds = grid->DataSet();
    if (!ds)
        return lines;
    const QString head = group + QLatin1Char('|') + groupDisplay + QLatin1Char('|') + dataSet + QLatin1Char('|') +
                         dataSetDisplay + QLatin1Char('|');
    // Walks the dataset's fields in field order, not column order. A field with no column gets an
    // empty title; for example, group "G", display "Gd", dataset "Q", display "Qd" and field "ID"
    // titled "No" give "G|Gd|Q|Qd|ID|No|".
    for (int i = 0; i < ds->FieldCount(); ++i) {
        const QString name = ds->Fields(i)->FieldName();
        const TColumn* column = kv::GriddeAlanBulCol(grid, name);
        lines << head + name + QLatin1Char('|') + (column ? column->Title.Caption() : QString()) + QLatin1Char('|');
    }
    return lines;
}

void TK_KvRxDBGridGenelF::AlanAl1Click()
{
    const TJvDBGrid* grid = PopupComponent;
    const IKvGenel* service = Service();
    // The developer marker is checked again when the command runs, not only when the menu opened.
    if (!grid || !grid->DataSet() || !service || !QFileInfo::exists(service->DilCikarmaIsaretDosyasi()))
        return;
    const QString caption = windowTitle();
    const QString group = InputBox(caption, QStringLiteral("Grup Adı"), QString());
    const QString groupDisplay = InputBox(caption, QStringLiteral("Grup Adı Display"), QString());
    const QString dataSet = InputBox(caption, QStringLiteral("DataSet Adı"), QString());
    const QString dataSetDisplay = InputBox(caption, QStringLiteral("DataSet Adı Display"), QString());
    // Into the temporary folder, under a name that stays there.
    const QString name = dataSetDisplay.trimmed().isEmpty() ? QStringLiteral("AlanAl") : dataSetDisplay.trimmed();
    const TStringList lines(FieldDumpLines(grid, group, groupDisplay, dataSet, dataSetDisplay));
    lines.SaveToFile(service->TempDizini() + SafePathLevel(name + QStringLiteral(".txt")));
}

// ---- The popup-menu host -----------------------------------------------------------------------------

TKvGridMenuHost::TKvGridMenuHost(QObject* owner) : QObject(owner)
{
    // The holder is counted before the form is created, so the form has a holder from the moment
    // it exists.
    TK_KvRxDBGridGenelF::AddHolder();
    TK_KvRxDBGridGenelF::Instance();
    GridMenuHost = this;
}

TKvGridMenuHost::~TKvGridMenuHost()
{
    if (GridMenuHost == this)
        GridMenuHost = nullptr;
    // Runs after the pointer is cleared; when this host was the last holder, the form is deleted
    // here.
    TK_KvRxDBGridGenelF::RemoveHolder();
}
