/*
 * Keeps the grid's columns and tells the grid when they change. Each setter stores a value only
 * when it differs, then reports through TColumn::Changed to TDBGridColumns::Changed. That passes a
 * change kind to the grid, or, between BeginUpdate and EndUpdate, keeps only the largest kind
 * until the outermost EndUpdate. The collection owns its columns through unique_ptr, and each
 * TColumnTitle points back at its column to report its own changes. RebuildColumns makes the
 * default columns from the dataset's visible fields. FollowFields parks them in closed_ while the
 * dataset is closed and brings them back when it reopens with the same field list.
 */
#include "platform/ui/DBGridColumns.h"

#include "platform/db/DataSet.h"
#include "platform/ui/TJvDBGrid.h"

// ---- TColumnTitle ------------------------------------------------------------------------------------

QString TColumnTitle::Caption() const
{
    // The caption set by the program comes first. Next is the field's display label. Last is the
    // bare field name, used while the dataset is closed or lacks the field.
    if (captionSet_)
        return caption_;
    if (const TField* f = column_->Field())
        return f->GetDisplayLabel();
    return column_->FieldName();
}

void TColumnTitle::SetCaption(const QString& caption)
{
    // The first call always stores and notifies, even for an empty text, because captionSet_ is
    // still false; later calls with an equal text are ignored.
    if (captionSet_ && caption == caption_)
        return;
    caption_ = caption;
    captionSet_ = true;
    // Title changes are kind 0, so the grid only repaints.
    column_->Changed(0);
}

void TColumnTitle::SetFont(const platform::TFont& font)
{
    if (font == font_)
        return;
    font_ = font;
    column_->Changed(0);
}

void TColumnTitle::SetColor(int color)
{
    if (color == color_)
        return;
    color_ = color;
    column_->Changed(0);
}

void TColumnTitle::SetAlignment(TAlignment alignment)
{
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    column_->Changed(0);
}

// ---- TColumn -----------------------------------------------------------------------------------------

TColumn::TColumn(TDBGridColumns* collection) : collection_(collection) { Title.column_ = this; }

TJvDBGrid* TColumn::Grid() const { return collection_ ? collection_->Grid() : nullptr; }

// Searches the collection's items_ in order, so a column parked in closed_ gets -1.
int TColumn::Index() const { return collection_->IndexOf(this); }

// Move clamps the target into range and raises when the current index is bad.
void TColumn::SetIndex(int index) { collection_->Move(Index(), index); }

TField* TColumn::Field() const
{
    TJvDBGrid* grid = Grid();
    TDataSet* ds = grid && grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
    // The field is looked up by name on each call rather than cached, so the result follows the
    // dataset closing, reopening or losing the field.
    return ds && ds->Active() && !fieldName_.isEmpty() ? ds->FindField(fieldName_) : nullptr;
}

void TColumn::Changed(int kind)
{
    if (collection_)
        collection_->Changed(kind);
}

void TColumn::SetFieldName(const QString& name)
{
    if (name == fieldName_)
        return;
    fieldName_ = name;
    Changed(1);
}

void TColumn::SetWidth(int width)
{
    // Negative widths are ignored without notice.
    if (width == width_ || width < 0)
        return;
    width_ = width;
    // Width, visibility and field name are layout changes (kind 1).
    Changed(1);
}

void TColumn::SetVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    Changed(1);
}

void TColumn::SetColor(int color)
{
    if (color == color_)
        return;
    color_ = color;
    Changed(0);
}

void TColumn::SetFont(const platform::TFont& font)
{
    if (font == font_)
        return;
    font_ = font;
    Changed(0);
}

TAlignment TColumn::Alignment() const
{
    if (alignmentSet_)
        return alignment_;
    const TField* f = Field();
    return f ? f->Alignment : taLeftJustify;
}

void TColumn::SetAlignment(TAlignment alignment)
{
    // There is no equality check: every call marks the alignment as set and notifies, so setting
    // the field's own value still stops the column from following the field.
    alignment_ = alignment;
    alignmentSet_ = true;
    Changed(0);
}

void TColumn::SetReadOnly(bool readOnly)
{
    if (readOnly == readOnly_)
        return;
    readOnly_ = readOnly;
    Changed(0);
}

// Unlike the other setters, this one sends no change notice.
void TColumn::SetPickList(const QStringList& items) { pickList_ = items; }

void TColumn::Assign(const TColumn& other)
{
    if (&other == this)
        return;
    // Copies every setting but collection_, so the copy stays in its own collection, then sends
    // one layout change.
    fieldName_ = other.fieldName_;
    Title.caption_ = other.Title.caption_;
    Title.captionSet_ = other.Title.captionSet_;
    Title.font_ = other.Title.font_;
    Title.color_ = other.Title.color_;
    Title.alignment_ = other.Title.alignment_;
    width_ = other.width_;
    visible_ = other.visible_;
    color_ = other.color_;
    font_ = other.font_;
    alignment_ = other.alignment_;
    alignmentSet_ = other.alignmentSet_;
    readOnly_ = other.readOnly_;
    pickList_ = other.pickList_;
    dropDownRows_ = other.dropDownRows_;
    buttonStyle_ = other.buttonStyle_;
    Changed(1);
}

// ---- TDBGridColumns ----------------------------------------------------------------------------------

TColumn* TDBGridColumns::Items(int index) const
{
    // For example, Items(3) on three columns raises, as does any negative index.
    if (index < 0 || index >= Count())
        throw platform::Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
    return items_[size_t(index)].get();
}

TColumn* TDBGridColumns::Add()
{
    // Sets the state directly instead of through SetState, so no rebuild happens.
    state_ = csCustomized;
    items_.push_back(std::make_unique<TColumn>(this));
    Changed(1);
    return items_.back().get();
}

void TDBGridColumns::Delete(int index)
{
    // Called only for its bounds check: a bad index raises before anything is erased.
    Items(index);
    items_.erase(items_.begin() + index);
    Changed(1);
}

void TDBGridColumns::Clear()
{
    if (items_.empty())
        return;
    items_.clear();
    Changed(1);
}

void TDBGridColumns::Assign(const TDBGridColumns& other)
{
    if (&other == this)
        return;
    // Each copied column's Assign calls Changed(1); the update bracket makes them reach the grid
    // once at EndUpdate.
    BeginUpdate();
    items_.clear();
    for (const auto& column : other.items_) {
        items_.push_back(std::make_unique<TColumn>(this));
        items_.back()->Assign(*column);
    }
    state_ = other.state_;
    fields_ = other.fields_;
    // Columns parked for the old field list do not belong to the copied columns, so they are
    // dropped.
    closed_.clear();
    Changed(1);
    EndUpdate();
}

void TDBGridColumns::Move(int from, int to)
{
    Items(from);
    // For example, Move(0, 10) on four columns becomes Move(0, 3). A move that ends where it
    // started sends nothing.
    to = qBound(0, to, Count() - 1);
    if (from == to)
        return;
    auto column = std::move(items_[size_t(from)]);
    items_.erase(items_.begin() + from);
    // Erasing first makes to the final position: [A,B,C,D] with Move(0,2) gives [B,C,D], then
    // [B,C,A,D].
    items_.insert(items_.begin() + to, std::move(column));
    Changed(1);
}

int TDBGridColumns::IndexOf(const TColumn* column) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == column)
            return int(i);
    return -1;
}

void TDBGridColumns::SetState(TDBGridColumnsState state)
{
    if (state == state_)
        return;
    state_ = state;
    // Only a switch back to csDefault rebuilds; switching to csCustomized keeps the current
    // columns.
    if (state_ == csDefault)
        RebuildColumns();
}

namespace {

// The names of the dataset's visible fields, in field order; none while it is closed.
QStringList VisibleFields(const TDataSet* ds)
{
    QStringList names;
    for (int i = 0; ds && ds->Active() && i < ds->FieldCount(); ++i)
        if (ds->Fields(i)->Visible)
            names << ds->Fields(i)->FieldName();
    return names;
}

}  // namespace

void TDBGridColumns::RebuildColumns()
{
    // Without a grid, data source or dataset, ds is null and the rebuild leaves no columns and an
    // empty field list.
    TDataSet* ds = grid_ && grid_->DataSource() ? grid_->DataSource()->DataSet() : nullptr;
    BeginUpdate();
    items_.clear();
    closed_.clear();
    // Records which field list these columns match, for FollowFields to compare against.
    fields_ = VisibleFields(ds);
    for (int i = 0; ds && ds->Active() && i < ds->FieldCount(); ++i) {
        const TField* f = ds->Fields(i);
        if (!f->Visible)
            continue;
        auto column = std::make_unique<TColumn>(this);
        column->fieldName_ = f->FieldName();
        // grid_ is reached here only when ds is non-null, which already required grid_.
        column->width_ = grid_->DefaultColumnWidth(f);
        items_.push_back(std::move(column));
    }
    Changed(1);
    EndUpdate();
}

void TDBGridColumns::FollowFields()
{
    const TDataSet* ds = grid_ && grid_->DataSource() ? grid_->DataSource()->DataSet() : nullptr;
    const QStringList fields = VisibleFields(ds);
    if (fields.isEmpty() && !fields_.isEmpty()) {
        // Closed (a list form lists again by closing and opening its query): the columns wait for it.
        if (!items_.empty())
            closed_ = std::move(items_);
        items_.clear();
        Changed(1);
        return;
    }
    // Reopened with the same visible fields: the parked columns come back, or, with nothing
    // parked, the current columns stay.
    if (!fields.isEmpty() && fields == fields_ && (!closed_.empty() || !items_.empty())) {
        if (!closed_.empty())
            items_ = std::move(closed_);
        closed_.clear();
        Changed(1);
        return;
    }
    // Any other case rebuilds. This covers changed fields, a first open with no recorded list, and
    // an open or close with no columns to keep.
    RebuildColumns();
}

void TDBGridColumns::Changed(int kind)
{
    if (updates_ > 0) {
        // Kinds 0, then 1, then 0 inside one update deliver a single 1.
        pending_ = qMax(pending_, kind);
        return;
    }
    if (grid_)
        grid_->ColumnsChanged(kind);
}

void TDBGridColumns::EndUpdate()
{
    // An unmatched EndUpdate does nothing, an inner one only counts down, and with no change
    // pending the grid is not called.
    if (updates_ == 0 || --updates_ > 0 || pending_ < 0)
        return;
    // pending_ is reset before the call, so the next update starts from nothing.
    const int kind = std::exchange(pending_, -1);
    if (grid_)
        grid_->ColumnsChanged(kind);
}
