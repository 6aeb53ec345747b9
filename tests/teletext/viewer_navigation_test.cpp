/*
 * Checks key, wheel and link navigation over a PageStore. Each call takes the store and the page
 * on show and returns the page to go to, or nullopt where a key has no target. A fixture stores a
 * few headers so that magazine, page and subpage steps and their wrap-around can be traced. A page
 * that is not stored, or an empty store, falls back to a stored page or to page 100. Other tests
 * cover page-number text and parsing, the coloured key nearest a column, and three-digit page
 * numbers in a row of cells.
 */
#include "teletext/viewer_navigation.h"

#include <gtest/gtest.h>

#include <string>

#include "sample_teletext.h"

namespace vudodu::teletext {
namespace {

using samplegen::HeaderField;

// With Control, PageUp and Home reach the first stored page, and PageDown and End the last.
// Control also makes Up and Down step through versions. Control with Shift leaves Home and End
// without a target.
constexpr StepModifiers kNone{};
constexpr StepModifiers kShift{.Shift = true};
constexpr StepModifiers kCtrl{.Control = true};
constexpr StepModifiers kCtrlShift{.Shift = true, .Control = true};

// Pages 100, 105/1..3, 1A0, 200, 301, 8FE: a small service with subpages and
// three magazines' worth of starts.
class ViewerNavigationTest : public ::testing::Test {
protected:
    // Every header has a zero control word and the same text. Page 105 is stored only as subpages
    // 1 to 3, with no subcode 0.
    ViewerNavigationTest() {
        for (const PageId page : {PageId{0x100, 0}, PageId{0x105, 1}, PageId{0x105, 2}, PageId{0x105, 3},
                                  PageId{0x1A0, 0}, PageId{0x200, 0}, PageId{0x301, 0}, PageId{0x8FE, 0}})
            store.StoreHeader(page, {}, HeaderField(page.Page, page.Subcode, 0, "Kopf"));
    }
    // gtest builds a new fixture for each TEST_F, so each test starts from this same filled store.
    PageStore store;
};

// One row of the table: from OnShow, Key with Modifiers must lead to Expected.
struct KeyCase {
    PageId OnShow;
    NavigationKey Key;
    StepModifiers Modifiers;
    PageId Expected;
};

TEST_F(ViewerNavigationTest, KeysStepThroughTheStoreAndFallBack) {
    using enum NavigationKey;
    // Traces over the fixture. PageUp from 200, already a magazine start, goes to the previous
    // magazine's start 100, while 1A0 goes to its own start 100. Up and Down step whole pages and
    // land on subcode 0, so 100 Down gives 105/0. Left and Right wrap among the subpages 105/1 to
    // 105/3. Home and End reach the first or last subpage.
    const KeyCase cases[] = {
        {{0x200, 0}, PageUp, kNone, {0x100, 0}},      // start of the previous magazine
        {{0x1A0, 0}, PageUp, kNone, {0x100, 0}},      // start of its own magazine
        {{0x100, 0}, PageUp, kNone, {0x8FE, 0}},      // wraps to the last magazine
        {{0x301, 0}, PageUp, kCtrl, {0x100, 0}},
        {{0x105, 2}, PageDown, kNone, {0x200, 0}},
        {{0x8FE, 0}, PageDown, kNone, {0x100, 0}},
        {{0x100, 0}, PageDown, kCtrl, {0x8FE, 0}},
        {{0x1A0, 0}, Up, kNone, {0x105, 0}},          // the previous page, subcode 0
        {{0x100, 0}, Up, kNone, {0x8FE, 0}},
        {{0x105, 2}, Up, kCtrl, {0x105, 1}},          // the previous version
        {{0x100, 0}, Down, kNone, {0x105, 0}},
        {{0x105, 1}, Down, kNone, {0x1A0, 0}},        // skips the subpages
        {{0x8FE, 0}, Down, kNone, {0x100, 0}},
        {{0x105, 1}, Down, kCtrl, {0x105, 2}},
        {{0x105, 1}, Left, kNone, {0x105, 3}},        // wraps to the last subpage
        {{0x105, 3}, Right, kNone, {0x105, 1}},
        {{0x105, 0}, Right, kNone, {0x105, 1}},
        {{0x105, 2}, Home, kNone, {0x105, 1}},
        {{0x105, 2}, Home, kCtrl, {0x100, 0}},
        {{0x105, 1}, End, kNone, {0x105, 3}},
        {{0x105, 1}, End, kCtrl, {0x8FE, 0}},
        {{0x555, 0}, Left, kNone, {0x100, 0}},        // a page that is not stored
        {{0x102, 0}, Enter, kNone, {0x105, 1}},
        {{0x102, 0}, Enter, kShift, {0x100, 0}},
        {{0x900, 0}, Enter, kNone, {0x8FE, 0}},
    };
    for (const KeyCase& c : cases) {
        // Labels any failure with the page on show and the key's enum value, so a failing row can
        // be found.
        SCOPED_TRACE(PageNumberEntryText(c.OnShow) + " key " + std::to_string(static_cast<int>(c.Key)));
        EXPECT_EQ(NavigateByKey(store, c.OnShow, c.Key, c.Modifiers), c.Expected);
    }
    // Control with Shift gives Home and End no target at all.
    EXPECT_EQ(NavigateByKey(store, {0x105, 2}, Home, kCtrlShift), std::nullopt);
    EXPECT_EQ(NavigateByKey(store, {0x105, 2}, End, kCtrlShift), std::nullopt);
}

// Every listed key from an unstored 300 gives page 100, and so does the wheel with no half view.
TEST_F(ViewerNavigationTest, AnEmptyStoreFallsBackToPage100) {
    PageStore empty;
    for (NavigationKey key : {NavigationKey::PageUp, NavigationKey::PageDown, NavigationKey::Up, NavigationKey::Down,
                              NavigationKey::End})
        EXPECT_EQ(NavigateByKey(empty, {0x300, 0}, key, kNone), (PageId{0x100, 0}));
    EXPECT_EQ(WheelTowards(empty, {0x300, 0}, GrossView::Off, kNone).Page, (PageId{0x100, 0}));
    // With a half view, the wheel only flips the half, here lower to upper, even in an empty
    // store.
    EXPECT_EQ(WheelAway(empty, {0x300, 0}, GrossView::LowerHalf, kCtrl).Gross, GrossView::UpperHalf);
}

// In a half view, turning towards first moves from the upper to the lower half of the same page,
// so Page is nullopt. From the lower half it steps to the next page's upper half, and away from an
// upper half it steps to the previous page's lower half. With Shift, away and towards from 301
// reach 100 and 8FE.
TEST_F(ViewerNavigationTest, TheWheelTurnsHalvesFirstAndStepsPages) {
    WheelStep step = WheelTowards(store, {0x100, 0}, GrossView::UpperHalf, kNone);
    EXPECT_EQ(step.Page, std::nullopt);
    EXPECT_EQ(step.Gross, GrossView::LowerHalf);
    step = WheelTowards(store, {0x100, 0}, GrossView::LowerHalf, kNone);
    EXPECT_EQ(step.Page, (PageId{0x105, 0}));
    EXPECT_EQ(step.Gross, GrossView::UpperHalf);
    step = WheelAway(store, {0x1A0, 0}, GrossView::UpperHalf, kNone);
    EXPECT_EQ(step.Page, (PageId{0x105, 0}));
    EXPECT_EQ(step.Gross, GrossView::LowerHalf);
    EXPECT_EQ(WheelAway(store, {0x105, 3}, GrossView::Off, kCtrl).Page, (PageId{0x105, 2}));
    EXPECT_EQ(WheelAway(store, {0x301, 0}, GrossView::Off, kShift).Page, (PageId{0x100, 0}));
    EXPECT_EQ(WheelTowards(store, {0x301, 0}, GrossView::Off, kShift).Page, (PageId{0x8FE, 0}));
    EXPECT_EQ(WheelSideways(store, {0x105, 1}, false, kNone), (PageId{0x105, 3}));
    EXPECT_EQ(WheelSideways(store, {0x105, 2}, true, kShift), (PageId{0x105, 3}));
}

// Entry text is the page in hex digits, followed by four subcode digits when the subcode is not
// zero. Page 0 gives empty text. Typed text takes three or seven characters, with letters in
// either case. "xyz" and "100zz12" still yield a PageId, while the entries in the loop yield none.
TEST(ViewerPageNumber, EntryTextAndTypedPages) {
    EXPECT_EQ(PageNumberEntryText({0x1a5, 0}), "1A5");
    EXPECT_EQ(PageNumberEntryText({0x100, 2}), "1000002");
    EXPECT_EQ(PageNumberEntryText({0, 0}), "");
    EXPECT_EQ(TypedPage("100"), (PageId{0x100, 0}));
    EXPECT_EQ(TypedPage("1000002"), (PageId{0x100, 2}));
    EXPECT_EQ(TypedPage("1a5"), (PageId{0x1A5, 0}));
    EXPECT_EQ(TypedPage("xyz"), (PageId{0, 0}));
    EXPECT_EQ(TypedPage("100zz12"), (PageId{0x100, 0}));
    EXPECT_EQ(EnteredPage("1A"), (PageId{0x1A, 0}));
    EXPECT_EQ(EnteredPage("Sport"), (PageId{0, 0}));
    // Five digits give 301/0 here, and seven give page 200 with subcode 1.
    EXPECT_EQ(EnteredPage("30100"), (PageId{0x301, 0}));
    EXPECT_EQ(EnteredPage("2000001"), (PageId{0x200, 1}));
    for (const char* nothing : {"", "1", "10", "1000", "*ab", "*abcdef"}) EXPECT_EQ(TypedPage(nothing), std::nullopt) << nothing;
}

// Builds a cell with a white-on-black default: foreground 7, background 0.
TeletextCell Cell(GlyphCode glyph, std::uint8_t foreground = 7, std::uint8_t background = 0) {
    TeletextCell cell;
    cell.Glyph = glyph;
    cell.Foreground = foreground;
    cell.Background = background;
    return cell;
}

// Key numbers in this row: red gives 0, green gives 1 and cyan gives 3. Where two coloured cells
// are equally near, there is no key.
TEST(ViewerLinks, TheNearestColouredCellGivesTheKey) {
    GridRow row{};
    // Column 2..9 red background, 12..15 black with a green "x", 20..27 cyan.
    for (std::size_t c = 2; c <= 9; ++c) row[kGridMargin + c] = Cell(' ', 0, 1);
    row[kGridMargin + 12] = Cell('x', 2, 0);
    for (std::size_t c = 20; c <= 27; ++c) row[kGridMargin + c] = Cell(' ', 0, 6);
    const auto at = [&](std::size_t column) { return ColouredKeyAt(row, kGridMargin + column); };
    EXPECT_EQ(at(5), 0);
    EXPECT_EQ(at(11), 1);   // "x" at distance 1, red at 2
    EXPECT_EQ(at(17), 3);   // cyan at 3, the "x" at 5
    EXPECT_EQ(at(16), std::nullopt);  // "x" and cyan both at distance 4
    // Column 0 lies left of every coloured cell, and red at distance 2 is the nearest.
    EXPECT_EQ(at(0), 0);
    GridRow empty{};
    // A row with no colour anywhere yields no key.
    EXPECT_EQ(ColouredKeyAt(empty, kGridMargin + 5), std::nullopt);
}

// The special link constants step from 105/2 to the previous or next page or subpage. A page with
// kNoSubcode goes to subcode 0. Page 1FF with subcode 3 goes to subpage 3 of the page on show. 1FF
// without a subcode, and page 0, give no target.
TEST_F(ViewerNavigationTest, LinksLeadToPagesOrStepsFromThePageOnShow) {
    const PageId onShow{0x105, 2};
    EXPECT_EQ(LinkTarget(store, onShow, kPreviousPageLink), (PageId{0x100, 0}));
    EXPECT_EQ(LinkTarget(store, onShow, kNextPageLink), (PageId{0x1A0, 0}));
    EXPECT_EQ(LinkTarget(store, onShow, kPreviousSubpageLink), (PageId{0x105, 1}));
    EXPECT_EQ(LinkTarget(store, onShow, kNextSubpageLink), (PageId{0x105, 3}));
    EXPECT_EQ(LinkTarget(store, onShow, {0x301, kNoSubcode}), (PageId{0x301, 0}));
    EXPECT_EQ(LinkTarget(store, onShow, {0x1FF, 0x0003}), (PageId{0x105, 3}));
    EXPECT_EQ(LinkTarget(store, onShow, {0x1FF, kNoSubcode}), std::nullopt);
    EXPECT_EQ(LinkTarget(store, onShow, {0, 0}), std::nullopt);

    // With default PageLinks, IndexTarget takes the page given to it. Once Links[5] is set, that
    // link is used instead.
    PageLinks links;
    EXPECT_EQ(IndexTarget(store, onShow, links, {0x1A0, kNoSubcode}), (PageId{0x1A0, 0}));
    links.Links[5] = {0x200, kNoSubcode};
    EXPECT_EQ(IndexTarget(store, onShow, links, {0x1A0, kNoSubcode}), (PageId{0x200, 0}));
}

// Columns in "Sport 301 …": 6 to 8 hold "301", 20 to 22 hold "999", and 24 to 26 hold the
// Arabic-Indic 3, 0 and 2. Columns 28 to 30 mix Latin and Arabic-Indic digits.
TEST(ViewerLinks, OnlyThreeDigitsOfOneKindAreAPage) {
    const auto row = [](std::u16string_view text) {
        std::array<TeletextCell, kRowColumns> cells{};
        // Each UTF-16 code unit becomes a glyph, and cells past the text stay default.
        for (std::size_t i = 0; i < text.size(); ++i) cells[i] = Cell(text[i]);
        return cells;
    };
    const auto at = [](const std::array<TeletextCell, kRowColumns>& cells, std::size_t column) {
        return PageNumberAt(std::span<const TeletextCell, kRowColumns>(cells), column);
    };
    const auto plain = row(u"Sport 301 und 1234, 999 \u0663\u0660\u0662 12\u0663");
    EXPECT_EQ(at(plain, 6), (PageId{0x301, 0}));
    EXPECT_EQ(at(plain, 8), (PageId{0x301, 0}));
    EXPECT_EQ(at(plain, 5), std::nullopt);   // the blank beside it
    EXPECT_EQ(at(plain, 15), std::nullopt);  // four digits
    EXPECT_EQ(at(plain, 20), std::nullopt);  // 999 is no page
    EXPECT_EQ(at(plain, 25), (PageId{0x302, 0}));  // Arabic-Indic digits
    EXPECT_EQ(at(plain, 28), std::nullopt);  // two kinds of digit
}

}  // namespace
}  // namespace vudodu::teletext
