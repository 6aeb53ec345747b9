#pragma once
// The faces of the page view and fonts fitted to a rectangle: the glyphs
// fill the rectangle's height from ascent to descent and, by stretching, its
// width with one advance. Fitted fonts are kept per size for the drawing.
//
// Faces (the first that has a character draws it):
//   Text    DejaVu Sans Mono; FreeMono for Hebrew, which DejaVu Sans Mono lacks
//   Symbol  DejaVu Sans (the mathematical symbols of the reference layout)
//   Narrow  Liberation Sans (Arial's metrics), DejaVu Sans for the small capital L
//   Hex     DejaVu Sans Mono at 8 pixels

#include <QFont>
#include <QHash>
#include <QSize>

namespace vudodu::gui {

enum class FontFace : std::uint8_t { Text, Symbol, Narrow };

struct FittedFont {
    QFont Font;
    qreal Ascent = 0;
    qreal Advance = 0;  // of one character after stretching
};

class PageFonts {
public:
    explicit PageFonts(bool antialias);

    // The font whose characters fill size (width per character, full height).
    const FittedFont& Fitted(FontFace face, QSize size);
    QFont HexFont() const;

private:
    QFont Base(FontFace face) const;

    bool antialias_;
    QHash<quint64, FittedFont> fitted_;
};

}  // namespace vudodu::gui
