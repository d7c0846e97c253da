/*
 * Customises a grid's columns through a dialog that edits a copy held by its hidden grid. FormShow
 * copies the grid's columns into that working grid and fills the check list with one item per
 * column, in the same order. Row i of the list always stands for working column i, and
 * SelectedColumn, MoveColumn and ReadList all rely on that. Moves exchange column settings and
 * move the item, then ReadList writes each item's field and check mark back by position. "Tamam"
 * applies the working columns through ApplyCustomization, and ExecuteCustomizeDialog creates the
 * dialog, runs it modally and frees it.
 */
#include "components/DBGCustomize.h"

#include <QLabel>
#include <QShowEvent>

#include <cmath>

#include "components/IKvGenel.h"
#include "components/KVRXDBGrid.h"
#include "platform/ui/FontColorDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "ui_DBGCustomize.h"

namespace {

// The item keeps its column's field name apart from its text: a caption may itself hold "-".
constexpr int kFieldNameRole = Qt::UserRole;

}  // namespace

QString CustomizeItemText(const TColumn& column)
{
    return column.Title.Caption() + QLatin1Char('-') + column.FieldName();
}

void ExchangeColumnSettings(TColumn& a, TColumn& b)
{
    // A snapshot of the settings that trade places between the two columns.
    struct Settings {
        platform::TFont font, titleFont;
        QString caption;
        int color, titleColor, width;
        bool readOnly;
        TColumnButtonStyle buttonStyle;
        QStringList pickList;
    };
    auto take = [](const TColumn& c) {
        return Settings{c.Font(),  c.Title.Font(), c.Title.Caption(), c.Color(),   c.Title.Color(),
                        c.Width(), c.ReadOnly(),   c.ButtonStyle(),   c.PickList()};
    };
    auto give = [](TColumn& c, const Settings& s) {
        c.SetFont(s.font);
        c.Title.SetFont(s.titleFont);
        c.Title.SetCaption(s.caption);
        c.SetColor(s.color);
        c.Title.SetColor(s.titleColor);
        c.SetWidth(s.width);
        c.SetReadOnly(s.readOnly);
        c.SetButtonStyle(s.buttonStyle);
        c.SetPickList(s.pickList);
    };
    // Both snapshots are taken before either column is written; otherwise b would receive a's new
    // values, that is its own.
    const Settings fromA = take(a), fromB = take(b);
    give(a, fromB);
    give(b, fromA);
}

int ClampFixedCols(double requested, int visibleColumns)
{
    const int most = qMax(visibleColumns - 1, 0);
    if (!(requested >= 0))  // NaN too
        return 0;
    // Examples: 5 visible, 3.7 requested gives 3; 9 requested gives 4; 0 visible gives 0 for any
    // request. The value is below most before the cast, so it fits an int.
    return requested >= most ? most : int(std::trunc(requested));
}

void ApplyCustomization(TJvDBGrid& grid, const TDBGridColumns& working, double fixedCols)
{
    TDBGridColumns& columns = grid.Columns();
    // The grid's columns are replaced by copies of the working ones.
    columns.Assign(working);
    // The user's columns: they stay when the dataset's fields come again.
    columns.SetState(csCustomized);
    // Only visible columns bound the fixed count.
    int visible = 0;
    for (int i = 0; i < columns.Count(); ++i)
        visible += columns[i]->Visible() ? 1 : 0;
    const int fixed = ClampFixedCols(fixedCols, visible);
    if (grid.FixedCols() != fixed)
        grid.SetFixedCols(fixed);
    grid.viewport()->update();
}

// ---- The dialog ----------------------------------------------------------------------------------------

TCustomizeForm::TCustomizeForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TCustomizeForm>())
{
    // The ui_ widgets exist only after setupUi, so everything below depends on this line coming
    // first.
    ui_->setupUi(this);
    // A single border with minimise only: no maximise, whatever a window system adds by default.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The size fixed here is the designer's size, read after setupUi.
    setFixedSize(size());
    ui_->RxDBGrid1->hide();
    ui_->RxCalcEdit1->SetDecimalPlaces(0);
    ui_->RxCalcEdit1->SetDisplayFormat(QStringLiteral("0"));
    ui_->RxCalcEdit1->ShowButton = false;
    ui_->BitBtn1->SetDefault(true);
    ui_->BitBtn2->SetCancel(true);
    ui_->BitBtn2->ModalResult = 2;  // mrCancel
    // FormShow finds the count label by its object name "StatusPanel1", so that name must stay.
    auto* totalLabel = new QLabel(QStringLiteral("Toplam Sütun Sayısı : "), ui_->StatusBar1);
    totalLabel->setObjectName(QStringLiteral("StatusPanel0"));
    totalLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totalLabel->setFixedWidth(150);
    auto* countLabel = new QLabel(ui_->StatusBar1);
    countLabel->setObjectName(QStringLiteral("StatusPanel1"));
    countLabel->setFixedWidth(75);
    ui_->StatusBar1->addWidget(totalLabel);
    ui_->StatusBar1->addWidget(countLabel);

    // Selection changes enable or disable the up, down, font and colour buttons.
    connect(ui_->CheckListBox1, &QListWidget::itemSelectionChanged, this, &TCustomizeForm::CheckListBox1Click);
    connect(ui_->BitBtn1, &QAbstractButton::clicked, this, &TCustomizeForm::BitBtn1Click);
    connect(ui_->BitBtn3, &QAbstractButton::clicked, this, &TCustomizeForm::BitBtn3Click);
    connect(ui_->BitBtn4, &QAbstractButton::clicked, this, &TCustomizeForm::BitBtn4Click);
    connect(ui_->BitBtn5, &QAbstractButton::clicked, this, &TCustomizeForm::BitBtn5Click);
    connect(ui_->BitBtn6, &QAbstractButton::clicked, this, &TCustomizeForm::BitBtn6Click);
    connect(ui_->CheckBox1, &QAbstractButton::clicked, this, &TCustomizeForm::CheckBox1Click);
}

TCustomizeForm::~TCustomizeForm() = default;

TKVRXDBGrid* TCustomizeForm::RxDBGrid1() const { return ui_->RxDBGrid1; }

void TCustomizeForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on a restore. Skipping them
    // keeps FormShow from reloading the working copy and dropping the user's changes.
    if (!event->spontaneous())
        FormShow();
}

void TCustomizeForm::FormShow()
{
    if (KvGenel)
        KvGenel->ControlDilYukle(this);
    TKVRXDBGrid* working = ui_->RxDBGrid1;
    ui_->CheckListBox1->clear();
    // The list is cleared before this check, so with no grid the dialog shows no rows.
    if (!Grid)
        return;
    working->Columns().Assign(Grid->Columns());
    working->Columns().SetState(csCustomized);
    working->SetDataSource(Grid->DataSource());
    const TDBGridColumns& columns = working->Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        // Item i is made from working column i, which ties each row to its column.
        auto* item = new QListWidgetItem(CustomizeItemText(*columns[i]), ui_->CheckListBox1);
        // The field name is kept in the item data, because ReadList takes it from there after
        // moves.
        item->setData(kFieldNameRole, columns[i]->FieldName());
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(columns[i]->Visible() ? Qt::Checked : Qt::Unchecked);
    }
    ui_->StatusBar1->findChild<QLabel*>(QStringLiteral("StatusPanel1"))->setText(QString::number(columns.Count()));
    ui_->RxCalcEdit1->SetValue(Grid->FixedCols());
    // Sets the buttons for the current selection.
    CheckListBox1Click();
}

void TCustomizeForm::CheckListBox1Click()
{
    // A current item can exist without being selected, so both are required.
    const bool any = ui_->CheckListBox1->currentItem() && ui_->CheckListBox1->currentItem()->isSelected();
    for (QWidget* button : {ui_->BitBtn3, ui_->BitBtn4, ui_->BitBtn5, ui_->BitBtn6})
        button->setEnabled(any);
}

TColumn* TCustomizeForm::SelectedColumn() const
{
    const int row = ui_->CheckListBox1->currentRow();
    const TDBGridColumns& columns = ui_->RxDBGrid1->Columns();
    // No current row gives -1 and so nullptr; the font and colour handlers then do nothing.
    return row >= 0 && row < columns.Count() ? columns[row] : nullptr;
}

int TCustomizeForm::ReadList()
{
    TDBGridColumns& columns = ui_->RxDBGrid1->Columns();
    int checked = 0;
    columns.BeginUpdate();
    // Bounded by both counts; each position takes the field and check mark of the item now at that
    // row.
    for (int i = 0; i < ui_->CheckListBox1->count() && i < columns.Count(); ++i) {
        const QListWidgetItem* item = ui_->CheckListBox1->item(i);
        const bool on = item->checkState() == Qt::Checked;
        columns[i]->SetFieldName(item->data(kFieldNameRole).toString());
        columns[i]->SetVisible(on);
        checked += on ? 1 : 0;
    }
    columns.EndUpdate();
    return checked;
}

void TCustomizeForm::MoveColumn(int by)
{
    QListWidget* list = ui_->CheckListBox1;
    // by is -1 for up and +1 for down. Row 0 moving up gives m = -1 and the last row moving down
    // gives m = count; both return without change.
    const int k = list->currentRow();
    const int m = k + by;
    if (k < 0 || m < 0 || m >= list->count())
        return;
    TDBGridColumns& columns = ui_->RxDBGrid1->Columns();
    if (m >= columns.Count())
        return;
    // The settings follow the item by exchange, taken while each column still has its own field: a
    // caption not set is its field's label.
    ExchangeColumnSettings(*columns[m], *columns[k]);
    // The item carries its field and check mark.
    list->insertItem(m, list->takeItem(k));
    // The moved item stays current, so repeated clicks keep moving it.
    list->setCurrentRow(m);
    list->setFocus();
    // Moving B up from row 2: columns 1 and 2 exchange settings, and the item moves to row 1.
    // ReadList then gives column 1 field B and column 2 the field of the item now at row 2. The
    // returned count is not needed here.
    ReadList();
}

void TCustomizeForm::BitBtn3Click() { MoveColumn(-1); }

void TCustomizeForm::BitBtn4Click() { MoveColumn(1); }

void TCustomizeForm::BitBtn5Click()
{
    TColumn* column = SelectedColumn();
    if (!column)
        return;
    // The dialog edits a copy of the font, and the working column changes only when the user
    // accepts.
    platform::TFont font = column->Font();
    if (platform::FontColorDialogs::Current().ChooseFont(this, font))
        column->SetFont(font);
}

void TCustomizeForm::BitBtn6Click()
{
    TColumn* column = SelectedColumn();
    if (!column)
        return;
    // Same pattern as the font: the colour is set only when the dialog is accepted.
    int color = column->Color();
    if (platform::FontColorDialogs::Current().ChooseColor(this, color))
        column->SetColor(color);
}

void TCustomizeForm::CheckBox1Click()
{
    const bool on = ui_->CheckBox1->isChecked();
    ui_->CheckBox1->setText(on ? QStringLiteral("Hepsini Kaldır") : QStringLiteral("Hepsini İşaretle"));
    // All items follow the box, and the label names the opposite action.
    for (int i = 0; i < ui_->CheckListBox1->count(); ++i)
        ui_->CheckListBox1->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void TCustomizeForm::BitBtn1Click()
{
    // ReadList runs first, so the working columns hold the final check marks before anything is
    // applied.
    if (ReadList() == 0) {
        platform::ApplicationMessageBox(QStringLiteral("En az bir tane alan seçmelisiniz"), QStringLiteral("Bilgi"),
                                        platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    // The grid went away meanwhile: nothing was applied.
    if (!Grid) {
        reject();
        return;
    }
    ui_->RxCalcEdit1->ApplyText();
    // The fixed count is read from the edit only after ApplyText.
    ApplyCustomization(*Grid, ui_->RxDBGrid1->Columns(), ui_->RxCalcEdit1->Value());
    accept();
}

int ExecuteCustomizeDialog(TKVRXDBGrid* grid)
{
    if (!grid)
        return QDialog::Rejected;
    // alive turns null if the grid is destroyed while the dialog runs.
    const QPointer<TKVRXDBGrid> alive = grid;
    // On the heap: the grid's window, its parent, may be freed while it shows, and frees it then.
    QPointer<TCustomizeForm> dialog = new TCustomizeForm(grid->window());
    dialog->Grid = grid;
    dialog->KvGenel = grid->KvGenel;
    // The working grid takes the grid's colour.
    dialog->RxDBGrid1()->SetColor(grid->Color());
    const int result = dialog->exec();
    // If the parent window freed the dialog during exec, the QPointer is null and deleting it does
    // nothing.
    delete dialog;
    // The caller goes on with the grid after an OK: only while it is there.
    return alive ? result : int(QDialog::Rejected);
}
