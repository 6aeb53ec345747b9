#pragma once
// The faces of the page view and fonts fitted to a rectangle: the glyphs
// fill the rectangle's height from ascent to descent and, by stretching, its
// width with one advance. Fitted fonts are kept per size for the drawing.
//
// Faces (the first that has a character draws it); the Windows fonts come
// first where they are installed:
//   Text    Courier New; DejaVu Sans Mono; FreeMono for Hebrew, which DejaVu
//           Sans Mono lacks
//   Symbol  Cambria, Arial Unicode MS, Lucida Sans Unicode; DejaVu Sans (the
//           mathematical symbols of the reference layout)
//   Narrow  Arial; Liberation Sans (Arial's metrics), DejaVu Sans for the
//           small capital L
//   Hex     the Text face at 8 pixels

#include <QFont>
#include <QHash>
#include <QSize>
#include <QStringList>

namespace vudodu::gui {

enum class FontFace : std::uint8_t { Text, Symbol, Narrow };

// The families of a face, in order, with installed the families the system
// has.
QStringList PageFontFamilies(FontFace face, const QStringList& installed);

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
