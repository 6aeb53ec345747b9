/*
 * Turns mosaic glyph codes into geometry for a cell of a given pixel size. Block mosaics become up
 * to six rectangles taken from the sextant bits of the code. Smooth mosaics become a MosaicDrawing
 * of polygons, rectangles and ellipses whose corners are named positions, which Metrics turns into
 * pixels from the cell's width, height and line width. Codes 0x60..0x7F reuse the shapes of
 * 0x20..0x3F with foreground and background swapped, and 0x2F and 0x6F become a checker flag with
 * no shapes.
 */
#include "teletext/mosaic_shapes.h"

#include <array>
#include <utility>
#include <vector>

namespace vudodu::teletext {
namespace {

// ---- Block mosaics ----

constexpr GlyphCode kSeparatedBit = 0x40;

// Sextant grid boundaries: X holds the left edge, the column split and the right edge; Y holds the
// top, the two row splits and the bottom.
struct Splits {
    std::array<int, 3> X;
    std::array<int, 4> Y;
};

// The column split is rounded up and the row splits are rounded to nearest: width 12 and height 20
// give X {0, 6, 12} and Y {0, 7, 13, 20}.
Splits SplitsOf(int width, int height) {
    return {{0, (width + 1) / 2, width}, {0, (height + 1) / 3, (2 * height + 1) / 3, height}};
}

// The bit is row * 2 + column, so row 0 uses bits 0 and 1 and row 2 bits 4 and 5, left before
// right.
bool SextantSet(GlyphCode glyph, int row, int column) { return (glyph >> (row * 2 + column)) & 1; }

// ---- Smooth mosaics: positions along the cell ----

enum X : std::uint8_t {
    xL, xC, xR,             // left edge, centre, right edge
    xLine0, xLine1,         // a centred line
    xHeavy0, xHeavy1,       // a centred line of twice the thickness
    xT, xRT,                // a line's thickness in from the left and right edge
    xEighth1, xEighth2, xEighth6, xEighth7,
    xThird1, xThird2,
};

enum Y : std::uint8_t {
    yT, yThird1, yThird2, yB,  // top, the sextant rows, bottom
    yM,                        // middle
    yLine0, yLine1,
    yHeavy0, yHeavy1,
    yTT, yBT,                  // a line's thickness in from the top and bottom
    yDisc0, yDisc1,            // a circle as wide as the cell, centred
    yRing0, yRing1,            // its inside when drawn as a ring
    yDot0, yDot1,              // a dot a third of the cell wide, centred
};

struct Position {
    X Across;
    Y Down;
};

// W and H are the cell's size and T the line width. With W 12, H 20 and T 2, xC 6 and the thirds 7
// and 13 match the sextant splits. A light line spans 5..7 across and 9..11 down, and a heavy one
// 4..8 across.
struct Metrics {
    int W, H, T;

    int At(X x) const {
        switch (x) {
            case xL: return 0;
            case xC: return (W + 1) / 2;
            case xR: return W;
            case xLine0: return (W - T) / 2;
            case xLine1: return (W - T) / 2 + T;
            case xHeavy0: return (W - 2 * T) / 2;
            case xHeavy1: return (W - 2 * T) / 2 + 2 * T;
            case xT: return T;
            case xRT: return W - T;
            case xEighth1: return W / 8;
            case xEighth2: return W * 2 / 8;
            case xEighth6: return W * 6 / 8;
            case xEighth7: return W * 7 / 8;
            case xThird1: return W / 3;
            case xThird2: return W - W / 3;
        }
        return 0;
    }

    int At(Y y) const {
        switch (y) {
            case yT: return 0;
            case yThird1: return (H + 1) / 3;
            case yThird2: return (2 * H + 1) / 3;
            case yB: return H;
            case yM: return H / 2;
            case yLine0: return (H - T) / 2;
            case yLine1: return (H - T) / 2 + T;
            case yHeavy0: return (H - 2 * T) / 2;
            case yHeavy1: return (H - 2 * T) / 2 + 2 * T;
            case yTT: return T;
            case yBT: return H - T;
            // The disc is a square of side W centred at H / 2, so with W 12 and H 20 it spans
            // 4..16. The ring's inside is T smaller on each side (6..14), and the dot is a third
            // of W high (8..12).
            case yDisc0: return H / 2 - W / 2;
            case yDisc1: return H / 2 - W / 2 + W;
            case yRing0: return H / 2 - W / 2 + T;
            case yRing1: return H / 2 - W / 2 + W - T;
            case yDot0: return H / 2 - W / 6;
            case yDot1: return H / 2 - W / 6 + W / 3;
        }
        return 0;
    }

    PixelPoint At(Position p) const { return {At(p.Across), At(p.Down)}; }
};

// Box and Oval take two opposite corners, and Poly takes its vertices in order. InBackground marks
// a shape for the background colour, and Hole sets it.
struct ShapeSpec {
    ShapeKind Kind;
    bool InBackground;
    std::vector<Position> Corners;
};

ShapeSpec Poly(std::vector<Position> corners) { return {ShapeKind::Polygon, false, std::move(corners)}; }
ShapeSpec Box(std::vector<Position> corners) { return {ShapeKind::Rectangle, false, std::move(corners)}; }
ShapeSpec Oval(std::vector<Position> corners) { return {ShapeKind::Ellipse, false, std::move(corners)}; }
ShapeSpec Hole(ShapeSpec spec) {
    spec.InBackground = true;
    return spec;
}

ShapeSpec Full() { return Box({{xL, yT}, {xR, yB}}); }
ShapeSpec Vertical() { return Box({{xLine0, yT}, {xLine1, yB}}); }
ShapeSpec Horizontal() { return Box({{xL, yLine0}, {xR, yLine1}}); }

// Codes 0x20..0x3F. The diagonals cut the cell between the sextant
// positions (edges, centre, thirds); 0x2F is the checker.
std::vector<ShapeSpec> DiagonalShapes(unsigned code) {
    // 0x30..0x3D mirror 0x20..0x2D from left to right, and 0x3E mirrors the bar of 0x2E. 0x2F
    // reaches the default and yields nothing, because SmoothMosaicDrawing handles the checker
    // before calling here.
    switch (code) {
        // This is a lower-left triangle from two thirds down the left edge to the centre of the
        // bottom edge. The next codes raise its start to one third and then to the top, and
        // alternately stretch it to the right edge.
        case 0x20: return {Poly({{xL, yThird2}, {xC, yB}, {xL, yB}})};
        case 0x21: return {Poly({{xL, yThird2}, {xR, yB}, {xL, yB}})};
        case 0x22: return {Poly({{xL, yThird1}, {xC, yB}, {xL, yB}})};
        case 0x23: return {Poly({{xL, yThird1}, {xR, yB}, {xL, yB}})};
        case 0x24: return {Poly({{xL, yT}, {xC, yB}, {xL, yB}})};
        case 0x25: return {Poly({{xL, yT}, {xR, yB}, {xL, yB}})};
        case 0x26: return {Poly({{xL, yThird1}, {xC, yT}, {xR, yT}, {xR, yB}, {xL, yB}})};
        case 0x27: return {Poly({{xL, yThird1}, {xR, yT}, {xR, yB}, {xL, yB}})};
        case 0x28: return {Poly({{xL, yThird2}, {xC, yT}, {xR, yT}, {xR, yB}, {xL, yB}})};
        case 0x29: return {Poly({{xL, yThird2}, {xR, yT}, {xR, yB}, {xL, yB}})};
        case 0x2A: return {Poly({{xL, yB}, {xC, yT}, {xR, yT}, {xR, yB}})};
        case 0x2B: return {Poly({{xL, yThird2}, {xR, yThird1}, {xR, yB}, {xL, yB}})};
        case 0x2C: return {Poly({{xL, yT}, {xR, yT}, {xR, yB}, {xL, yB}, {xC, yM}})};
        case 0x2D: return {Poly({{xL, yT}, {xC, yM}, {xR, yT}, {xR, yB}, {xL, yB}})};
        case 0x2E: return {Box({{xEighth1, yT}, {xEighth2, yB}})};
        case 0x30: return {Poly({{xC, yB}, {xR, yThird2}, {xR, yB}})};
        case 0x31: return {Poly({{xL, yB}, {xR, yThird2}, {xR, yB}})};
        case 0x32: return {Poly({{xC, yB}, {xR, yThird1}, {xR, yB}})};
        case 0x33: return {Poly({{xL, yB}, {xR, yThird1}, {xR, yB}})};
        case 0x34: return {Poly({{xC, yB}, {xR, yT}, {xR, yB}})};
        case 0x35: return {Poly({{xL, yB}, {xR, yT}, {xR, yB}})};
        case 0x36: return {Poly({{xL, yT}, {xC, yT}, {xR, yThird1}, {xR, yB}, {xL, yB}})};
        case 0x37: return {Poly({{xL, yT}, {xR, yThird1}, {xR, yB}, {xL, yB}})};
        case 0x38: return {Poly({{xL, yT}, {xC, yT}, {xR, yThird2}, {xR, yB}, {xL, yB}})};
        case 0x39: return {Poly({{xL, yT}, {xR, yThird2}, {xR, yB}, {xL, yB}})};
        case 0x3A: return {Poly({{xL, yT}, {xC, yT}, {xR, yB}, {xL, yB}})};
        case 0x3B: return {Poly({{xL, yThird1}, {xR, yThird2}, {xR, yB}, {xL, yB}})};
        case 0x3C: return {Poly({{xL, yT}, {xR, yT}, {xC, yM}, {xR, yB}, {xL, yB}})};
        case 0x3D: return {Poly({{xL, yT}, {xR, yT}, {xR, yB}, {xC, yM}, {xL, yB}})};
        case 0x3E: return {Box({{xEighth6, yT}, {xEighth7, yB}})};
        case 0x3F: return {Full()};
        default: return {};
    }
}

// Codes 0x40..0x5F: lines through the centre of the cell, light and heavy,
// diagonal strokes between the centres of the edges, circles and arrows.
std::vector<ShapeSpec> LineShapes(unsigned code) {
    // 0x40..0x43 join a light centred line with a heavy half line towards one edge. 0x50..0x5A are
    // light lines and corners built from boxes that overlap at the centre. 0x5B..0x5E are arrows
    // made of a shaft box and a triangular head. 0x5F and any code not listed give no shapes.
    switch (code) {
        case 0x40: return {Horizontal(), Box({{xHeavy0, yT}, {xHeavy1, yLine1}})};
        case 0x41: return {Horizontal(), Box({{xHeavy0, yLine0}, {xHeavy1, yB}})};
        case 0x42: return {Vertical(), Box({{xLine0, yHeavy0}, {xR, yHeavy1}})};
        case 0x43: return {Vertical(), Box({{xL, yHeavy0}, {xLine1, yHeavy1}})};
        // A chevron of thickness T pointing to the middle of the left edge; 0x45 points right, and
        // 0x46 and 0x47 point down and up.
        case 0x44: return {Poly({{xLine0, yT}, {xL, yM}, {xLine0, yB}, {xLine1, yB}, {xT, yM}, {xLine1, yT}})};
        case 0x45: return {Poly({{xLine1, yT}, {xR, yM}, {xLine1, yB}, {xLine0, yB}, {xRT, yM}, {xLine0, yT}})};
        case 0x46: return {Poly({{xL, yLine0}, {xC, yBT}, {xR, yLine0}, {xR, yLine1}, {xC, yB}, {xL, yLine1}})};
        case 0x47: return {Poly({{xL, yLine1}, {xC, yTT}, {xR, yLine1}, {xR, yLine0}, {xC, yT}, {xL, yLine0}})};
        case 0x48: return {Poly({{xLine0, yT}, {xLine1, yT}, {xT, yM}, {xL, yM}})};
        case 0x49: return {Poly({{xLine0, yT}, {xLine1, yT}, {xR, yM}, {xRT, yM}})};
        case 0x4A: return {Poly({{xL, yM}, {xT, yM}, {xLine1, yB}, {xLine0, yB}})};
        case 0x4B: return {Poly({{xRT, yM}, {xR, yM}, {xLine1, yB}, {xLine0, yB}})};
        case 0x4C: return {Vertical(), Box({{xL, yHeavy0}, {xR, yHeavy1}})};
        case 0x4D: return {Oval({{xThird1, yDot0}, {xThird2, yDot1}})};
        case 0x4E: return {Oval({{xL, yDisc0}, {xR, yDisc1}})};
        // The ring is the full disc followed by a Hole that is T smaller on each side.
        case 0x4F: return {Oval({{xL, yDisc0}, {xR, yDisc1}}), Hole(Oval({{xT, yRing0}, {xRT, yRing1}}))};
        case 0x50: return {Vertical()};
        case 0x51: return {Horizontal()};
        case 0x52: return {Box({{xLine0, yLine0}, {xR, yLine1}}), Box({{xLine0, yLine0}, {xLine1, yB}})};
        case 0x53: return {Box({{xL, yLine0}, {xLine1, yLine1}}), Box({{xLine0, yLine0}, {xLine1, yB}})};
        case 0x54: return {Box({{xLine0, yLine0}, {xR, yLine1}}), Box({{xLine0, yT}, {xLine1, yLine1}})};
        case 0x55: return {Box({{xL, yLine0}, {xLine1, yLine1}}), Box({{xLine0, yT}, {xLine1, yLine1}})};
        case 0x56: return {Vertical(), Box({{xLine0, yLine0}, {xR, yLine1}})};
        case 0x57: return {Vertical(), Box({{xL, yLine0}, {xLine1, yLine1}})};
        case 0x58: return {Horizontal(), Box({{xLine0, yLine0}, {xLine1, yB}})};
        case 0x59: return {Horizontal(), Box({{xLine0, yT}, {xLine1, yLine1}})};
        case 0x5A: return {Horizontal(), Vertical()};
        case 0x5B: return {Box({{xL, yLine0}, {xC, yLine1}}), Poly({{xC, yThird1}, {xR, yM}, {xC, yThird2}})};
        case 0x5C: return {Box({{xC, yLine0}, {xR, yLine1}}), Poly({{xC, yThird1}, {xL, yM}, {xC, yThird2}})};
        case 0x5D: return {Box({{xLine0, yThird1}, {xLine1, yB}}), Poly({{xL, yThird1}, {xC, yT}, {xR, yThird1}})};
        case 0x5E: return {Box({{xLine0, yT}, {xLine1, yThird2}}), Poly({{xL, yThird2}, {xC, yB}, {xR, yThird2}})};
        default: return {};
    }
}

constexpr unsigned kCheckerCode = 0x2F;
constexpr unsigned kInvertedFirst = 0x60;
constexpr unsigned kInvertedOffset = 0x40;

}  // namespace

// Without separation, both set sextants of a row merge into one rect across the split. With
// separation, each set sextant gets its own rect inset by one pixel on every side. In a 12 by 20
// cell, 0xE045 (bits 0 and 2 plus the separated bit) gives (1, 1, 5, 6) and (1, 8, 5, 12), built
// as x0, y0, x1, y1, while 0xE005 gives (0, 0, 6, 7) and (0, 7, 6, 13).
std::vector<PixelRect> SextantRects(GlyphCode glyph, int width, int height) {
    const Splits s = SplitsOf(width, height);
    const bool separated = (glyph & kSeparatedBit) != 0;
    std::vector<PixelRect> rects;
    for (int row = 0; row < 3; ++row) {
        const int top = s.Y[row], bottom = s.Y[row + 1];
        const bool left = SextantSet(glyph, row, 0), right = SextantSet(glyph, row, 1);
        if (separated) {
            if (left) rects.push_back({s.X[0] + 1, top + 1, s.X[1] - 1, bottom - 1});
            if (right) rects.push_back({s.X[1] + 1, top + 1, s.X[2] - 1, bottom - 1});
        } else if (left || right) {
            rects.push_back({left ? s.X[0] : s.X[1], top, right ? s.X[2] : s.X[1], bottom});
        }
    }
    return rects;
}

MosaicDrawing SmoothMosaicDrawing(GlyphCode glyph, int width, int height, int lineWidth) {
    // Only the low seven bits select the shape, so 0xE0A0..0xE0FF map to 0x20..0x7F.
    const unsigned code = glyph & 0x7F;
    MosaicDrawing drawing;
    const bool inverted = code >= kInvertedFirst;
    // Codes 0x60..0x7F draw the shape of the code 0x40 lower on a cell that starts in the
    // foreground colour: 0x61 draws the triangle of 0x21.
    const unsigned shapeCode = inverted ? code - kInvertedOffset : code;
    drawing.StartsInForeground = inverted;
    // The checker carries no shapes; for 0x6F StartsInForeground stays set.
    if (shapeCode == kCheckerCode) {
        drawing.Checker = true;
        return drawing;
    }
    const Metrics m{width, height, lineWidth};
    for (const ShapeSpec& spec : shapeCode < 0x40 ? DiagonalShapes(shapeCode) : LineShapes(shapeCode)) {
        // For an inverted code every shape's colour flips, so solid shapes go to the background
        // and a hole goes to the foreground.
        MosaicShape shape{spec.Kind, spec.InBackground != inverted, {}};
        for (const Position& p : spec.Corners) shape.Points.push_back(m.At(p));
        drawing.Shapes.push_back(std::move(shape));
    }
    return drawing;
}

}  // namespace vudodu::teletext
