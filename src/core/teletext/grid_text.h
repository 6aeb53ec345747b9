#pragma once
// A composed page as plain text for developers and testers: the glyph of
// every cell (private glyphs as their substitute symbols), then the colour
// indices and the attributes of every cell.

#include <string>

#include "teletext/page_composition.h"

namespace vudodu::teletext {

// UTF-8 text, one block of 26 lines each for glyphs, colours and attributes.
// Colours: foreground and background index as two hexadecimal digits each.
// Attributes: a hexadecimal digit of flags (1 boxed, 2 concealed, 4 flashing,
// 8 covered) and the size (0 normal, 1 double height, 2 double width, 3 double size).
std::string GridText(const ComposedPage& page);

}  // namespace vudodu::teletext
