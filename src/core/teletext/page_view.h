#pragma once
// What the page view shows of a composed page: the view modes of the viewer
// and, for each mode, which cells are drawn where. Cell positions are in
// cells and display rows; the view multiplies them by its cell size (in the
// enlarged view a display row is twice as high).

#include <cstdint>
#include <optional>
#include <vector>

#include "teletext/flash_counter.h"
#include "teletext/page_composition.h"

namespace vudodu::teletext {

// The enlarged half-page view: rows 0..11 or 12..23, each with row 24 below.
enum class GrossView : std::uint8_t { Off = 0, UpperHalf = 1, LowerHalf = 2 };

struct PageView {
    GrossView Gross = GrossView::Off;
    bool Mix = false;          // over the picture: backgrounds see-through
    bool AllowBoxing = false;  // subtitle and newsflash pages show their boxes only
    bool Hex = false;          // the raw codes as two hexadecimal digits per cell
    bool Test = false;         // outlines of the cells with a character code
    bool Cancel = false;       // nothing drawn until the next page
    FlashPhase Flash = FlashPhase::Shown;
    std::uint16_t OptionsWord = kInitialOptionsWord;  // reveal, reference layout, tail joining

    bool Reveal() const { return (OptionsWord & kOptionReveal) != 0; }
    // The view lets the picture behind it through where nothing is drawn.
    bool SeeThrough() const { return Mix || AllowBoxing; }
};

inline constexpr int kPageRows = 25;        // rows 0..24 on show
inline constexpr int kGrossDisplayRows = 13;  // 12 page rows and row 24

int DisplayRows(const PageView& view);
// The display row of a page row, nothing when the row is not on show.
std::optional<int> DisplayRowOf(int row, GrossView gross);
// The page row drawn in a display row, nothing below the page.
std::optional<int> PageRowOf(int displayRow, GrossView gross);
// The page rows on show, in drawing order.
std::vector<int> RowsOnShow(GrossView gross);

// Only the boxed cells of a boxed page are drawn.
bool BoxingActive(const ComposedPage& page, const PageView& view);

struct PlacedCell {
    int Row = 0, Column = 0;  // in the page
    int DisplayRow = 0;
    int WidthCells = 1;       // 2 for double width
    int HeightRows = 1;       // 2 for double height (rows 1..24)
    bool ContentHidden = false;  // flashing off or concealed: background only
    bool TransparentBackground = false;  // colour 8 or the mixed view
};

// The cells that the drawing visits, in drawing order: covered cells, the
// right halves of double-width characters and, with boxing, cells outside
// the boxes are left out. Double height counts from row 1 to row 24 only.
std::vector<PlacedCell> PlaceCells(const ComposedPage& page, const PageView& view);

// The region flags of the rows on show: whether a flash tick must redraw.
bool FlashingOnShow(const ComposedPage& page, GrossView gross);

}  // namespace vudodu::teletext
