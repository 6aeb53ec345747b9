#pragma once
// Composed cells as text: plain UTF-16 for the row monitor, the search and
// the text export, and RTF that keeps each cell's colours for the viewer's
// rich-text control and the RTF export.
//
// Both read the bits reveal and no-break space of the options word and only
// format: tail joining is done on the cells beforehand (tail_joining.h).
// Private glyphs (mosaics, G3 and the private glyphs of the code tables) are
// written as their substitute symbols.

#include <span>
#include <string>

#include "teletext/page_grid.h"
#include "teletext/teletext_options.h"

namespace vudodu::teletext {

// One character per cell, each followed by its combining mark: a row with
// marks is longer than its cells. Concealed cells read as blanks until
// reveal is on.
std::u16string RowText(std::span<const TeletextCell> cells, std::uint16_t optionsWord);

// "{" ... "}\par": the cells as 7-bit RTF, colour words only where a colour
// changes from white on black or from the cell before; concealed cells keep
// their character but take their background colour.
std::string RowRtf(std::span<const TeletextCell> cells, std::uint16_t optionsWord);

}  // namespace vudodu::teletext
