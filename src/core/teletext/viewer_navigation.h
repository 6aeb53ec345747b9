#pragma once
// The viewer's steps through the page store: the keys of the page-number
// entry, the mouse wheel, the page links of the coloured keys and the index.
// Each step names the page version to show; a step that finds nothing falls
// back to page 100.

#include <optional>
#include <string>
#include <string_view>

#include "teletext/page_grid.h"
#include "teletext/page_store.h"
#include "teletext/page_view.h"

namespace vudodu::teletext {

// The page-number entry: the page as three hexadecimal digits, followed by
// the subcode as four when it is above 0; empty for page 0.
std::string PageNumberEntryText(PageId page);
// Typed text of 3 or 7 characters not starting with "*": the page of its
// first three characters and the subcode of the next four (0 where they are
// no hexadecimal number). Nothing for other texts.
std::optional<PageId> TypedPage(std::string_view text);
// The version an entry names on Enter, whatever its length: the page of its
// first three characters and the subcode of the next four, 0 where they are
// no hexadecimal number.
PageId EnteredPage(std::string_view text);

enum class NavigationKey { Enter, PageUp, PageDown, Up, Down, Left, Right, Home, End };

struct StepModifiers {
    bool Shift = false;
    bool Control = false;
};

// The version a key shows, starting from the page on show (for Enter from
// the typed page). Nothing for keys left to the edit (Ctrl+Shift+Home/End).
std::optional<PageId> NavigateByKey(const PageStore& store, PageId onShow, NavigationKey key, StepModifiers modifiers);

// One notch of the wheel, away from the user (previous pages) or towards
// the user (next pages). In the enlarged view a notch first turns to the
// other half of the page; page is then left unset.
struct WheelStep {
    std::optional<PageId> Page;
    GrossView Gross = GrossView::Off;
};
WheelStep WheelAway(const PageStore& store, PageId onShow, GrossView gross, StepModifiers modifiers);
WheelStep WheelTowards(const PageStore& store, PageId onShow, GrossView gross, StepModifiers modifiers);
// The horizontal wheel: left the previous subpage, right the next (with
// Shift the first / last one).
PageId WheelSideways(const PageStore& store, PageId onShow, bool right, StepModifiers modifiers);

// The coloured key (0 red, 1 green, 2 yellow, 3 cyan) under a cell of row
// 24, looking outwards from gridCell (a cell index of the 72-cell grid row)
// to the nearest coloured cell; nothing when the nearest cells on both sides
// give different keys.
std::optional<int> ColouredKeyAt(const GridRow& row, std::size_t gridCell);

// A link of the page (a coloured key, the index) as the version to show:
// 0FD / 0FE the page before / after the page on show, subcodes 3F7D / 3F7E
// the subpage before / after, page xFF the page on show, subcode 3F7F any
// version. Nothing for links that lead nowhere.
std::optional<PageId> LinkTarget(const PageStore& store, PageId onShow, PageId link);
// The index: link 5 when it leads somewhere, else the initial page of
// packet 8/30.
PageId IndexTarget(const PageStore& store, PageId onShow, const PageLinks& links, PageId initialPage);

// A page number standing in a row: exactly three digits of one kind (ASCII,
// Arabic-Indic or extended Arabic-Indic) around the column, read digit by
// digit as hexadecimal, when the page lies in 100..899.
std::optional<PageId> PageNumberAt(std::span<const TeletextCell, kRowColumns> row, std::size_t column);

}  // namespace vudodu::teletext
