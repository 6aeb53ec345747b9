#include "teletext/viewer_follow.h"

#include <gtest/gtest.h>

#include "sample_teletext.h"
#include "teletext/follow_choices.h"

namespace vudodu::teletext {
namespace {

constexpr ControlWord kPlain{};
constexpr ControlWord kUpdate{ControlWord::kUpdateIndicator};
constexpr ControlWord kSubtitle{ControlWord::kSubtitle};
constexpr ControlWord kNewsflash{ControlWord::kNewsflash};

TEST(ViewerFollow, ThePageOnShowIsShownOnceAfterTheStartThenOnlyWhenUpdated) {
    FollowState state;
    const PageId onShow{0x100, 0};
    EXPECT_EQ(PageCompleted(state, onShow, {0x200, 0}, kPlain, true).compose, std::nullopt);
    EXPECT_EQ(PageCompleted(state, onShow, {0x100, 0}, kPlain, true).compose, (PageId{0x100, 0}));
    state.Composed();
    EXPECT_EQ(PageCompleted(state, onShow, {0x100, 0}, kPlain, true).compose, std::nullopt);
    EXPECT_EQ(PageCompleted(state, onShow, {0x100, 0}, kUpdate, true).compose, (PageId{0x100, 0}));
}

TEST(ViewerFollow, ANewSubpageOfAPageShownWithSubcodeZeroTakesTheEntry) {
    FollowState state;
    state.Composed();
    const FollowStep step = PageCompleted(state, {0x105, 0}, {0x105, 2}, kPlain, true);
    EXPECT_EQ(step.pageNumberText, (PageId{0x105, 2}));
    EXPECT_EQ(step.compose, (PageId{0x105, 2}));
    // A shown subpage stays: another subpage of the page is not shown.
    EXPECT_EQ(PageCompleted(state, {0x105, 2}, {0x105, 3}, kUpdate, true).compose, std::nullopt);
}

TEST(ViewerFollow, HaltStopsFollowingButAutomaticTrackingGoesOn) {
    FollowState state;
    state.halt = true;
    state.subtitles = {.follow = true, .automatic = true, .allPages = false, .page = {}};
    EXPECT_EQ(PageCompleted(state, {0x100, 0}, {0x100, 0}, kUpdate, true).compose, std::nullopt);
    EXPECT_EQ(PageCompleted(state, {0x100, 0}, {0x889, 0}, kSubtitle, true).compose, std::nullopt);
    EXPECT_EQ(state.subtitles.page, (PageId{0x889, 0}));
}

TEST(ViewerFollow, AutomaticSubtitlesTakeTheLowestFlaggedPageAndShowIt) {
    FollowState state;
    state.Composed();
    state.subtitles = {.follow = true, .automatic = true, .allPages = false, .page = {}};
    // The first subtitle page is forced on show.
    EXPECT_EQ(PageCompleted(state, {0x100, 0}, {0x889, 0}, kSubtitle, true).compose, (PageId{0x889, 0}));
    state.Composed();
    EXPECT_EQ(PageCompleted(state, {0x889, 0}, {0x889, 0}, kSubtitle, true).compose, std::nullopt);
    EXPECT_EQ(PageCompleted(state, {0x889, 0}, {0x889, 0}, ControlWord{kSubtitle.bits | kUpdate.bits}, true).compose,
              (PageId{0x889, 0}));
    // A lower subtitle page takes over; a higher one does not.
    EXPECT_EQ(PageCompleted(state, {0x889, 0}, {0x888, 0}, kSubtitle, true).compose, (PageId{0x888, 0}));
    EXPECT_EQ(PageCompleted(state, {0x888, 0}, {0x899, 0}, kSubtitle, true).compose, std::nullopt);
    EXPECT_EQ(state.subtitles.page, (PageId{0x888, 0}));
}

TEST(ViewerFollow, AutomaticTrackingPassesOverPagesWithoutRows) {
    FollowState state;
    state.subtitles = {.follow = true, .automatic = true, .allPages = false, .page = {}};
    EXPECT_EQ(PageCompleted(state, {0x100, 0}, {0x152, 0}, kSubtitle, false).compose, std::nullopt);
    EXPECT_EQ(PageCompleted(state, {0x100, 0}, {0x889, 0}, kSubtitle, true).compose, (PageId{0x889, 0}));
    EXPECT_EQ(PageCompleted(state, {0x889, 0}, {0x888, 0}, kSubtitle, false).compose, std::nullopt);
    EXPECT_EQ(state.subtitles.page, (PageId{0x889, 0}));
}

TEST(ViewerFollow, RowsOfAStoredVersion) {
    PageStore store;
    store.StoreHeader({0x888, 0}, kSubtitle, samplegen::HeaderField(0x888, 0, kSubtitle.bits, ""));
    store.StoreHeader({0x889, 0}, kSubtitle, samplegen::HeaderField(0x889, 0, kSubtitle.bits, ""));
    store.StorePacket({0x889, 0}, 22, samplegen::RowField(8, 22, "Il hurlait"));
    EXPECT_FALSE(CarriesRows(store, {0x888, 0}));
    EXPECT_TRUE(CarriesRows(store, {0x889, 0}));
    EXPECT_FALSE(CarriesRows(store, {0x887, 0}));
}

TEST(ViewerFollow, NewsflashFollowsItsPageOrAllNewsflashPages) {
    FollowState state;
    state.newsflash = {.follow = true, .automatic = false, .allPages = false, .page = {0x150, 0}};
    state.refreshWord = ForcedRefreshOf(FollowKind::Newsflash);
    EXPECT_EQ(PageCompleted(state, {0x100, 0}, {0x151, 0}, kNewsflash, true).compose, std::nullopt);
    EXPECT_EQ(PageCompleted(state, {0x100, 0}, {0x150, 3}, kNewsflash, true).compose, (PageId{0x150, 3}));
    state.newsflash.allPages = true;
    EXPECT_EQ(PageCompleted(state, {0x150, 3}, {0x151, 0}, kNewsflash, true).compose, (PageId{0x151, 0}));
    EXPECT_EQ(PageCompleted(state, {0x150, 3}, {0x152, 0}, kPlain, true).compose, std::nullopt);
}

}  // namespace
}  // namespace vudodu::teletext
