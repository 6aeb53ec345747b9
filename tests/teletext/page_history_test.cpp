/*
 * Tests PageHistory, a list of visited PageIds with a current index that starts at -1. HistoryAdd
 * records a page after the current entry. HistoryBack and HistoryForward move the index by one and
 * return the page there, or nullopt at either end. HistoryFirst and HistoryLast jump to the ends.
 * Adding after stepping back inserts rather than cutting off the later entries, and a page equal
 * to the current one is not added again.
 */
#include "teletext/page_history.h"

#include <gtest/gtest.h>

namespace vudodu::teletext {
namespace {

const PageId k100{0x100, 0}, k200{0x200, 0}, k300{0x300, 0}, k400{0x400, 0};

TEST(PageHistory, StartsEmpty) {
    PageHistory history;
    // With no entries every move returns nullopt.
    EXPECT_EQ(history.CurrentIndex(), -1);
    EXPECT_EQ(history.HistoryBack(), std::nullopt);
    EXPECT_EQ(history.HistoryForward(), std::nullopt);
    EXPECT_EQ(history.HistoryFirst(), std::nullopt);
    EXPECT_EQ(history.HistoryLast(), std::nullopt);
}

TEST(PageHistory, TheSamePageTwiceInARowIsOneEntry) {
    PageHistory history;
    history.HistoryAdd(k100);
    history.HistoryAdd(k100);
    EXPECT_EQ(history.Entries(), std::vector<PageId>{k100});
    // Equality covers the subcode, so {0x100, 1} is a new entry and becomes the page on show.
    history.HistoryAdd({0x100, 1});  // another subpage is another entry
    EXPECT_EQ(history.Entries().size(), 2u);
    EXPECT_EQ(history.DisplayedPage(), (PageId{0x100, 1}));
}

TEST(PageHistory, AddingAfterSteppingBackInsertsAndKeepsTheLaterEntries) {
    PageHistory history;
    history.HistoryAdd(k100);
    history.HistoryAdd(k200);
    history.HistoryAdd(k300);
    EXPECT_EQ(history.HistoryBack(), k200);
    EXPECT_EQ(history.HistoryBack(), k100);
    // At the first entry HistoryBack returns nullopt.
    EXPECT_EQ(history.HistoryBack(), std::nullopt);
    EXPECT_EQ(history.HistoryForward(), k200);

    // The index is 1, on k200, so k400 goes in at index 2 and k300 moves to index 3.
    history.HistoryAdd(k400);
    EXPECT_EQ(history.Entries(), (std::vector<PageId>{k100, k200, k400, k300}));
    EXPECT_EQ(history.CurrentIndex(), 2);
    EXPECT_EQ(history.DisplayedPage(), k400);
    EXPECT_EQ(history.HistoryForward(), k300);
    EXPECT_EQ(history.HistoryForward(), std::nullopt);
    EXPECT_EQ(history.HistoryFirst(), k100);
    // HistoryLast moves the index too: the HistoryBack below returns k400, at index 2.
    EXPECT_EQ(history.HistoryLast(), k300);

    // Stepping back onto an entry and adding that same page changes nothing.
    EXPECT_EQ(history.HistoryBack(), k400);
    // The page equals the current entry, so nothing is inserted.
    history.HistoryAdd(k400);
    EXPECT_EQ(history.Entries().size(), 4u);
}

}  // namespace
}  // namespace vudodu::teletext
