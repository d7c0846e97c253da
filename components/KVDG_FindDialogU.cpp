#include "components/KVDG_FindDialogU.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include "components/IKvGenel.h"
#include "components/KVRXDBGrid.h"
#include "platform/core/TurkishCase.h"
#include "platform/db/DataSet.h"
#include "ui_KVDG_FindDialogU.h"

namespace {

QPointer<TKVDG_FindDialogF> sharedDialog;

bool IsTextField(const TField* field)
{
    return field && (field->DataType() == ftString || field->DataType() == ftWideString);
}

bool Contains(const TField* field, const QString& foldedNeedle)
{
    return field && platform::TurkishUpperCase(field->Text()).contains(foldedNeedle);
}

// Brings the window that holds the widget to the front, restoring it when minimised: a sub-window of
// the main window's document area is activated there, a window of its own is raised.
void BringToFront(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
            if (sub->isMinimized())
                sub->showNormal();
            if (QMdiArea* area = sub->mdiArea())
                area->setActiveSubWindow(sub);
            break;
        }
    }
    QWidget* window = widget->window();
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

}  // namespace

std::vector<TField*> SearchedFields(const TJvDBGrid& grid)
{
    std::vector<TField*> fields;
    const TDBGridColumns& columns = grid.Columns();
    fields.reserve(size_t(columns.Count()));
    for (int i = 0; i < columns.Count(); ++i) {
        const TColumn* column = columns[i];
        TField* field = column->Visible() ? column->Field() : nullptr;
        fields.push_back(IsTextField(field) ? field : nullptr);
    }
    return fields;
}

int SearchCells(TDataSet& dataSet, const std::vector<TField*>& fields, const QString& foldedNeedle, bool forward,
                int startColumn, const std::function<bool()>& afterMove)
{
    const int last = int(fields.size()) - 1;
    int c = startColumn;
    for (;;) {
        if (forward) {
            for (c = qMax(c, 0); c <= last; ++c)
                if (Contains(fields[size_t(c)], foldedNeedle))
                    return c;
            dataSet.Next();
        } else {
            for (c = qMin(c, last); c >= 0; --c)
                if (Contains(fields[size_t(c)], foldedNeedle))
                    return c;
            dataSet.Prior();
        }
        if (!afterMove() || (forward ? dataSet.Eof() : dataSet.Bof()))
            return -1;
        c = forward ? 0 : last;
    }
}

// ---- The window ----------------------------------------------------------------------------------------

TKVDG_FindDialogF::TKVDG_FindDialogF(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TKVDG_FindDialogF>())
{
    ui_->setupUi(this);
    // A dialog border: a close box and nothing else, whatever a window system adds by default.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(size());
    for (QAction* action : {ui_->FindPrior, ui_->FindNext, ui_->Kapat}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    ui_->BtnFindPrior->SetAction(ui_->FindPrior);
    ui_->BtnFindNext->SetAction(ui_->FindNext);
    ui_->BtnKapat->SetAction(ui_->Kapat);
    connect(ui_->FindPrior, &QAction::triggered, this, [this] { FindNextExecute(ui_->FindPrior); });
    connect(ui_->FindNext, &QAction::triggered, this, [this] { FindNextExecute(ui_->FindNext); });
    connect(ui_->Kapat, &QAction::triggered, this, &TKVDG_FindDialogF::KapatExecute);
    connect(ui_->EditFIND, &QLineEdit::textChanged, this, &TKVDG_FindDialogF::EditFINDChange);
    ui_->EditFIND->installEventFilter(this);
    Timer1.setSingleShot(true);
    Timer1.setInterval(10);
    connect(&Timer1, &QTimer::timeout, this, &TKVDG_FindDialogF::Timer1Timer);
}

TKVDG_FindDialogF::~TKVDG_FindDialogF() = default;

QLineEdit* TKVDG_FindDialogF::EditFIND() const { return ui_->EditFIND; }
QAction* TKVDG_FindDialogF::FindPrior() const { return ui_->FindPrior; }
QAction* TKVDG_FindDialogF::FindNext() const { return ui_->FindNext; }
QAction* TKVDG_FindDialogF::Kapat() const { return ui_->Kapat; }

TKVDG_FindDialogF* TKVDG_FindDialogF::Shared() { return sharedDialog; }

void TKVDG_FindDialogF::Execute(TKVRXDBGrid* grid)
{
    if (!sharedDialog) {
        // Belongs to the application: lives until it quits.
        sharedDialog = new TKVDG_FindDialogF;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { delete sharedDialog; });
    }
    TKVDG_FindDialogF* dialog = sharedDialog;
    // Another grid: the next search starts from its first record. A search running meanwhile goes on
    // through the grid it began with.
    if (dialog->Grid != grid) {
        dialog->Grid = grid;
        if (dialog->isVisible())
            dialog->EditFINDChange();
    }
    if (!dialog->isVisible()) {
        // Centred over the grid's window.
        const QWidget* form = grid ? grid->window() : QApplication::activeWindow();
        const QRect over = form ? form->frameGeometry() : dialog->screen()->availableGeometry();
        dialog->move(over.center() - dialog->rect().center());
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void TKVDG_FindDialogF::GridDestroyed(TKVRXDBGrid* grid)
{
    TKVDG_FindDialogF* dialog = sharedDialog;
    if (!dialog || !grid)
        return;
    if (dialog->busy_ && dialog->searching_ == grid)
        dialog->stop_ = true;
    if (dialog->Grid == grid) {
        dialog->Grid = nullptr;
        dialog->hide();
    }
}

QString TKVDG_FindDialogF::Translated(const QString& text) const
{
    IKvGenel* service = Grid ? Grid->KvGenel : nullptr;
    return service ? service->_(text) : text;
}

void TKVDG_FindDialogF::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TKVDG_FindDialogF::FormShow()
{
    restart_ = true;
    foundColumn_ = -1;
    setWindowTitle(Translated(QStringLiteral("Metin Ara")));
    ui_->EditFIND->setFocus();
    ui_->EditFIND->clear();
    EditFINDChange();
}

void TKVDG_FindDialogF::EditFINDChange()
{
    const bool any = !ui_->EditFIND->text().trimmed().isEmpty();
    ui_->FindNext->setEnabled(any);
    ui_->FindPrior->setEnabled(any);
    restart_ = true;
    foundColumn_ = -1;
}

bool TKVDG_FindDialogF::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the edit searches forwards; it never reaches a default button.
    if (watched == ui_->EditFIND && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (ui_->FindNext->isEnabled())
                FindNextExecute(ui_->FindNext);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TKVDG_FindDialogF::FindNextExecute(QObject* sender)
{
    if (busy_)
        return;
    TKVRXDBGrid* grid = Grid;
    if (!grid || !grid->DataSet() || !grid->DataSet()->Active())
        return;
    busy_ = true;
    stop_ = false;
    searching_ = grid;
    ui_->Kapat->setText(Translated(QStringLiteral("Dur")));
    const bool forward = sender != ui_->FindPrior;
    int hit = -1;
    auto finish = [&] {
        ui_->Kapat->setText(Translated(QStringLiteral("Kapat")));
        stop_ = false;
        busy_ = false;
        // Another grid asked for the window meanwhile: its search starts from its first record.
        restart_ = Grid != grid;
        searching_ = nullptr;
    };
    try {
        hit = Search(grid, forward);
    } catch (...) {
        finish();
        throw;
    }
    // The grid, its window or its rows went away during the search: nothing more to show.
    const bool abandoned = !searching_;
    finish();
    foundColumn_ = hit;
    if (abandoned)
        return;
    if (hit >= 0) {
        if (hit < grid->Columns().Count())
            grid->SetSelectedIndex(hit);
        Timer1.setInterval(10);
    } else {
        if (IKvGenel* service = grid->KvGenel)
            service->MesajBilgi(service->_(QStringLiteral("Aranan kelime bulunamadı.")), 2, this);
        Timer1.setInterval(2000);
    }
    Timer1.start();
}

int TKVDG_FindDialogF::Search(TKVRXDBGrid* grid, bool forward)
{
    QPointer<TDataSet> dataSet = grid->DataSet();
    const QString needle = platform::TurkishUpperCase(ui_->EditFIND->text());  // blanks typed around it count
    const std::vector<TField*> fields = SearchedFields(*grid);
    const int fieldCount = dataSet->FieldCount();
    std::vector<int> fieldIndexes;
    for (const TField* field : fields)
        fieldIndexes.push_back(field ? field->Index() : -1);
    const bool gridShown = grid->isVisible();
    int startColumn;
    if (forward) {
        startColumn = restart_ ? 0 : qMax(grid->SelectedIndex(), 0) + 1;
    } else {
        const int selected = grid->SelectedIndex();
        startColumn = selected < 0 ? int(fields.size()) - 1 : selected - 1;
    }
    // After every record: the application's events, then whether the search may go on. It stops when
    // asked, and ends without touching the rows again when the grid, its window or its dataset went
    // away or the dataset's fields are not those the search began with.
    // Events are handled at most once a millisecond: often enough for painting and Esc, rarely enough
    // that asking the window system for them costs the search next to nothing.
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    bool first = true;
    auto afterMove = [&] {
        if (!first && sinceEvents.nsecsElapsed() < 1000000)
            return !stop_;
        first = false;
        QCoreApplication::processEvents();
        sinceEvents.restart();
        if (!searching_ || !dataSet || !dataSet->Active() || dataSet->FieldCount() != fieldCount ||
            (gridShown && !searching_->isVisible())) {
            searching_ = nullptr;
            return false;
        }
        // Compared by place, never read: a field of the search may have been freed meanwhile.
        for (size_t c = 0; c < fields.size(); ++c)
            if (fields[c] && dataSet->Fields(fieldIndexes[c]) != fields[c]) {
                searching_ = nullptr;
                return false;
            }
        return !stop_;
    };

    const TBookmark start = dataSet->GetBookmark();
    dataSet->DisableControls();
    const TDataSetNotifyEvent afterScroll = std::exchange(dataSet->AfterScroll, TDataSetNotifyEvent());
    // The dataset gets its handler and its controls back, whatever way the search ends.
    auto giveBack = [&](bool found) {
        if (!dataSet)
            return;
        dataSet->AfterScroll = afterScroll;
        dataSet->EnableControls();
        // The moves ran without the handler: it hears of the record found once.
        if (found && afterScroll)
            afterScroll(dataSet);
    };
    int hit = -1;
    try {
        if (forward && restart_)
            dataSet->First();
        hit = SearchCells(*dataSet, fields, needle, forward, startColumn, afterMove);
        if (hit < 0 && dataSet && dataSet->Active() && dataSet->BookmarkValid(start))
            dataSet->GotoBookmark(start);
    } catch (...) {
        giveBack(false);
        throw;
    }
    giveBack(hit >= 0);
    return hit;
}

void TKVDG_FindDialogF::KapatExecute()
{
    if (busy_)
        stop_ = true;
    else
        hide();
}

void TKVDG_FindDialogF::closeEvent(QCloseEvent* event)
{
    // The close box also stops a running search.
    if (busy_)
        stop_ = true;
    QDialog::closeEvent(event);
}

void TKVDG_FindDialogF::Timer1Timer()
{
    Timer1.stop();
    if (Grid)
        BringToFront(Grid);
}
