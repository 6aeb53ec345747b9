/*
 * Maps page rows to display rows for the normal view and the enlarged half-page views, and lists
 * the cells to draw. DisplayRowOf is the single mapping: PageRowOf inverts it by search and
 * RowsOnShow filters by it, so all three agree. PlaceCells walks the rows on show, skips covered
 * cells, right halves of double-width characters and, with boxing active, unboxed cells. It
 * decides each cell's size, hidden content and background transparency.
 */
#include "teletext/page_view.h"

namespace vudodu::teletext {
namespace {

constexpr int kHalfRows = 12;
constexpr int kKeyRow = 24;
constexpr int kLastDoubleHeightRow = 24;

// Flashing content is hidden in the hidden phase even when revealed; concealed content shows only
// while the options word carries the reveal bit.
bool ContentHidden(const TeletextCell& cell, const PageView& view) {
    if (cell.Flash && view.Flash == FlashPhase::Hidden) return true;
    return cell.Concealed && !view.Reveal();
}

}  // namespace

int DisplayRows(const PageView& view) { return view.Gross == GrossView::Off ? kPageRows : kGrossDisplayRows; }

std::optional<int> DisplayRowOf(int row, GrossView gross) {
    switch (gross) {
        case GrossView::Off: return row < kPageRows ? std::optional(row) : std::nullopt;
        case GrossView::UpperHalf:
            if (row < kHalfRows) return row;
            // Upper half: rows 0..11 keep their numbers, row 24 moves to display row 12, rows
            // 12..23 are not shown.
            return row == kKeyRow ? std::optional(kHalfRows) : std::nullopt;
        case GrossView::LowerHalf:
            // Lower half: row 12 goes to 0, row 23 to 11 and row 24 to 12, so both halves put row
            // 24 in display row 12.
            return row >= kHalfRows && row <= kKeyRow ? std::optional(row - kHalfRows) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<int> PageRowOf(int displayRow, GrossView gross) {
    // A linear search over the page rows; in the upper half, display row 12 finds row 24.
    for (int row = 0; row < kPageRows; ++row)
        if (DisplayRowOf(row, gross) == displayRow) return row;
    return std::nullopt;
}

std::vector<int> RowsOnShow(GrossView gross) {
    std::vector<int> rows;
    for (int row = 0; row < kPageRows; ++row)
        if (DisplayRowOf(row, gross)) rows.push_back(row);
    return rows;
}

bool BoxingActive(const ComposedPage& page, const PageView& view) { return page.Boxed && view.AllowBoxing; }

std::vector<PlacedCell> PlaceCells(const ComposedPage& page, const PageView& view) {
    std::vector<PlacedCell> placed;
    placed.reserve(kPageRows * kRowColumns);
    const bool boxing = BoxingActive(page, view);
    for (const int row : RowsOnShow(view.Gross)) {
        const int displayRow = *DisplayRowOf(row, view.Gross);
        // Row 0 never gets double height, whatever its cell size says.
        const bool doubleHeightAllowed = row >= 1 && row <= kLastDoubleHeightRow;
        bool rightHalf = false;
        for (int column = 0; column < static_cast<int>(kRowColumns); ++column) {
            const TeletextCell& cell = page.Grid.At(static_cast<std::size_t>(row), static_cast<std::size_t>(column));
            // At this point rightHalf still describes the previous cell.
            const bool skip = rightHalf || cell.Covered || (boxing && !cell.Boxed);
            // A double-width cell marks only its right neighbour, which never marks its own
            // neighbour, so wide characters pair up as columns 0/1, 2/3 and so on; a covered cell
            // never starts a pair.
            rightHalf = !rightHalf && !cell.Covered && HasDoubleWidth(cell.Size);
            if (skip) continue;
            // The mixed view makes every background transparent; otherwise only the transparent
            // colour index does.
            placed.push_back({row, column, displayRow, HasDoubleWidth(cell.Size) ? 2 : 1,
                              doubleHeightAllowed && HasDoubleHeight(cell.Size) ? 2 : 1, ContentHidden(cell, view),
                              view.Mix || cell.Background == kTransparentColour});
        }
    }
    return placed;
}

bool FlashingOnShow(const ComposedPage& page, GrossView gross) {
    switch (gross) {
        case GrossView::Off: return page.Flash.Any();
        // The Bottom flag is checked in either half, alongside that half's own region flag.
        case GrossView::UpperHalf: return page.Flash.Upper || page.Flash.Bottom;
        case GrossView::LowerHalf: return page.Flash.Lower || page.Flash.Bottom;
    }
    return false;
}

}  // namespace vudodu::teletext
