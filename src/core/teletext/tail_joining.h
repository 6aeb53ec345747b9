#pragma once
// Arabic tail joining: the tail fragment (U+FE73) in front of the initial or
// medial form of seen, sheen, sad or dad becomes a blank, and the letter
// takes its isolated or final form, which carries the tail itself. A step of
// its own after composition, so that every form made of the page afterwards
// (the RTF document, the drawing of the grid) shows the same joined letters.

#include <cstdint>
#include <span>

#include "teletext/page_composition.h"
#include "teletext/page_grid.h"

namespace vudodu::teletext {

// Joins along one row of cells.
void JoinArabicTails(std::span<TeletextCell> row);

// Joins every composed row of the page (0 up to its last row) when the
// options word asks for it (kOptionJoinTailFragment); otherwise nothing changes.
void JoinArabicTails(ComposedPage& page, std::uint16_t optionsWord);

}  // namespace vudodu::teletext
