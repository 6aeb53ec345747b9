#pragma once
// The shapes of the mosaic glyphs for a cell of a given pixel size: the
// sextants of the G1 block mosaics and the smooth mosaics and line-drawing
// characters of G3. Everything is in pixels relative to the cell's top left
// corner; right and bottom edges are exclusive.

#include <cstdint>
#include <vector>

#include "teletext/glyph_codes.h"

namespace vudodu::teletext {

struct PixelPoint {
    int X = 0, Y = 0;
    bool operator==(const PixelPoint&) const = default;
};

struct PixelRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const PixelRect&) const = default;
};

// The set sextants of a block mosaic glyph (0xE000..0xE07F: bits 0..5 from
// top left to bottom right, bit 6 separated). The cell is split into two
// columns at ceil(W/2) and three rows at floor((H+1)/3) and floor((2H+1)/3).
// Contiguous: the two set sextants of a row merge into one rectangle.
// Separated: every set sextant is inset by one pixel on each side.
std::vector<PixelRect> SextantRects(GlyphCode glyph, int width, int height);

enum class ShapeKind : std::uint8_t { Rectangle, Polygon, Ellipse };

// Rectangle and Ellipse: two points, the top left and the exclusive bottom
// right corner of the (bounding) rectangle. Polygon: its corners in order.
struct MosaicShape {
    ShapeKind Kind = ShapeKind::Rectangle;
    bool InBackground = false;  // drawn in the cell's background colour
    std::vector<PixelPoint> Points;
};

struct MosaicDrawing {
    bool StartsInForeground = false;  // the cell is filled with the foreground colour first
    bool Checker = false;             // a 2 x 2 pixel checker of foreground and background
    std::vector<MosaicShape> Shapes;
};

// A G3 glyph (0xE0A0..0xE0FF, index glyph & 0x7F) at the given cell size;
// lines are lineWidth pixels thick (heavy lines twice that). Codes 0x60..0x7F
// are the shapes of 0x20..0x3F in the background colour on a cell filled
// with the foreground colour.
MosaicDrawing SmoothMosaicDrawing(GlyphCode glyph, int width, int height, int lineWidth);

}  // namespace vudodu::teletext
