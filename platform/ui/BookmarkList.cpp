/*
 * Keeps the selected records both as a set for lookups and as a vector for indexed access. The
 * vector is sorted by dataset row only when an index-based read needs it. Select marks the vector
 * unsorted on insertion, and Items and IndexOf call Sort first.
 */
#include "platform/ui/BookmarkList.h"

#include <algorithm>

TBookmark TBookmarkList::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw platform::Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
    Sort();
    return bookmarks_.at(index);
}

int TBookmarkList::IndexOf(TBookmark bookmark) const
{
    if (!Contains(bookmark))
        return -1;
    Sort();
    return int(bookmarks_.indexOf(bookmark));
}

void TBookmarkList::Sort() const
{
    if (sorted_)
        return;
    if (const TDataSet* ds = dataSet_()) {
        // Records no longer held sort last, in the order they were selected.
        std::stable_sort(bookmarks_.begin(), bookmarks_.end(), [ds](TBookmark a, TBookmark b) {
            // A negative row turns into a very large unsigned value, which places it after every
            // real row.
            const unsigned ra = unsigned(ds->RowOfBookmark(a)), rb = unsigned(ds->RowOfBookmark(b));
            return ra < rb;
        });
    }
    sorted_ = true;
}

bool TBookmarkList::RowSelected(int row) const
{
    if (set_.isEmpty())
        return false;
    const TDataSet* ds = dataSet_();
    return ds && set_.contains(ds->RowBookmark(row));
}

bool TBookmarkList::CurrentRowSelected() const
{
    const TDataSet* ds = dataSet_();
    return ds && ds->Active() && Contains(ds->GetBookmark());
}

void TBookmarkList::SetCurrentRowSelected(bool selected)
{
    const TDataSet* ds = dataSet_();
    if (ds && ds->Active())
        Select(ds->GetBookmark(), selected);
}

void TBookmarkList::Select(TBookmark bookmark, bool selected)
{
    // Bookmark 0 is never stored, and selecting what is already selected, or clearing what is not,
    // changes nothing, so the set and the vector hold no duplicates.
    if (bookmark == 0 || selected == Contains(bookmark))
        return;
    if (selected) {
        set_.insert(bookmark);
        bookmarks_ << bookmark;
        sorted_ = false;
    } else {
        set_.remove(bookmark);
        bookmarks_.removeAll(bookmark);
    }
}

void TBookmarkList::Clear()
{
    bookmarks_.clear();
    set_.clear();
    sorted_ = true;
}

void TBookmarkList::Delete()
{
    TDataSet* ds = dataSet_();
    if (!ds || !ds->Active())
        return;
    // Controls stay disabled for the whole loop, and the guard re-enables them even when a delete
    // throws.
    ds->DisableControls();
    struct Enable {
        TDataSet* ds;
        ~Enable() { ds->EnableControls(); }
    } enable{ds};
    // Iterates a copy, since Select removes each entry from bookmarks_; a bookmark that no longer
    // reaches a record is only deselected.
    const QVector<TBookmark> selected = bookmarks_;
    for (TBookmark b : selected) {
        if (ds->BookmarkValid(b)) {
            ds->GotoBookmark(b);
            ds->Delete();
        }
        Select(b, false);
    }
}

void TBookmarkList::Refresh()
{
    const TDataSet* ds = dataSet_();
    for (TBookmark b : QVector<TBookmark>(bookmarks_))
        if (!ds || !ds->BookmarkValid(b))
            Select(b, false);
}
