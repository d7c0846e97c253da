#include "components/KVRXDBGrid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionFrame>

#include "components/IKvGenel.h"
#include "components/KVRXDBGridEditors.h"
#include "components/K_KvRxDBGridGenelU.h"
#include "components/KvGridCommands.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DataSet.h"
#include "platform/db/SqlLiterals.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataSourceModel.h"
#include "platform/ui/TColor.h"
#include "platform/ui/TsDBMemo.h"

using namespace platform;

// ---- Detail grids ------------------------------------------------------------------------------------

int TDetailGrid::Index() const { return collection_->IndexOf(this); }

TDetailGrid* TDetailGrids::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
    return items_[size_t(index)].get();
}

TDetailGrid* TDetailGrids::Add()
{
    items_.push_back(std::make_unique<TDetailGrid>(this));
    return items_.back().get();
}

void TDetailGrids::Delete(int index)
{
    Items(index);
    items_.erase(items_.begin() + index);
}

int TDetailGrids::IndexOf(const TDetailGrid* item) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item)
            return int(i);
    return -1;
}

// ---- The multi-select filter -------------------------------------------------------------------------

namespace {

bool IsNumberField(const TField* field)
{
    const TFieldType type = field->DataType();
    return db::IsIntegerType(type) || db::IsFloatType(type);
}

// The value of the field (in the row being read) as a literal of the IN list; "" for NULL and for
// values no literal can stand for (binary data).
QString InListLiteral(const TField* field, TDatabaseType dialect)
{
    if (field->IsNull())
        return {};
    const TFieldType type = field->DataType();
    if (db::IsIntegerType(type))
        return QString::number(field->AsLargeInt());
    if (db::IsBcdType(type))
        return field->AsBCD().ToString();
    if (db::IsFloatType(type))
        return kv::SQLSayiCevir(field->AsFloat());
    switch (type) {
    case ftBoolean:
        if (dialect == TDatabaseType::dbtSQLServer)
            return field->AsBoolean() ? QStringLiteral("1") : QStringLiteral("0");
        return field->AsBoolean() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case ftDate:
        return kv::SQLTarihCevirQ(field->AsDateTime(), dialect, true);
    case ftDateTime:
    case ftTimeStamp:
        return kv::SQLTarihCevirQ(field->AsDateTime(), dialect, false);
    case ftTime:
        return kv::SQLSaatCevirIns1(field, dialect);
    case ftBlob:
    case ftGraphic:
    case ftBytes:
        return {};
    default:
        return kv::SQLValueQuoted(field->AsString());
    }
}

}  // namespace

struct TKVRXDBGrid::BeforeCloseHook {
    QPointer<TKVRXDBGrid> grid;
    // The handler it replaced: another grid's hook may have taken this one and outlive its grid.
    TDataSetNotifyEvent next;
    void operator()(TDataSet* dataSet) const
    {
        if (grid)
            grid->GridBeforeClose(dataSet);
        else if (next)
            next(dataSet);
    }
};

QString TKVRXDBGrid::BuildMultiSelectFilter()
{
    TDataSet* ds = DataSet();
    if (!ds || !ds->Active() || SelectedRows().Count() == 0)
        return {};
    TField* field = nullptr;
    for (int i = 0; i < ds->FieldCount() && !field; ++i)
        if (ds->Fields(i)->Origin == F_FieldOrigin)
            field = ds->Fields(i);
    if (!field)
        return {};
    const TDatabaseType dialect = KvGenel ? KvGenel->DatabaseType() : TDatabaseType::dbtFirebird;
    // Each selected record's value, read in its row: the cursor stays where it is.
    QString list = IsNumberField(field) ? QStringLiteral("-1") : QStringLiteral("NULL");
    bool nullChosen = false;  // IN never holds NULL: such a row is asked for apart
    TBookmarkList& selected = SelectedRows();
    for (int i = 0; i < selected.Count(); ++i) {
        const int row = ds->RowOfBookmark(selected[i]);
        if (row < 0)
            continue;
        const QString literal = ds->AtRow(row, [&] {
            nullChosen = nullChosen || field->IsNull();
            return InListLiteral(field, dialect);
        });
        if (!literal.isEmpty())
            list += QLatin1Char(',') + literal;
    }
    if (nullChosen)
        return QStringLiteral(" AND (%1 IN (%2) OR %1 IS NULL)").arg(F_FieldOrigin, list);
    return QStringLiteral(" AND %1 IN (%2)").arg(F_FieldOrigin, list);
}

QString TKVRXDBGrid::GetFilterCode(const QString& FilterGroup)
{
    TDataSet* ds = DataSet();
    if (!ds || FilterGroup != F_FilterGroup || F_FieldOrigin.trimmed().isEmpty())
        return {};
    // While the rows are there the fragment is the selection's now; once they are gone, the one
    // kept when the dataset closed.
    if (ds->Active())
        multiSelectFilter_ = BuildMultiSelectFilter();
    return multiSelectFilter_;
}

void TKVRXDBGrid::Loaded()
{
    if (loaded_)
        return;
    loaded_ = true;
    TDataSet* ds = DataSet();
    if (!ds)
        return;
    hookedDataSet_ = ds;
    savedBeforeClose_ = ds->BeforeClose;
    ds->BeforeClose = BeforeCloseHook{this, savedBeforeClose_};
}

void TKVRXDBGrid::GridBeforeClose(TDataSet* dataSet)
{
    if (dataSet == DataSet())
        multiSelectFilter_ = BuildMultiSelectFilter();
    if (savedBeforeClose_)
        savedBeforeClose_(dataSet);
}

void TKVRXDBGrid::RemoveHook()
{
    // Given back on the dataset it went on, and only while it is still there (a program that set its
    // own handler since keeps it).
    if (!hookedDataSet_)
        return;
    const auto* hook = hookedDataSet_->BeforeClose.target<BeforeCloseHook>();
    if (hook && hook->grid == this)
        hookedDataSet_->BeforeClose = savedBeforeClose_;
    hookedDataSet_ = nullptr;
}

// ---- The grid ----------------------------------------------------------------------------------------

TKVRXDBGrid::TKVRXDBGrid(QWidget* parent) : TJvDBGrid(parent), stripeColor_(kStripeColor)
{
    TK_KvRxDBGridGenelF::AddHolder();
    dateEdit_ = new TKvDGDateEdit(this, this);
    timeEdit_ = new TKvDGTimeEdit(this, this);
    checkBox_ = new TKvDGCheckBox(this, this);
    for (QWidget* editor : std::initializer_list<QWidget*>{dateEdit_, timeEdit_, checkBox_}) {
        editor->move(-1000, 0);
        editor->hide();
    }
    if (GridMenuHost && K_KvRxDBGridGenelF)
        popupMenu_ = K_KvRxDBGridGenelF->PopupGrid;
    // A relist, or rows coming and going, may leave the editor over another record.
    QAbstractItemModel* model = Model();
    connect(model, &QAbstractItemModel::modelReset, this, [this] { FollowCurrentCell(); });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { FollowCurrentCell(); });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { FollowCurrentCell(); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { FollowCurrentCell(); });
}

TKVRXDBGrid::~TKVRXDBGrid()
{
    // The base grid's teardown resets its model, which must not reach this grid's part, gone by then.
    disconnect(Model(), nullptr, this, nullptr);
    TKvGridCommands::Current().GridDestroyed(this);
    RemoveHook();
    TK_KvRxDBGridGenelF::RemoveHolder();
}

void TKVRXDBGrid::SetDefaultPopupMenu(bool value)
{
    defaultPopupMenu_ = value;
    if (!value && GridMenuHost && K_KvRxDBGridGenelF && popupMenu_ == K_KvRxDBGridGenelF->PopupGrid)
        popupMenu_ = nullptr;
}

void TKVRXDBGrid::SetStripeColor(int color)
{
    if (color == stripeColor_)
        return;
    stripeColor_ = color;
    viewport()->update();
}

bool TKVRXDBGrid::InList(const QStringList& list, const QString& name)
{
    return list.contains(name, Qt::CaseInsensitive);
}

void TKVRXDBGrid::showEvent(QShowEvent* event)
{
    Loaded();
    TJvDBGrid::showEvent(event);
}

void TKVRXDBGrid::contextMenuEvent(QContextMenuEvent* event)
{
    if (!popupMenu_) {
        TJvDBGrid::contextMenuEvent(event);
        return;
    }
    if (K_KvRxDBGridGenelF && popupMenu_ == K_KvRxDBGridGenelF->PopupGrid)
        K_KvRxDBGridGenelF->Popup(this, event->globalPos());
    else
        popupMenu_->popup(event->globalPos());
    event->accept();
}

// ---- Stripes -------------------------------------------------------------------------------------------

void TKVRXDBGrid::GetCellParams(TField* field, TFont& font, int& background, bool highlight)
{
    // A program that colours the cells itself gets no stripes; the selection colours come first
    // either way, so its handler sees them.
    if (stripeColor_ != clNone && !OnGetCellParams && (background == clWhite || background == clWindow)) {
        const TDataSet* ds = DataSet();
        if (ds && ds->RecNo() % 2 == 1)
            background = stripeColor_;
    }
    if (highlight) {
        background = clHighlight;
        font.Color = clHighlightText;
    }
    TJvDBGrid::GetCellParams(field, font, background, highlight);
}

// ---- In-place editors ----------------------------------------------------------------------------------

void TKVRXDBGrid::DrawColumnCell(const QRect& rect, int dataCol, TColumn* column, TGridDrawState state)
{
    TJvDBGrid::DrawColumnCell(rect, dataCol, column, state);
    if ((state & gdFocused) && !placing_)
        PlaceEditor(rect, column);
}

bool TKVRXDBGrid::ColumnEditable(const TColumn* column) const
{
    return column && !column->ReadOnly() && !ReadOnly() && (Options() & dgEditing);
}

bool TKVRXDBGrid::SelectedColumnEditable() const
{
    const int index = SelectedIndex();
    return index >= 0 && index < Columns().Count() && ColumnEditable(Columns()[index]);
}

QWidget* TKVRXDBGrid::EditorForColumn(const TColumn* column) const
{
    const TField* field = column ? column->Field() : nullptr;
    if (!ColumnEditable(column) || !field)
        return nullptr;
    const TFieldType type = field->DataType();
    const bool timestamp = type == ftTimeStamp || type == ftDateTime;
    const bool timeOnly = column->DropDownRows() == 99;
    if (type == ftDate || (timestamp && !timeOnly && !InList(stampControls_, field->FieldName())))
        return dateEdit_;
    if (type == ftTime || (timestamp && timeOnly))
        return timeEdit_;
    if (InList(boolControls_, field->FieldName()))
        return checkBox_;
    return nullptr;
}

void TKVRXDBGrid::PlaceEditor(const QRect& rect, TColumn* column)
{
    placing_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{placing_};

    TField* field = column ? column->Field() : nullptr;
    if (!ColumnEditable(column) || !field) {
        HideEditors();
        return;
    }
    QWidget* editor = EditorForColumn(column);
    // An editor takes its cell's height and stands only over a cell in sight: never over another
    // row, where a click would land in it and write into this record.
    if (editor && !CellInSight(rect)) {
        HideEditors();
        return;
    }
    QRect geometry;
    if (editor == dateEdit_) {
        // Never narrower than the whole date beside the button; kept inside the grid.
        const int width = qMax(rect.width(), DateEditorWidth());
        const int left = qMax(0, qMin(rect.left(), this->width() - frameWidth() - width));
        geometry = QRect(left, rect.top(), width, rect.height());
    } else if (editor == timeEdit_) {
        geometry = rect;
    } else if (editor == checkBox_) {
        const bool boolean = field->DataType() == ftBoolean;
        const QString checked = boolean ? QStringLiteral("True") : QStringLiteral("1");
        const QString unchecked = boolean ? QStringLiteral("False") : QStringLiteral("0");
        if (checkBox_->ValueChecked() != checked)
            checkBox_->SetValueChecked(checked);
        if (checkBox_->ValueUnchecked() != unchecked)
            checkBox_->SetValueUnchecked(unchecked);
        geometry = rect.adjusted(2, 2, 0, 0);
    }
    for (QWidget* other : std::initializer_list<QWidget*>{dateEdit_, timeEdit_, checkBox_})
        if (other != editor && other->isVisible())
            HideEditor(other);
    if (!editor)
        return;

    auto bind = [&](auto* control) {
        control->SetDataSource(DataSource());
        control->SetDataField(column->FieldName());
    };
    if (editor == dateEdit_)
        bind(dateEdit_);
    else if (editor == timeEdit_)
        bind(timeEdit_);
    else
        bind(checkBox_);
    QPalette palette = editor->palette();
    const QColor base = ColorToQColor(column->Color());
    const QColor text = ColorToQColor(column->Font().Color);
    if (palette.color(QPalette::Base) != base || palette.color(QPalette::Text) != text) {
        palette.setColor(QPalette::Base, base);
        palette.setColor(QPalette::Window, base);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::WindowText, text);
        editor->setPalette(palette);
    }
    if (editor->geometry() != geometry)
        editor->setGeometry(geometry);
    if (!editor->isVisible())
        editor->show();
    editor->raise();
}

int TKVRXDBGrid::DateEditorWidth() const
{
    // A full date in the editor's own font (blank places as digits), its margins (the button's
    // room among them) and its frame.
    QString sample = dateEdit_->text();
    sample.replace(QLatin1Char(' '), QLatin1Char('0'));
    if (sample.isEmpty())
        sample = QStringLiteral("00.00.0000");
    const QMargins text = dateEdit_->textMargins();
    const QMargins contents = dateEdit_->contentsMargins();
    const int inner = dateEdit_->fontMetrics().horizontalAdvance(sample) + 2 * 2 + 1 + text.left() + text.right() +
                      contents.left() + contents.right();
    QStyleOptionFrame option;
    option.initFrom(dateEdit_);
    option.lineWidth = dateEdit_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, dateEdit_);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    return dateEdit_->style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, dateEdit_->height()), dateEdit_)
        .width();
}

bool TKVRXDBGrid::CellShowsText(const QModelIndex& index) const
{
    // The check box over the current cell shows its value; the cell's own text would peek out beside it.
    if (index != currentIndex() || !checkBox_->isVisible() || index.column() >= Columns().Count())
        return TJvDBGrid::CellShowsText(index);
    return EditorForColumn(Columns()[index.column()]) != checkBox_;
}

void TKVRXDBGrid::PlaceEditorAtCurrentCell()
{
    const int index = SelectedIndex();
    if (index < 0 || index >= Columns().Count() || !isVisible())
        return;
    const QRect rect = CurrentCellRect();
    if (rect.isValid())
        PlaceEditor(rect, Columns()[index]);
}

void TKVRXDBGrid::FollowCurrentCell()
{
    if (placing_)
        return;
    QWidget* shown = nullptr;
    for (QWidget* editor : std::initializer_list<QWidget*>{dateEdit_, timeEdit_, checkBox_})
        if (editor->isVisible())
            shown = editor;
    if (!shown)
        return;
    const int index = SelectedIndex();
    TColumn* column = index >= 0 && index < Columns().Count() ? Columns()[index] : nullptr;
    const QRect rect = CurrentCellRect();
    if (!column || EditorForColumn(column) != shown || !CellInSight(rect))
        HideEditors();
    else
        PlaceEditor(rect, column);
}

void TKVRXDBGrid::HideEditor(QWidget* editor)
{
    // A hidden editor must not keep the focus: the keys would go nowhere a user can see. It leaves
    // without writing: what was typed stays in it for the record it belongs to.
    const bool focused = editor->hasFocus() || editor->isAncestorOf(QApplication::focusWidget());
    if (focused && isVisible()) {
        parking_ = true;
        setFocus(Qt::OtherFocusReason);
        parking_ = false;
    }
    editor->hide();
}

void TKVRXDBGrid::scrollContentsBy(int dx, int dy)
{
    TJvDBGrid::scrollContentsBy(dx, dy);
    FollowCurrentCell();
}

void TKVRXDBGrid::resizeEvent(QResizeEvent* event)
{
    TJvDBGrid::resizeEvent(event);
    FollowCurrentCell();
}

void TKVRXDBGrid::updateGeometries()
{
    TJvDBGrid::updateGeometries();
    FollowCurrentCell();
}

void TKVRXDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    TJvDBGrid::currentChanged(current, previous);
    FollowCurrentCell();
}

void TKVRXDBGrid::HideEditors()
{
    for (QWidget* editor : std::initializer_list<QWidget*>{dateEdit_, timeEdit_, checkBox_})
        if (editor->isVisible())
            HideEditor(editor);
}

bool TKVRXDBGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    QWidget* editor =
        index.isValid() && index.column() < Columns().Count() ? EditorForColumn(Columns()[index.column()]) : nullptr;
    if (editor) {
        const bool mouse =
            event && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
                      event->type() == QEvent::MouseButtonDblClick);
        // A click is the view's to move the current cell; the editor is laid over the cell when it
        // is painted. A double click on the current cell goes into its editor, as F2 does.
        if (mouse && trigger != DoubleClicked)
            return false;
        // Typed keys and F2 reach the editor through KeyPress and KeyDown; Tab out of the line
        // editor of the cell before lands here, and the editor is laid over the cell at once.
        if (index == currentIndex()) {
            PlaceEditorAtCurrentCell();
            if (mouse && editor->isVisible())
                editor->setFocus(Qt::MouseFocusReason);
        }
        return true;
    }
    return TJvDBGrid::edit(index, trigger, event);
}

void TKVRXDBGrid::ColExit()
{
    TJvDBGrid::ColExit();
    HideEditors();
    // Text an editor kept while its cell was out of sight goes into its own field, in this record,
    // before the editor may take another column's field.
    if (dateEdit_->DataLink()->Modified())
        dateEdit_->Commit();
    if (timeEdit_->DataLink()->Modified())
        timeEdit_->Commit();
}

bool TKVRXDBGrid::EditorBoundTo(QWidget* editor, const QString& fieldName) const
{
    QString bound;
    if (editor == dateEdit_)
        bound = dateEdit_->DataField();
    else if (editor == timeEdit_)
        bound = timeEdit_->DataField();
    else if (editor == checkBox_)
        bound = checkBox_->DataField();
    return !bound.isEmpty() && bound.compare(fieldName, Qt::CaseInsensitive) == 0 && editor->isVisible() &&
           editor->isEnabled();
}

QWidget* TKVRXDBGrid::EditorOfSelectedField() const
{
    const TField* field = SelectedField();
    if (!field)
        return nullptr;
    for (QWidget* editor : std::initializer_list<QWidget*>{dateEdit_, timeEdit_, checkBox_})
        if (EditorBoundTo(editor, field->FieldName()))
            return editor;
    return nullptr;
}

void TKVRXDBGrid::EditorKey(int key)
{
    setFocus(Qt::OtherFocusReason);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &press);
}

// ---- Keys ------------------------------------------------------------------------------------------------

void TKVRXDBGrid::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (!KeyVK_END && (shift & Qt::ControlModifier) && key == Qt::Key_End)
        key = 0;
    if (key == Qt::Key_F2 && SelectedField() && !ReadOnly()) {
        PlaceEditorAtCurrentCell();
        if (QWidget* editor = EditorOfSelectedField()) {
            key = 0;
            editor->setFocus(Qt::OtherFocusReason);
        } else if (InList(stampControls_, SelectedField()->FieldName()) && SelectedColumnEditable()) {
            key = 0;
            ShowDateTimeGroup();
        }
    }
    TJvDBGrid::KeyDown(key, shift);
}

void TKVRXDBGrid::KeyPress(QChar& key)
{
    if (!ReadOnly() && SelectedField() && !key.isNull()) {
        // The cell may not have been painted since the grid moved onto it.
        PlaceEditorAtCurrentCell();
        QWidget* editor = EditorOfSelectedField();
        if (editor && editor != checkBox_ && key != QChar(13)) {
            // The first typed character starts the editing in the editor.
            editor->setFocus(Qt::OtherFocusReason);
            editor->raise();
            QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(key));
            QCoreApplication::sendEvent(editor, &typed);
            key = QChar();
        } else if (editor == checkBox_ && editor) {
            checkBox_->setFocus(Qt::OtherFocusReason);
            if (key == QLatin1Char(' '))
                checkBox_->click();
            key = QChar();
        } else if (InList(stampControls_, SelectedField()->FieldName()) && key != QChar(13) &&
                   SelectedColumnEditable()) {
            key = QChar();
            ShowDateTimeGroup();
        }
    }
    TJvDBGrid::KeyPress(key);
}

// ---- The memo panel and the date-and-time group ----------------------------------------------------------

void TKVRXDBGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A memo or BLOB cell opens the memo panel, not the grid's own line editor.
    const QModelIndex index = indexAt(event->position().toPoint());
    const TField* field = index.isValid() ? Model()->ColumnField(index.column()) : nullptr;
    if (field && field->IsBlob() && event->button() == Qt::LeftButton) {
        if (index != currentIndex()) {
            if (!EditorTextTaken())
                return;
            setCurrentIndex(index);
        }
        DblClick();
        event->accept();
        return;
    }
    TJvDBGrid::mouseDoubleClickEvent(event);
}

void TKVRXDBGrid::DblClick()
{
    const TField* field = SelectedField();
    if (field && field->IsBlob()) {
        ShowMemoPanel();
        return;
    }
    TJvDBGrid::DblClick();
}

void TKVRXDBGrid::ShowMemoPanel()
{
    TField* field = SelectedField();
    if (!field || !field->IsBlob() || !KvGenel)
        return;
    TK_KvRxDBGridGenelF* form = TK_KvRxDBGridGenelF::Instance();
    TsDBMemo* memo = form->MemoBLOB;
    memo->SetReadOnly(field->ReadOnly || !SelectedColumnEditable());
    memo->SetDataSource(DataSource());
    memo->SetDataField(field->FieldName());

    // The size the user gave the panel for this field of this grid.
    const QObject* sourceOwner = DataSource() ? DataSource()->parent() : nullptr;
    const QString name = SafePathLevel((sourceOwner ? sourceOwner->objectName() : QString()) + QLatin1Char('_') +
                                       objectName() + QLatin1Char('_') + field->FieldName() + QStringLiteral(".ini"));
    QString sizeFile;
    TStringList sizes;
    try {
        sizeFile = KvGenel->IniDizini() + name;
        if (QFileInfo::exists(sizeFile))
            sizes.LoadFromFile(sizeFile);
    } catch (const Exception&) {
        sizes.Clear();
    }
    QWidget* panel = form->PanelBLOB;
    panel->resize(StrToIntDef(sizes.Values(QStringLiteral("PANELBLOB_W")), panel->width()),
                  StrToIntDef(sizes.Values(QStringLiteral("PANELBLOB_H")), panel->height()));

    // Dropped, the panel leaves the record as it found it: an edit only the memo started is cancelled.
    TDataSet* ds = DataSet();
    const bool browsing = ds && ds->State() == dsBrowse;
    const QString title = Columns()[SelectedIndex()]->Title.Caption();
    const int result = KvGenel->PanelFormGoster(panel, title, false);
    if (result == QDialog::Accepted) {
        memo->Commit();
    } else {
        memo->Reset();
        if (browsing && DataSet() == ds && ds->State() == dsEdit)
            ds->Cancel();
    }

    if (sizeFile.isEmpty())
        return;
    sizes.SetValues(QStringLiteral("PANELBLOB_W"), QString::number(panel->width()));
    sizes.SetValues(QStringLiteral("PANELBLOB_H"), QString::number(panel->height()));
    try {
        sizes.SaveToFile(sizeFile);
    } catch (const Exception&) {
        // The size is a convenience: a folder that takes no file keeps the default.
    }
}

void TKVRXDBGrid::ShowDateTimeGroup()
{
    const TField* field = SelectedField();
    if (!field || !KvGenel)
        return;
    TK_KvRxDBGridGenelF* form = TK_KvRxDBGridGenelF::Instance();
    form->GroupDATE->setTitle(Columns()[SelectedIndex()]->Title.Caption());
    form->sDBDateEdit1->SetDataSource(DataSource());
    form->sDBDateEdit1->SetDataField(field->FieldName());
    form->KvDBTimeEdit1->SetDataSource(DataSource());
    form->KvDBTimeEdit1->SetDataField(field->FieldName());
    const int result = KvGenel->PanelFormGoster(form->GroupDATE, KvGenel->_(QStringLiteral("Tarihi Girişi")), true);
    // Each edit wrote its value when it was left; what is still typed goes in with OK only.
    if (result == QDialog::Accepted) {
        form->sDBDateEdit1->Commit();
        form->KvDBTimeEdit1->Commit();
    } else {
        form->sDBDateEdit1->Reset();
        form->KvDBTimeEdit1->Reset();
    }
}

// ---- Dialogs -------------------------------------------------------------------------------------------

void TKVRXDBGrid::ExecuteFindDialog()
{
    if (DataSet() && DataSet()->Active())
        TKvGridCommands::Current().ShowFindDialog(this);
}

void ShowCustomizeDialog(TKVRXDBGrid* grid)
{
    if (!grid || !grid->DataSet() || !grid->DataSet()->Active())
        return;
    if (TKvGridCommands::Current().ShowCustomizeDialog(grid) == QDialog::Accepted && grid->OnCustomize)
        grid->OnCustomize(grid);
}

void ShowSelectedOutput(TKVRXDBGrid* grid)
{
    if (grid && grid->DataSource())
        TKvGridCommands::Current().ShowSelectedOutput(grid);
}
