#pragma once
// The columns of a data grid (TColumn, TColumnTitle, TDBGridColumns): which field each shows, its
// title, width, visibility, colours, fonts, alignment, read-only flag and pick list, in display order.
// Without columns of the program's own the grid makes one per visible field of its dataset
// (csDefault) and makes them again when the fields change; adding a column customises them. What the
// user or the program did to the default columns (widths, order, visibility, a loaded layout) stays
// while the dataset is closed and opened again with the same fields.
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "platform/db/DbTypes.h"
#include "platform/ui/TFont.h"

class TField;
class TJvDBGrid;
class TDBGridColumns;

enum TColumnButtonStyle { cbsAuto, cbsEllipsis, cbsNone };
enum TDBGridColumnsState { csDefault, csCustomized };

class TColumnTitle {
public:
    // The field's display label until a caption is set.
    QString Caption() const;
    void SetCaption(const QString& caption);
    platform::TFont Font() const { return font_; }
    void SetFont(const platform::TFont& font);
    int Color() const { return color_; }
    void SetColor(int color);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);

private:
    friend class TColumn;
    class TColumn* column_ = nullptr;
    QString caption_;
    bool captionSet_ = false;
    platform::TFont font_;
    int color_ = platform::clBtnFace;
    TAlignment alignment_ = taLeftJustify;
};

class TColumn {
public:
    explicit TColumn(TDBGridColumns* collection);
    TColumn(const TColumn&) = delete;
    TColumn& operator=(const TColumn&) = delete;

    TDBGridColumns* Collection() const { return collection_; }
    TJvDBGrid* Grid() const;
    // Position among the columns; setting it moves the column.
    int Index() const;
    void SetIndex(int index);

    QString FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    // The dataset's field of that name; nullptr while the dataset is closed or lacks it.
    TField* Field() const;

    TColumnTitle Title;
    // Pixels; 64 until set.
    int Width() const { return width_; }
    void SetWidth(int width);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    int Color() const { return color_; }
    void SetColor(int color);
    platform::TFont Font() const { return font_; }
    void SetFont(const platform::TFont& font);
    // The field's alignment until set.
    TAlignment Alignment() const;
    void SetAlignment(TAlignment alignment);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    QStringList PickList() const { return pickList_; }
    void SetPickList(const QStringList& items);
    int DropDownRows() const { return dropDownRows_; }
    void SetDropDownRows(int rows) { dropDownRows_ = rows; }
    TColumnButtonStyle ButtonStyle() const { return buttonStyle_; }
    void SetButtonStyle(TColumnButtonStyle style) { buttonStyle_ = style; }

    // Copies every setting of another column (not its place).
    void Assign(const TColumn& other);

private:
    friend class TColumnTitle;
    friend class TDBGridColumns;
    // kind: 0 paint only, 1 layout (width, visibility, field)
    void Changed(int kind);

    TDBGridColumns* collection_;
    QString fieldName_;
    int width_ = 64;
    bool visible_ = true;
    int color_ = platform::clWindow;
    platform::TFont font_;
    TAlignment alignment_ = taLeftJustify;
    bool alignmentSet_ = false;
    bool readOnly_ = false;
    QStringList pickList_;
    int dropDownRows_ = 7;
    TColumnButtonStyle buttonStyle_ = cbsAuto;
};

class TDBGridColumns {
public:
    explicit TDBGridColumns(TJvDBGrid* grid) : grid_(grid) {}

    TJvDBGrid* Grid() const { return grid_; }
    int Count() const { return int(items_.size()); }
    TColumn* Items(int index) const;  // raises on a bad index
    TColumn* operator[](int index) const { return Items(index); }
    // A new column at the end; the columns become the program's own (csCustomized).
    TColumn* Add();
    void Delete(int index);
    void Clear();
    // Columns copied from another collection, settings and order.
    void Assign(const TDBGridColumns& other);
    void Move(int from, int to);
    int IndexOf(const TColumn* column) const;

    TDBGridColumnsState State() const { return state_; }
    void SetState(TDBGridColumnsState state);
    // One column per visible field of the dataset (the default columns).
    void RebuildColumns();
    // The default columns after the dataset opened, closed or changed its fields: those the user left
    // when the fields are those they were made for, else made again.
    void FollowFields();

    // Changes inside one update reach the grid once, at the outermost EndUpdate.
    void BeginUpdate() { ++updates_; }
    void EndUpdate();

private:
    friend class TColumn;
    void Changed(int kind);

    TJvDBGrid* grid_;
    std::vector<std::unique_ptr<TColumn>> items_;
    TDBGridColumnsState state_ = csDefault;
    // The visible fields the default columns were made for, and the columns as they stood when the
    // dataset closed.
    QStringList fields_;
    std::vector<std::unique_ptr<TColumn>> closed_;
    int updates_ = 0;
    int pending_ = -1;  // the largest change kind met while updating
};
