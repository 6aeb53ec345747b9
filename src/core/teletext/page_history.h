#pragma once
// The pages the viewer has shown, for going back and forward. Adding a page
// after stepping back inserts it after the current entry and keeps the later
// ones; the history is never cleared (it may hold pages of earlier scans).

#include <optional>
#include <vector>

#include "teletext/page_numbers.h"

namespace vudodu::teletext {

class PageHistory {
public:
    // Makes (page, subcode) the displayed page and, unless it is already the
    // current entry, inserts it after the current entry and moves there.
    void HistoryAdd(PageId page);
    // Each moves the current entry and returns it, or nothing when it cannot move.
    std::optional<PageId> HistoryBack();
    std::optional<PageId> HistoryForward();
    std::optional<PageId> HistoryFirst();
    std::optional<PageId> HistoryLast();

    PageId DisplayedPage() const { return displayed_; }
    const std::vector<PageId>& Entries() const { return entries_; }
    // -1 while empty.
    int CurrentIndex() const { return current_; }

private:
    std::optional<PageId> MoveTo(int index);

    std::vector<PageId> entries_;
    int current_ = -1;
    PageId displayed_;
};

}  // namespace vudodu::teletext
