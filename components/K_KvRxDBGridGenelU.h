#pragma once
// Unit K_KvRxDBGridGenelU: the form every TKVRXDBGrid shares, never shown itself. It holds the popup
// menu PopupGrid with the grid commands (layout files, exports, selected output, multi-select,
// customise, full screen, the developer's field dump), the memo panel PanelBLOB and the date-and-time
// group GroupDATE, which are lent to a modal window while used. One exists per process
// (K_KvRxDBGridGenelF); it lives as long as any grid or popup-menu host does, so no grid is left with
// a destroyed form.
//
// TKvGridMenuHost: the component a program places (on its main window) to give its grids the popup
// menu. While one exists, new grids get PopupGrid as their context menu, and the menu's commands take
// the service component, the export password and the OnPopup and OnExport events from it. Without a
// host, the commands use the grid's own service component and no password.
#include <QPointer>
#include <QWidget>

#include <functional>

class QAction;
class QGroupBox;
class QMenu;
class IKvGenel;
class TJvDBGrid;
class TKVRXDBGrid;
class TKvDBTimeEdit;
class TsDBDateEdit;
class TsBitBtn;
class TsBitBtnKV;
class TsDBMemo;

class TK_KvRxDBGridGenelF : public QWidget {
    Q_OBJECT

public:
    ~TK_KvRxDBGridGenelF() override;
    // The shared form, created when there is none.
    static TK_KvRxDBGridGenelF* Instance();

    // The date-and-time group.
    QGroupBox* GroupDATE;
    TsDBDateEdit* sDBDateEdit1;
    TKvDBTimeEdit* KvDBTimeEdit1;
    TsBitBtn* sButton1;
    // The memo panel.
    QWidget* PanelBLOB;
    TsDBMemo* MemoBLOB;
    TsBitBtnKV* BtnOK;
    // The popup menu and its items, in menu order.
    QMenu* PopupGrid;
    QAction* TabloYerleiminiKaydet1;
    QAction* KayitliTabloYerlesiminiYukle1;
    QAction* N9;
    QAction* OrjinalTabloYerleiminiYukle1;
    QAction* N12;
    QAction* ExceleAktar1;
    QAction* OpenOfficeAktar1;
    QAction* HTMLyeAktar1;
    QAction* SeciliCikti1;
    QAction* N13;
    QAction* CokluSecim1;
    QAction* Ozelletir1;
    QAction* TamEkran1;
    QAction* AlanAl1;

    // The grid the menu was opened for.
    QPointer<TJvDBGrid> PopupComponent;
    // Opens the menu for the grid at the screen position (the items' states set first).
    void Popup(TJvDBGrid* grid, const QPoint& globalPos);

    // Handlers. Those for layouts, exports, output, customise and full screen act only on a
    // TKVRXDBGrid.
    void PopupGridPopup();
    void TabloYerleiminiKaydet1Click();
    void KayitliTabloYerlesiminiYukle1Click();
    void OrjinalTabloYerleiminiYukle1Click();
    void ExceleAktar1Click(QObject* sender);
    void HTMLyeAktar1Click();
    void SeciliCikti1Click();
    void CokluSecim1Click();
    void Ozelletir1Click();
    void TamEkran1Click();
    void AlanAl1Click();

    // The developer's field dump of the grid's dataset: "group|group display|dataset|dataset
    // display|field|column title|" per field.
    static QStringList FieldDumpLines(const TJvDBGrid* grid, const QString& group, const QString& groupDisplay,
                                      const QString& dataSet, const QString& dataSetDisplay);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TKVRXDBGrid;
    friend class TKvGridMenuHost;
    TK_KvRxDBGridGenelF();
    // The grids and hosts alive keep the form: the last one to go frees it.
    static void AddHolder();
    static void RemoveHolder();
    TKVRXDBGrid* Grid() const;
    // The service: the host's, else the grid's own.
    IKvGenel* Service() const;
    void LoadLayout(const QString& kind);
};

// The shared form; null until created.
extern QPointer<TK_KvRxDBGridGenelF> K_KvRxDBGridGenelF;

class TKvGridMenuHost : public QObject {
    Q_OBJECT

public:
    explicit TKvGridMenuHost(QObject* owner = nullptr);
    ~TKvGridMenuHost() override;

    // Last thing the menu does before it opens, with PopupGrid as sender.
    std::function<void(QObject* sender)> OnPopup;
    // Before a spreadsheet export, with the host as sender and the grid; may change the password.
    std::function<void(QObject* sender, QObject* grid, QString& password)> OnExport;
    IKvGenel* KvGenel = nullptr;
    // Password of the text exports; blank: no encryption.
    QString ExportPassword;
};

// The popup-menu host in force (the last one created that still exists); null when none.
extern QPointer<TKvGridMenuHost> GridMenuHost;
