/*
 * A modal dialog for choosing fields of a grid's dataset for a report. Each non-spontaneous show
 * refills the available list, measures the grid's report widths and sets the arrow buttons. The
 * arrows move items between the two lists and stay enabled only while their source list has items.
 * The preview builds a report from the chosen names and the measured widths and shows it modally.
 * ExecuteSelectedOutput creates the dialog for a grid, runs it and deletes it.
 */
#include "components/Kv_SecCiktiU.h"

#include <QApplication>
#include <QShowEvent>

#include "components/IKvGenel.h"
#include "components/KVRXDBGrid.h"
#include "components/ListReport.h"
#include "components/ListReportPreview.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormPlacement.h"
#include "ui_Kv_SecCiktiU.h"

namespace {

// Where text goes in a list kept in Turkish alphabetical order.
int SortedRow(const QListWidget* list, const QString& text)
{
    // Equal texts are passed, so a new text goes after its equals: "b" into a, b, c stops at c and
    // gives row 2.
    int row = 0;
    while (row < list->count() && platform::AnsiCompareText(list->item(row)->text(), text) <= 0)
        ++row;
    return row;
}

}  // namespace

TKv_SecCiktiF::TKv_SecCiktiF(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TKv_SecCiktiF>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The dialog keeps the size it has after setupUi.
    setFixedSize(size());
    for (TsBitBtn* arrow : {ui_->IncludeBtn, ui_->IncAllBtn, ui_->ExcludeBtn, ui_->ExAllBtn}) {
        QFont font = arrow->font();
        font.setPointSize(10);
        font.setBold(true);
        arrow->setFont(font);
        arrow->SetFontColor(QColor(0, 0, 128));
        arrow->ShowHint = true;
    }
    ui_->BitBtn1->SetDefault(true);
    ui_->BitBtn1->ModalResult = 1;  // mrOk
    connect(ui_->IncludeBtn, &QAbstractButton::clicked, this, &TKv_SecCiktiF::IncludeBtnClick);
    connect(ui_->IncAllBtn, &QAbstractButton::clicked, this, &TKv_SecCiktiF::IncAllBtnClick);
    connect(ui_->ExcludeBtn, &QAbstractButton::clicked, this, &TKv_SecCiktiF::ExcludeBtnClick);
    connect(ui_->ExAllBtn, &QAbstractButton::clicked, this, &TKv_SecCiktiF::ExcAllBtnClick);
    connect(ui_->BitBtn2, &QAbstractButton::clicked, this, &TKv_SecCiktiF::BitBtn2Click);
}

TKv_SecCiktiF::~TKv_SecCiktiF() = default;

void TKv_SecCiktiF::showEvent(QShowEvent* event)
{
    // Centred on the screen, not over the window that opened it.
    if (!event->spontaneous())
        platform::CentreOnScreen(this);
    QDialog::showEvent(event);
    // A spontaneous show, such as a restore from minimised, keeps the lists as they are; any other
    // show starts over.
    if (!event->spontaneous())
        FormShow();
}

void TKv_SecCiktiF::FormShow()
{
    if (KvGenel)
        KvGenel->ControlDilYukle(this);
    setWindowTitle(platform::MainWindowCaption());
    ui_->SrcList->clear();
    ui_->DstList->clear();
    widths_.clear();
    // Grid is a QPointer, so it is null once the grid has been freed, and the lists then stay
    // empty.
    TDataSet* dataSet = Grid ? Grid->DataSet() : nullptr;
    if (dataSet) {
        // Measured for the report only: the dataset's fields keep their display widths.
        widths_ = ReportWidthsFromGrid(*Grid);
        for (int i = 0; i < dataSet->FieldCount(); ++i) {
            const QString name = dataSet->Fields(i)->FieldName();
            // Each name goes to its sorted row on insertion, so the list needs no sorting
            // afterwards.
            ui_->SrcList->insertItem(SortedRow(ui_->SrcList, name), name);
        }
    }
    SeTsButtons();
}

void TKv_SecCiktiF::MoveSelection(QListWidget* from, QListWidget* to)
{
    // Items returned to the source list go to their sorted place. Chosen items are appended, which
    // keeps the order of choosing that becomes the report's column order.
    const bool sorted = to == ui_->SrcList;
    // The row does not advance after takeItem, because the next item has moved up into it.
    for (int row = 0; row < from->count();) {
        if (!from->item(row)->isSelected()) {
            ++row;
            continue;
        }
        QListWidgetItem* item = from->takeItem(row);
        item->setSelected(false);
        to->insertItem(sorted ? SortedRow(to, item->text()) : to->count(), item);
    }
}

void TKv_SecCiktiF::MoveSelected(QListWidget* from, QListWidget* to)
{
    const int index = from->currentRow();
    MoveSelection(from, to);
    // The item now at the old place is the next to move; past the end, the last one.
    if (index >= 0 && from->count() > 0) {
        // With five items and the last one current, the move leaves four, so row 3 becomes
        // current.
        const int row = qMin(index, from->count() - 1);
        from->setCurrentRow(row);
        from->item(row)->setSelected(true);
    }
    SeTsButtons();
}

void TKv_SecCiktiF::MoveAll(QListWidget* from, QListWidget* to)
{
    // Selecting everything lets MoveSelection do the move, including the sorted insertion on the
    // way back.
    from->selectAll();
    MoveSelection(from, to);
    SeTsButtons();
}

void TKv_SecCiktiF::IncludeBtnClick() { MoveSelected(ui_->SrcList, ui_->DstList); }

void TKv_SecCiktiF::ExcludeBtnClick() { MoveSelected(ui_->DstList, ui_->SrcList); }

void TKv_SecCiktiF::IncAllBtnClick() { MoveAll(ui_->SrcList, ui_->DstList); }

void TKv_SecCiktiF::ExcAllBtnClick() { MoveAll(ui_->DstList, ui_->SrcList); }

void TKv_SecCiktiF::SeTsButtons()
{
    const bool source = ui_->SrcList->count() > 0, chosen = ui_->DstList->count() > 0;
    ui_->IncludeBtn->setEnabled(source);
    ui_->IncAllBtn->setEnabled(source);
    ui_->ExcludeBtn->setEnabled(chosen);
    ui_->ExAllBtn->setEnabled(chosen);
}

QStringList TKv_SecCiktiF::ChosenFields() const
{
    QStringList names;
    for (int i = 0; i < ui_->DstList->count(); ++i)
        names << ui_->DstList->item(i)->text();
    return names;
}

void TKv_SecCiktiF::BitBtn2Click()
{
    // The dialog stays open so that the user can choose a field.
    if (ui_->DstList->count() == 0) {
        if (KvGenel)
            KvGenel->MesajBilgi(KvGenel->_(QStringLiteral("Seçili çıktı için en az 1 alan seçilmelidir")), 1);
        return;
    }
    TDataSet* dataSet = Grid ? Grid->DataSet() : nullptr;
    if (!dataSet)
        return;
    // On the heap: freed with this dialog when the grid's window goes while the preview shows.
    QPointer<TListReportPreview> preview =
        new TListReportPreview(BuildListReport(*dataSet, QStringLiteral("Liste"), ChosenFields(), widths_), this);
    preview->exec();
    // If the dialog was freed during exec, the QPointer is null and the delete does nothing.
    delete preview;
}

void ExecuteSelectedOutput(TKVRXDBGrid* grid)
{
    if (!grid)
        return;
    // On the heap: the grid's window, its parent, may be freed while it shows, and frees it then.
    QPointer<TKv_SecCiktiF> dialog = new TKv_SecCiktiF(grid->window());
    // KvGenel and Grid are set before exec, because FormShow uses them on the first show.
    dialog->KvGenel = grid->KvGenel;
    dialog->Grid = grid;
    dialog->exec();
    delete dialog;
}
