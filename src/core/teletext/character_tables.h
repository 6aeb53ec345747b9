#pragma once
// The code tables of the teletext character sets (EN 300 706 tables 35..48 as
// glyph codes, glyph_codes.h): the G0 sets of each script, the G2
// supplementary sets, the G1 block mosaics and the G3 smooth mosaics, plus the
// tables behind Arabic shaping. Every table has 128 entries indexed by the
// 7-bit character code; positions 0x00..0x1F hold the control positions.

#include <array>
#include <cstdint>

#include "teletext/glyph_codes.h"

namespace vudodu::teletext {

using GlyphTable = std::array<GlyphCode, 128>;
// Combining marks of the X/26 diacritic modes 0x10..0x1F (entry 0: no mark).
using DiacriticTable = std::array<char16_t, 16>;

const GlyphTable& LatinG0Table();
const GlyphTable& LatinG2Table();
const GlyphTable& Cyrillic1G0Table();  // Serbian/Croatian
const GlyphTable& Cyrillic2G0Table();  // Russian/Bulgarian
const GlyphTable& Cyrillic3G0Table();  // Ukrainian
const GlyphTable& CyrillicG2Table();
const GlyphTable& GreekG0Table();
const GlyphTable& GreekG2Table();
const GlyphTable& ArabicG0Table();
const GlyphTable& ArabicG2Table();
// The Arabic tables with the Persian letters and the extended Arabic-Indic digits.
const GlyphTable& PersianG0Table();
const GlyphTable& PersianG2Table();
const GlyphTable& HebrewG0Table();
const GlyphTable& BlockMosaicsG1Table();
const GlyphTable& SmoothMosaicsG3Table();        // every G3 shape
const GlyphTable& LineDrawingG3Level15Table();   // only the four G3 characters of Level 1.5

const DiacriticTable& LatinDiacritics();
const DiacriticTable& NoDiacritics();

// The targets of the indirect Arabic codes 0x4000..0x7FFF, by code & 0xF.
GlyphCode ArabicIndirection(GlyphCode code);
// The isolated presentation form of an Arabic letter (final, initial and
// medial follow at +1, +2, +3), or 0 for a letter without presentation forms.
char16_t ArabicIsolatedForm(char16_t letter);

}  // namespace vudodu::teletext
