#pragma once
// TBookmarkList: the rows a user selected in a grid with multi-select on, kept as bookmarks of the
// grid's dataset. Items come in the dataset's row order.
#include <QSet>
#include <QVector>

#include "platform/db/DataSet.h"

class TDataSource;

class TBookmarkList {
public:
    explicit TBookmarkList(std::function<TDataSet*()> dataSet) : dataSet_(std::move(dataSet)) {}

    int Count() const { return int(bookmarks_.size()); }
    // The i-th selected record's bookmark, in row order.
    TBookmark Items(int index) const;
    TBookmark operator[](int index) const { return Items(index); }
    bool Contains(TBookmark bookmark) const { return set_.contains(bookmark); }
    int IndexOf(TBookmark bookmark) const;
    // The row a view paints is selected.
    bool RowSelected(int row) const;
    bool CurrentRowSelected() const;
    void SetCurrentRowSelected(bool selected);
    void Select(TBookmark bookmark, bool selected);
    void Clear();
    // Deletes every selected record from the dataset, then empties the list.
    void Delete();
    // Drops bookmarks whose records are gone.
    void Refresh();

private:
    void Sort() const;

    std::function<TDataSet*()> dataSet_;
    mutable QVector<TBookmark> bookmarks_;
    QSet<TBookmark> set_;
    mutable bool sorted_ = true;
};
