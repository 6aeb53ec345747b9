#pragma once
// Glyph codes: the 16-bit values that the character tables hold and that a
// composed cell carries. Below 0x4000 a code is the Unicode character itself;
// the ranges above tell the resolver what is still to be done with it.
//
//   0x4000..0x7FFF  indirect Arabic code (entry code & 0xF of the indirection table)
//   0x8000..0x9FFF  Arabic letter with a fixed form (bits 11..12: 0 isolated,
//                   1 final, 2 initial, 3 medial)
//   0xA000..0xBFFF  Arabic letter with a contextual form (bits 11..12: the forms
//                   it can take; bit 11 joins the preceding, bit 12 the following letter)
//   0xC000..0xDFFF  Arabic letter of a special joining class
//                   In the three letter ranges bit 9 set means bits 0..10 are the
//                   letter U+06xx; bit 9 clear means (code | 0xFA00) + form is the
//                   presentation form.
//   0xE000..0xE07F  G1 block mosaic: bits 0..5 the sextants, bit 6 separated
//   0xE080, 0xE082  private glyphs: Turkish lira sign, spacing dot below
//   0xE0A0..0xE0FF  G3 smooth mosaic or line-drawing glyph (index code & 0x7F)
//   0xE5xx..0xE9xx  positions without a character of the Cyrillic, Arabic, Greek,
//                   Hebrew and Latin sets (low byte 0x00..0x1F G0, 0x80..0x9F G2)
//   0xEC00..0xECFF  control and empty positions of G1 and G3
//   0xF000..0xF00C  national option position 0..12
//   0xF02A          position 0x2A of a G0 set
//   0xF040..0xF05F  blast-through position (a G0 character inside the G1 set)

#include <cstdint>

namespace vudodu::teletext {

using GlyphCode = std::uint16_t;

inline constexpr GlyphCode kSpaceGlyph = 0x0020;
inline constexpr GlyphCode kNoBreakSpaceGlyph = 0x00A0;
inline constexpr GlyphCode kTurkishLiraGlyph = 0xE080;
inline constexpr GlyphCode kDotBelowGlyph = 0xE082;

inline constexpr GlyphCode kNationalOptionFirst = 0xF000;
inline constexpr GlyphCode kNationalOptionLast = 0xF00C;
inline constexpr GlyphCode kAsteriskPosition = 0xF02A;
inline constexpr GlyphCode kBlastThroughFirst = 0xF040;

// Bases of the control positions 0x00..0x1F (G0) and 0x80.. (G2) of each script.
inline constexpr GlyphCode kCyrillicUnused = 0xE500;
inline constexpr GlyphCode kArabicUnused = 0xE600;
inline constexpr GlyphCode kGreekUnused = 0xE700;
inline constexpr GlyphCode kHebrewUnused = 0xE800;
inline constexpr GlyphCode kLatinUnused = 0xE900;
inline constexpr GlyphCode kG2Unused = 0x0080;  // added to the script's base
inline constexpr GlyphCode kMosaicUnused = 0xEC00;
inline constexpr GlyphCode kG3Unused = 0xEC80;

constexpr bool IsArabicCode(GlyphCode code) { return code >= 0x4000 && code < 0xE000; }
constexpr bool IsMosaicOrPrivate(GlyphCode code) { return code >= 0xE000 && code <= 0xE0FF; }
constexpr bool IsBlockMosaic(GlyphCode code) { return code >= 0xE000 && code <= 0xE07F; }
constexpr bool IsSmoothMosaic(GlyphCode code) { return code >= 0xE0A0 && code <= 0xE0FF; }
constexpr bool IsMosaicControlPosition(GlyphCode code) { return code >= 0xEC00 && code <= 0xECFF; }
constexpr bool IsNationalOption(GlyphCode code) {
    return code >= kNationalOptionFirst && code <= kNationalOptionLast;
}
constexpr bool IsBlastThrough(GlyphCode code) { return code >= kBlastThroughFirst && code <= 0xF0FF; }

// The symbol that stands for a private glyph in text: the round G3 glyphs
// 0x4D..0x4F as bullet and circles, every other mosaic or private glyph as a
// small square. Other codes are returned unchanged.
constexpr GlyphCode SubstituteSymbol(GlyphCode code) {
    if (!IsMosaicOrPrivate(code)) return code;
    switch (code) {
        case 0xE0CD: return 0x2022;
        case 0xE0CE: return 0x25CF;
        case 0xE0CF: return 0x25CB;
        default: return 0x25AA;
    }
}

}  // namespace vudodu::teletext
