#pragma once
// How the character of a cell is drawn: the text to draw and where it goes.
// Applies the glyph substitutions of the reference layout (glyphs that the
// code tables' reference drawings show differently from the usual font
// shapes) and picks the placements of the private glyphs: characters moved
// within the cell, two letters squeezed into it, and the wide seen-family
// letters that reach over the tail cell on their left.

#include <cstdint>
#include <string>

#include "teletext/page_grid.h"

namespace vudodu::teletext {

enum class GlyphPlacement : std::uint8_t {
    None,          // nothing to draw
    Text,          // the cell's font, filling the cell
    Symbol,        // a symbol face, as high as the cell, centred
    NarrowSymbol,  // as Symbol, at four fifths of the cell width
    Squeezed,      // two letters at half the cell width each (the lira sign "Tʟ")
    ShiftedRight,  // moved right by two fifths of the cell width
    ShiftedDown,   // moved down by two thirds of the cell height
    ShiftedUp,     // moved up by a quarter of the cell height
    WideFromInside,  // five thirds of the cell width, starting a third into the cell
    WideRightAligned,  // five thirds of the cell width, ending at the cell's right edge, no background
    BlockMosaic,
    SmoothMosaic,
};

struct DrawnGlyph {
    GlyphPlacement Placement = GlyphPlacement::None;
    std::u16string Text;       // the characters, with the cell's combining mark
    bool OneRight = false;     // Hebrew and Arabic letters sit one pixel to the right
};

DrawnGlyph GlyphToDraw(const TeletextCell& cell, std::uint16_t optionsWord);

}  // namespace vudodu::teletext
