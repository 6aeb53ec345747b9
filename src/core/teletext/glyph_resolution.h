#pragma once
// From a table's glyph code to the glyph a cell shows: national option
// substitution, blast-through characters in mosaic mode, held mosaics and the
// contextual forms of Arabic letters.
//
// Arabic rows are sent in display order, so the cell to the left of a letter
// follows it in reading order and the cell to the right precedes it. The
// state of a row remembers the forms of the cell to the left; the raw code of
// the cell to the right is handed in as the next code.

#include <cstdint>
#include <optional>

#include "teletext/glyph_codes.h"
#include "teletext/set_selection.h"
#include "teletext/teletext_options.h"

namespace vudodu::teletext {

enum class SetSelection : std::uint8_t { Primary = 0, Second = 1 };

// What resolution carries from one cell of a row to the next.
struct RowGlyphState {
    bool HoldMosaics = false;
    GlyphCode HeldMosaic = kSpaceGlyph;
    std::uint8_t JoiningForm = 0;  // form bits of the Arabic letter to the left, 0 after any other glyph
    bool TailPending = false;      // a tail fragment stands left of a seen-family letter
};

GlyphCode ResolveGlyph(GlyphCode code, const PageCharacterContext& sets, SetSelection selection,
                       std::optional<GlyphCode> next, LayoutMode mode, RowGlyphState& state);

// For a character placed on its own (X/26): table layout, no neighbours,
// national options from the standard Latin subset, blast-through codes from
// the Latin G0 table, and private codes left as they are.
GlyphCode ResolveGlyphContextFree(GlyphCode code);

}  // namespace vudodu::teletext
