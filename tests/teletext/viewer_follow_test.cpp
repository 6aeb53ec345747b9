#include "teletext/viewer_follow.h"

#include <gtest/gtest.h>

namespace vudodu::teletext {
namespace {

constexpr ControlWord kPlain{};
constexpr ControlWord kUpdate{ControlWord::kUpdateIndicator};
constexpr ControlWord kSubtitle{ControlWord::kSubtitle};
constexpr ControlWord kNewsflash{ControlWord::kNewsflash};

TEST(ViewerFollow, ThePageOnShowIsShownOnceAfterTheStartThenOnlyWhenUpdated) {
    FollowState state;
    const PageId onShow{0x100, 0};
    EXPECT_EQ(PageCompleted(state, onShow, {0x200, 0}, kPlain).compose, std::nullopt);
    EXPECT_EQ(PageCompleted(state, onShow, {0x100, 0}, kPlain).compose, (PageId{0x100, 0}));
    state.Composed();
    EXPECT_EQ(PageCompleted(state, onShow, {0x100, 0}, kPlain).compose, std::nullopt);
    EXPECT_EQ(PageCompleted(state, onShow, {0x100, 0}, kUpdate).compose, (PageId{0x100, 0}));
}

TEST(ViewerFollow, ANewSubpageOfAPageShownWithSubcodeZeroTakesTheEntry) {
    FollowState state;
    state.Composed();
    const FollowStep step = PageCompleted(state, {0x105, 0}, {0x105, 2}, kPlain);
    EXPECT_EQ(step.pageNumberText, (PageId{0x105, 2}));
    EXPECT_EQ(step.compose, (PageId{0x105, 2}));
    // A shown subpage stays: another subpage of the page is not shown.
    EXPECT_EQ(PageCompleted(state, {0x105, 2}, {0x105, 3}, kUpdate).compose, std::nullopt);
}

TEST(ViewerFollow, HaltStopsFollowingButAutomaticTrackingGoesOn) {
    FollowState state;
    state.halt = true;
    state.subtitles = {.follow = true, .automatic = true, .allPages = false, .page = {}};
    EXPECT_EQ(PageCompleted(state, {0x100, 0}, {0x100, 0}, kUpdate).compose, std::nullopt);
    EXPECT_EQ(PageCompleted(state, {0x100, 0}, {0x889, 0}, kSubtitle).compose, std::nullopt);
    EXPECT_EQ(state.subtitles.page, (PageId{0x889, 0}));
}

TEST(ViewerFollow, AutomaticSubtitlesTakeTheLowestFlaggedPageAndShowIt) {
    FollowState state;
    state.Composed();
    state.subtitles = {.follow = true, .automatic = true, .allPages = false, .page = {}};
    // The first subtitle page is forced on show.
    EXPECT_EQ(PageCompleted(state, {0x100, 0}, {0x889, 0}, kSubtitle).compose, (PageId{0x889, 0}));
    state.Composed();
    EXPECT_EQ(PageCompleted(state, {0x889, 0}, {0x889, 0}, kSubtitle).compose, std::nullopt);
    EXPECT_EQ(PageCompleted(state, {0x889, 0}, {0x889, 0}, ControlWord{kSubtitle.bits | kUpdate.bits}).compose,
              (PageId{0x889, 0}));
    // A lower subtitle page takes over; a higher one does not.
    EXPECT_EQ(PageCompleted(state, {0x889, 0}, {0x888, 0}, kSubtitle).compose, (PageId{0x888, 0}));
    EXPECT_EQ(PageCompleted(state, {0x888, 0}, {0x899, 0}, kSubtitle).compose, std::nullopt);
    EXPECT_EQ(state.subtitles.page, (PageId{0x888, 0}));
}

TEST(ViewerFollow, NewsflashFollowsItsPageOrAllNewsflashPages) {
    FollowState state;
    state.newsflash = {.follow = true, .automatic = false, .allPages = false, .page = {0x150, 0}};
    state.refreshWord = kNewsflashRefresh;
    EXPECT_EQ(PageCompleted(state, {0x100, 0}, {0x151, 0}, kNewsflash).compose, std::nullopt);
    EXPECT_EQ(PageCompleted(state, {0x100, 0}, {0x150, 3}, kNewsflash).compose, (PageId{0x150, 3}));
    state.newsflash.allPages = true;
    EXPECT_EQ(PageCompleted(state, {0x150, 3}, {0x151, 0}, kNewsflash).compose, (PageId{0x151, 0}));
    EXPECT_EQ(PageCompleted(state, {0x150, 3}, {0x152, 0}, kPlain).compose, std::nullopt);
}

}  // namespace
}  // namespace vudodu::teletext
