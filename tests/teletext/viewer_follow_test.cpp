/*
 * Checks PageCompleted, which is given the follow state, the page on show, the page just
 * completed, that page's control word and whether it carries rows. It answers with a FollowStep
 * whose Compose names the page to compose, or is nullopt. FollowState carries what lasts between
 * calls: Composed marks a composition as done, Halt stops following, and Subtitles and Newsflash
 * hold the Follow, Automatic and AllPages choices with the tracked Page. StartScan resets the
 * automatic choices and keeps pages the user chose. CarriesRows reads a PageStore to tell whether
 * a stored version has row packets.
 */
#include "teletext/viewer_follow.h"

#include <gtest/gtest.h>

#include "sample_teletext.h"
#include "teletext/follow_choices.h"

namespace vudodu::teletext {
namespace {

// Control words for the cases: no flag, or only the update indicator, subtitle or newsflash flag.
// Where a page needs two flags, their Bits are OR-ed.
constexpr ControlWord kPlain{};
constexpr ControlWord kUpdate{ControlWord::kUpdateIndicator};
constexpr ControlWord kSubtitle{ControlWord::kSubtitle};
constexpr ControlWord kNewsflash{ControlWord::kNewsflash};

// Until the first Composed call, the page on show is composed when it completes, even without the
// update flag. A different page (200) is not composed. After Composed, page 100 needs kUpdate to
// be composed again.
TEST(ViewerFollow, ThePageOnShowIsShownOnceAfterTheStartThenOnlyWhenUpdated) {
    FollowState state;
    const PageId onShow{0x100, 0};
    EXPECT_EQ(PageCompleted(state, onShow, {0x200, 0}, kPlain, true).Compose, std::nullopt);
    EXPECT_EQ(PageCompleted(state, onShow, {0x100, 0}, kPlain, true).Compose, (PageId{0x100, 0}));
    // Marks the first showing as done, so the plain repeat of page 100 that follows is passed
    // over.
    state.Composed();
    EXPECT_EQ(PageCompleted(state, onShow, {0x100, 0}, kPlain, true).Compose, std::nullopt);
    EXPECT_EQ(PageCompleted(state, onShow, {0x100, 0}, kUpdate, true).Compose, (PageId{0x100, 0}));
}

// The page on show has subcode 0, so the completed subpage 105/2 becomes both the entry text and
// the page to compose.
TEST(ViewerFollow, ANewSubpageOfAPageShownWithSubcodeZeroTakesTheEntry) {
    FollowState state;
    // Composed is called first so that the result rests on the subcode rule and not on the first
    // showing after the start.
    state.Composed();
    const FollowStep step = PageCompleted(state, {0x105, 0}, {0x105, 2}, kPlain, true);
    EXPECT_EQ(step.PageNumberText, (PageId{0x105, 2}));
    EXPECT_EQ(step.Compose, (PageId{0x105, 2}));
    // A shown subpage stays: another subpage of the page is not shown.
    EXPECT_EQ(PageCompleted(state, {0x105, 2}, {0x105, 3}, kUpdate, true).Compose, std::nullopt);
}

// With Halt set, even an updated page on show is not composed. The subtitle-flagged page 889 still
// becomes Subtitles.Page.
TEST(ViewerFollow, HaltStopsFollowingButAutomaticTrackingGoesOn) {
    FollowState state;
    state.Halt = true;
    // Automatic subtitles with no page chosen yet, which is an empty PageId.
    state.Subtitles = {.Follow = true, .Automatic = true, .AllPages = false, .Page = {}};
    EXPECT_EQ(PageCompleted(state, {0x100, 0}, {0x100, 0}, kUpdate, true).Compose, std::nullopt);
    EXPECT_EQ(PageCompleted(state, {0x100, 0}, {0x889, 0}, kSubtitle, true).Compose, std::nullopt);
    EXPECT_EQ(state.Subtitles.Page, (PageId{0x889, 0}));
}

// The first subtitle page is composed even though page 100 is on show. After that, page 889 is
// composed again only when its update bit is also set.
TEST(ViewerFollow, AutomaticSubtitlesTakeTheLowestFlaggedPageAndShowIt) {
    FollowState state;
    state.Composed();
    state.Subtitles = {.Follow = true, .Automatic = true, .AllPages = false, .Page = {}};
    // The first subtitle page is forced on show.
    EXPECT_EQ(PageCompleted(state, {0x100, 0}, {0x889, 0}, kSubtitle, true).Compose, (PageId{0x889, 0}));
    state.Composed();
    EXPECT_EQ(PageCompleted(state, {0x889, 0}, {0x889, 0}, kSubtitle, true).Compose, std::nullopt);
    // Subtitle and update bits together: an update of the tracked page brings it back on show.
    EXPECT_EQ(PageCompleted(state, {0x889, 0}, {0x889, 0}, ControlWord{kSubtitle.Bits | kUpdate.Bits}, true).Compose,
              (PageId{0x889, 0}));
    // A lower subtitle page takes over; a higher one does not.
    EXPECT_EQ(PageCompleted(state, {0x889, 0}, {0x888, 0}, kSubtitle, true).Compose, (PageId{0x888, 0}));
    // 899 lies above the tracked 888, so nothing is composed and the tracked page stays 888.
    EXPECT_EQ(PageCompleted(state, {0x888, 0}, {0x899, 0}, kSubtitle, true).Compose, std::nullopt);
    EXPECT_EQ(state.Subtitles.Page, (PageId{0x888, 0}));
}

// The last argument false means the completed page has no rows. A flagged 152 without rows is not
// tracked. A lower 888 without rows does not displace the tracked 889.
TEST(ViewerFollow, AutomaticTrackingPassesOverPagesWithoutRows) {
    FollowState state;
    state.Subtitles = {.Follow = true, .Automatic = true, .AllPages = false, .Page = {}};
    EXPECT_EQ(PageCompleted(state, {0x100, 0}, {0x152, 0}, kSubtitle, false).Compose, std::nullopt);
    EXPECT_EQ(PageCompleted(state, {0x100, 0}, {0x889, 0}, kSubtitle, true).Compose, (PageId{0x889, 0}));
    EXPECT_EQ(PageCompleted(state, {0x889, 0}, {0x888, 0}, kSubtitle, false).Compose, std::nullopt);
    EXPECT_EQ(state.Subtitles.Page, (PageId{0x889, 0}));
}

// Scan test-012 (subtitles on 889), then a stream with subtitles on 777,
// then test-012 again: each scan's automatic choice comes from its own
// pages, not from the lowest page any earlier scan had.
TEST(ViewerFollow, EachScanChoosesItsAutomaticPagesAfresh) {
    FollowState state;
    state.Subtitles = {.Follow = true, .Automatic = true, .AllPages = false, .Page = {}};
    for (const PageId subtitles : {PageId{0x889, 0}, PageId{0x777, 0}, PageId{0x889, 0}}) {
        // StartScan empties the automatic page. Without that, 777 from the second scan would keep
        // 889 from being taken again in the third.
        state.StartScan();
        EXPECT_EQ(state.Subtitles.Page, PageId{});
        EXPECT_EQ(PageCompleted(state, {0x100, 0}, subtitles, kSubtitle, true).Compose, subtitles);
        EXPECT_EQ(state.Subtitles.Page, subtitles);
    }
    // A page the user chose stays chosen at the start of a scan.
    state.Newsflash = {.Follow = true, .Automatic = false, .AllPages = false, .Page = {0x150, 0}};
    // With a newsflash page the user chose, StartScan keeps 150 and sets RefreshWord to
    // kForcedRefresh.
    state.StartScan();
    EXPECT_EQ(state.Newsflash.Page, (PageId{0x150, 0}));
    EXPECT_EQ(state.RefreshWord, kForcedRefresh);
}

// A header alone stores a version without rows. A row-22 packet makes 889 carry rows. 887 is not
// stored at all and gives false.
TEST(ViewerFollow, RowsOfAStoredVersion) {
    PageStore store;
    store.StoreHeader({0x888, 0}, kSubtitle, samplegen::HeaderField(0x888, 0, kSubtitle.Bits, ""));
    store.StoreHeader({0x889, 0}, kSubtitle, samplegen::HeaderField(0x889, 0, kSubtitle.Bits, ""));
    store.StorePacket({0x889, 0}, 22, samplegen::RowField(8, 22, "Il hurlait"));
    EXPECT_FALSE(CarriesRows(store, {0x888, 0}));
    EXPECT_TRUE(CarriesRows(store, {0x889, 0}));
    EXPECT_FALSE(CarriesRows(store, {0x887, 0}));
}

// While only page 150 is followed, 151 is not composed but subpage 150/3 is. With AllPages set,
// any newsflash-flagged page is composed; a plain one (152) is not.
TEST(ViewerFollow, NewsflashFollowsItsPageOrAllNewsflashPages) {
    FollowState state;
    state.Newsflash = {.Follow = true, .Automatic = false, .AllPages = false, .Page = {0x150, 0}};
    state.RefreshWord = ForcedRefreshOf(FollowKind::Newsflash);
    EXPECT_EQ(PageCompleted(state, {0x100, 0}, {0x151, 0}, kNewsflash, true).Compose, std::nullopt);
    EXPECT_EQ(PageCompleted(state, {0x100, 0}, {0x150, 3}, kNewsflash, true).Compose, (PageId{0x150, 3}));
    state.Newsflash.AllPages = true;
    EXPECT_EQ(PageCompleted(state, {0x150, 3}, {0x151, 0}, kNewsflash, true).Compose, (PageId{0x151, 0}));
    EXPECT_EQ(PageCompleted(state, {0x150, 3}, {0x152, 0}, kPlain, true).Compose, std::nullopt);
}

}  // namespace
}  // namespace vudodu::teletext
