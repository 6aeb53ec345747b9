#pragma once
// The result of composing a page: a grid of character cells with their
// display attributes, the page links of packet X/27/0 and the flags the
// drawing needs (flashing regions, boxed page).
//
// The grid has 26 rows of 72 cells: column c (0..39) of a row is cell 16 + c,
// and the 16 cells on each side stay empty.

#include <array>
#include <cstddef>
#include <cstdint>

#include "teletext/glyph_codes.h"
#include "teletext/page_numbers.h"

namespace vudodu::teletext {

inline constexpr std::size_t kGridRows = 26;
inline constexpr std::size_t kGridCells = 72;
inline constexpr std::size_t kGridMargin = 16;
inline constexpr std::size_t kRowColumns = 40;

enum class CellMode : std::uint8_t { Alphanumeric = 0, Mosaic = 1 };
enum class CellSize : std::uint8_t { Normal = 0, DoubleHeight = 1, DoubleWidth = 2, DoubleSize = 3 };

constexpr bool HasDoubleHeight(CellSize size) { return (static_cast<unsigned>(size) & 1) != 0; }
constexpr bool HasDoubleWidth(CellSize size) { return (static_cast<unsigned>(size) & 2) != 0; }

struct TeletextCell {
    std::uint8_t RawCode = 0x20;  // the 7-bit character code of the row
    GlyphCode Glyph = kSpaceGlyph;
    char16_t Diacritic = 0;       // combining mark after the glyph, 0 = none
    std::uint8_t SetSelection = 0;  // 0 primary, 1 second G0 set
    CellMode Mode = CellMode::Alphanumeric;
    std::uint8_t DisplaySet = 0;  // 0 normal, 2 G2, 3 G3 (the built-in test page only)
    std::uint8_t Foreground = 7;  // colour table index 0..31
    std::uint8_t Background = 0;
    bool Flash = false;
    CellSize Size = CellSize::Normal;
    bool Covered = false;  // under a double-height row above
    bool Boxed = false;
    bool Concealed = false;
    bool Separated = false;
    bool Hold = false;
    GlyphCode HeldMosaic = kSpaceGlyph;
    // Accumulated along the row; valid in its last cell.
    bool RowHasFlash = false;
    bool RowHasDoubleHeight = false;
};

using GridRow = std::array<TeletextCell, kGridCells>;

struct PageGrid {
    std::array<GridRow, kGridRows> Rows{};

    TeletextCell& At(std::size_t row, std::size_t column) { return Rows[row][kGridMargin + column]; }
    const TeletextCell& At(std::size_t row, std::size_t column) const { return Rows[row][kGridMargin + column]; }
};

// Links 0..3 belong to the red, green, yellow and cyan keys, link 5 to the index.
struct PageLinks {
    std::array<PageId, 6> Links{};
    std::uint8_t LinkControl = 0;
    std::uint16_t Crc = 0;
};

// Targets of the navigation row that the viewer turns into steps from the page on show.
inline constexpr PageId kPreviousPageLink{0x0FD, 0x3F7F};
inline constexpr PageId kNextPageLink{0x0FE, 0x3F7F};
inline constexpr PageId kPreviousSubpageLink{0x0FF, 0x3F7D};
inline constexpr PageId kNextSubpageLink{0x0FF, 0x3F7E};

// Flashing cells by region: rows 0..11, rows 12..23, rows 24 and 25.
struct FlashRegions {
    bool Upper = false;
    bool Lower = false;
    bool Bottom = false;

    bool Any() const { return Upper || Lower || Bottom; }
};

}  // namespace vudodu::teletext
