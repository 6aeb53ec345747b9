#pragma once
// One row of a page into cells: the spacing attributes of EN 300 706 (colours,
// mosaics, hold, sizes, flashing, concealment, boxing, ESC), each taking
// effect at its own cell ("Set-At") or at the next ("Set-After"), and the
// glyph of every cell from the character sets of the page.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "teletext/page_context.h"
#include "teletext/page_grid.h"

namespace vudodu::teletext {

struct RowResult {
    std::size_t Cells = 0;  // cells written
    bool HasFlash = false;
    bool HasDoubleHeight = false;
};

// bytes: odd-parity character bytes as received. Fills consecutive cells from
// the first of cells on; a cell already marked covered keeps that mark and
// lends its colours to the row.
RowResult ComposeRow(const PageContext& context, std::span<const std::uint8_t> bytes, std::span<TeletextCell> cells);

// The same for plain 7-bit codes (page numbers, blank rows, the navigation row).
RowResult ComposeText(const PageContext& context, std::string_view codes, std::span<TeletextCell> cells);

// A 7-bit code as it is received: odd parity in bit 7, bits mirrored.
std::uint8_t TransmissionByte(std::uint8_t code);

}  // namespace vudodu::teletext
