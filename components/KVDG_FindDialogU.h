#pragma once
// Unit KVDG_FindDialogU: the data grid's find window. One modeless window, kept above the others,
// serves every grid: it searches the text cells of the grid's records forwards (F3, Enter) or
// backwards (F2) from the selected cell, letter case folded by the Turkish rules, selects the first
// cell that contains the typed text and brings the grid's window back to the front. Esc stops a
// running search, or hides the window.
//
// A search moves the dataset's cursor with the controls disabled and the AfterScroll handler
// detached, and lets the application handle its events as it goes (after the first record, then at
// most once a millisecond), so the windows keep painting and Esc reaches the window. Whatever happens
// meanwhile, the search ends safely: the grid or its dataset freed, the grid's window closed, the
// dataset closed or opened again.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLineEdit;
class TDataSet;
class TField;
class TJvDBGrid;
class TKVRXDBGrid;

namespace Ui {
class TKVDG_FindDialogF;
}

// The field searched in each of the grid's columns: the column's field when the column is shown and
// its field holds text (ftString, ftWideString); nullptr for every other column.
std::vector<TField*> SearchedFields(const TJvDBGrid& grid);

// Looks for a cell whose text, upper-cased by the Turkish rules, contains foldedNeedle, record by
// record from the dataset's current record. Forwards: the columns from startColumn to the last, then
// all columns of each next record; backwards: the columns from startColumn down to the first, then all
// columns of each prior record from the last. afterMove runs after every move to another record; when
// it answers false the search ends at once, without touching the dataset again. Returns the column of
// the hit, the dataset standing on its record, or -1 (the dataset at its end or beginning).
int SearchCells(TDataSet& dataSet, const std::vector<TField*>& fields, const QString& foldedNeedle, bool forward,
                int startColumn, const std::function<bool()>& afterMove);

class TKVDG_FindDialogF : public QDialog {
    Q_OBJECT

public:
    explicit TKVDG_FindDialogF(QWidget* parent = nullptr);
    ~TKVDG_FindDialogF() override;

    // The one window all grids share: created on the first find (freed when the application quits);
    // nullptr before.
    static TKVDG_FindDialogF* Shared();
    // Shows the shared window for the grid.
    static void Execute(TKVRXDBGrid* grid);
    // The grid is going away: a search of it stops, and the window closes when it shows for it.
    static void GridDestroyed(TKVRXDBGrid* grid);

    // The grid searched; set before each show. Not owned.
    QPointer<TKVRXDBGrid> Grid;

    void FormShow();
    void EditFINDChange();
    // The search: backwards when sender is the FindPrior action, forwards otherwise.
    void FindNextExecute(QObject* sender);
    void KapatExecute();
    void Timer1Timer();

    QLineEdit* EditFIND() const;
    QAction* FindPrior() const;
    QAction* FindNext() const;
    QAction* Kapat() const;
    // One shot: 10 ms after a hit, 2000 ms after the not-found message; then the grid's window comes
    // back to the front.
    QTimer Timer1;

    bool Busy() const { return busy_; }
    // The column of the last hit; -1 when none.
    int FoundColumn() const { return foundColumn_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString Translated(const QString& text) const;
    // Runs the search over the grid's dataset; the hit column or -1.
    int Search(TKVRXDBGrid* grid, bool forward);

    std::unique_ptr<Ui::TKVDG_FindDialogF> ui_;
    bool restart_ = true;
    bool busy_ = false;
    bool stop_ = false;
    int foundColumn_ = -1;
    // The grid a running search goes through.
    QPointer<TKVRXDBGrid> searching_;
};
