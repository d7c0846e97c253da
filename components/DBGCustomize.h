#pragma once
// Unit DBGCustomize: the column customisation dialog of the data grid. The user shows or hides
// columns, moves them up and down, changes a column's font and colour and sets the number of fixed
// columns. Every change is made on a working copy of the columns, held by a hidden grid inside the
// dialog; only "Tamam" copies them back to the grid, so "Vazgeç" (Esc, the close box) leaves the grid
// as it was.
#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>

class IKvGenel;
class QListWidgetItem;
class TColumn;
class TDBGridColumns;
class TJvDBGrid;
class TKVRXDBGrid;

namespace Ui {
class TCustomizeForm;
}

// The list item of a column: its title caption, "-" and its field name ("Müşteri Adı-ADI").
QString CustomizeItemText(const TColumn& column);
// A column moved in the list trades with its neighbour: field (set apart), visibility, and these
// settings, exchanged here: title caption, fonts, colours, width, read-only flag, button style and
// pick list. Alignment and every other setting stay with the position.
void ExchangeColumnSettings(TColumn& a, TColumn& b);
// The number of fixed columns a grid with that many visible columns can take: from 0 to one less
// than the visible columns (the last one always scrolls).
int ClampFixedCols(double requested, int visibleColumns);
// Copies the working columns to the grid (they become the grid's own) and sets its fixed columns,
// clamped, when the count differs.
void ApplyCustomization(TJvDBGrid& grid, const TDBGridColumns& working, double fixedCols);

class TCustomizeForm : public QDialog {
    Q_OBJECT

public:
    explicit TCustomizeForm(QWidget* parent = nullptr);
    ~TCustomizeForm() override;

    // The grid customised and its service component (translation); set before showing. Not owned.
    QPointer<TKVRXDBGrid> Grid;
    IKvGenel* KvGenel = nullptr;

    // The hidden grid that holds the working copy of the columns.
    TKVRXDBGrid* RxDBGrid1() const;

    void FormShow();
    void CheckListBox1Click();
    // "Tamam": applies the columns and closes with Accepted; with no column left visible it says so
    // and the dialog stays open.
    void BitBtn1Click();
    void BitBtn3Click();  // up
    void BitBtn4Click();  // down
    void BitBtn5Click();  // font
    void BitBtn6Click();  // colour
    void CheckBox1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void MoveColumn(int by);
    // The working columns take the list's field names and check marks, position by position; the
    // number of checked items.
    int ReadList();
    TColumn* SelectedColumn() const;

    std::unique_ptr<Ui::TCustomizeForm> ui_;
};

// Shows the dialog for the grid, modally: QDialog::Accepted when "Tamam" applied the changes (never
// when the grid was freed meanwhile).
int ExecuteCustomizeDialog(TKVRXDBGrid* grid);
