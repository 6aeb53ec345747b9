/*
 * Keeps the viewer's history as a vector with a current index that the moves shift and HistoryAdd
 * inserts after.
 */
#include "teletext/page_history.h"

namespace vudodu::teletext {

void PageHistory::HistoryAdd(PageId page) {
    displayed_ = page;
    // Adding the current entry again only updates the displayed page and adds no duplicate.
    if (current_ >= 0 && entries_[static_cast<std::size_t>(current_)] == page) return;
    ++current_;
    // The first add moves the index from -1 to 0; later adds insert after the current entry and
    // keep the ones behind it.
    entries_.insert(entries_.begin() + current_, page);
}

std::optional<PageId> PageHistory::HistoryBack() { return MoveTo(current_ - 1); }
std::optional<PageId> PageHistory::HistoryForward() { return MoveTo(current_ + 1); }
std::optional<PageId> PageHistory::HistoryFirst() { return MoveTo(0); }
std::optional<PageId> PageHistory::HistoryLast() { return MoveTo(static_cast<int>(entries_.size()) - 1); }

std::optional<PageId> PageHistory::MoveTo(int index) {
    // An index out of range leaves the current entry unchanged; on an empty history every move
    // returns nothing.
    if (index < 0 || index >= static_cast<int>(entries_.size())) return std::nullopt;
    current_ = index;
    return entries_[static_cast<std::size_t>(index)];
}

}  // namespace vudodu::teletext
