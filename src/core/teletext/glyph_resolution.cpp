/*
 * Turns a table's glyph code into the glyph a cell shows. ResolveGlyph picks the set from the
 * cell's selection, replaces a blast-through code from that set's G0, and sends Arabic codes to
 * ShapeArabic, so blast-through can also yield an Arabic letter. It is called cell by cell along a
 * row with one RowGlyphState, so call order matters: the state carries the held mosaic and the
 * form bits and tail flag of the Arabic letter to the left, and any non-Arabic glyph clears those
 * two Arabic fields. ResolveGlyphContextFree shapes a lone character with a fresh state and no
 * neighbour.
 */
#include "teletext/glyph_resolution.h"

namespace vudodu::teletext {
namespace {

constexpr GlyphCode kTailFragment = 0xCC73;
constexpr GlyphCode kKaf = 0xDE43;
constexpr GlyphCode kKeheh = 0xBEA9;
constexpr GlyphCode kFirstSeenFamily = 0xDE30;
constexpr GlyphCode kLastSeenFamily = 0xDE3F;
constexpr GlyphCode kFirstFinalOnly = 0xCE26;

constexpr std::uint8_t kJoinsPreceding = 1;  // final form bit
constexpr std::uint8_t kJoinsFollowing = 2;  // initial form bit

bool IsSeenFamily(std::optional<GlyphCode> code) {
    return code && *code >= kFirstSeenFamily && *code <= kLastSeenFamily;
}

// Index 0..12 is the code's offset from 0xF000; a set without its own national option table uses
// the standard Latin set's table.
GlyphCode NationalOption(const TTTEncodingInformation& set, GlyphCode code) {
    const NationalOptionTable* table = set.NationalOptions ? set.NationalOptions : StandardLatinSet().NationalOptions;
    return (*table)[code - kNationalOptionFirst];
}

// The form (0 isolated, 1 final, 2 initial, 3 medial) is added to a base. With bit 9 clear the
// base is code | 0xFA00, so 0xA123 with form 3 gives 0xFB26. With bit 9 set the base is
// ArabicIsolatedForm of the letter, and a letter it returns 0 for comes back plain whatever the
// form.
GlyphCode PresentationForm(GlyphCode code, unsigned form) {
    if ((code & 0x0200) == 0) return static_cast<GlyphCode>((code | 0xFA00) + form);
    const auto letter = static_cast<char16_t>(code & 0x07FF);
    const char16_t isolated = ArabicIsolatedForm(letter);
    return isolated ? static_cast<GlyphCode>(isolated + form) : letter;
}

// The form of a letter of a special joining class, from the form t its
// neighbours allow.
unsigned SpecialClassForm(GlyphCode& code, unsigned t, std::optional<GlyphCode> next, LayoutMode mode,
                          RowGlyphState& state) {
    // In 0xC000..0xCFFF a tail fragment stays isolated and marks a seen-family letter to its
    // right. Codes from 0xCE26 are final below Reference mode. The rest are isolated below
    // Contextual mode or when the next raw code has bit 13 set.
    if (code < 0xD000) {
        if (code == kTailFragment) {
            if (IsSeenFamily(next)) state.TailPending = true;
            return 0;
        }
        if (code >= kFirstFinalOnly) return mode < LayoutMode::Reference ? kJoinsPreceding : t;
        const bool nextJoins = next && (*next & 0x2000) != 0;
        return mode < LayoutMode::Contextual || nextJoins ? 0 : t;
    }
    if (code == kKaf) {
        if (mode < LayoutMode::Contextual) return t | kJoinsFollowing;
        // code is a reference, so the Keheh replacement is what PresentationForm receives.
        if ((t & kJoinsFollowing) == 0) code = kKeheh;
        return t;
    }
    if (code >= kFirstSeenFamily && code <= kLastSeenFamily) {
        if (!state.TailPending) return t | kJoinsFollowing;
        state.TailPending = false;
        return t;
    }
    return mode < LayoutMode::Reference ? kJoinsFollowing : t | kJoinsFollowing;
}

GlyphCode ShapeArabic(GlyphCode code, std::optional<GlyphCode> next, LayoutMode mode, RowGlyphState& state) {
    if (code < 0x8000) code = ArabicIndirection(code);
    if (code < 0x8000) {  // a digit or nothing
        state.JoiningForm = 0;
        return code == 0 ? kSpaceGlyph : code;
    }
    unsigned form = (code >> 11) & 3;
    if (code >= 0xA000) {
        // The left letter's joins-preceding bit, moved to bit 1, gives this letter its
        // joins-following bit, masked by the forms it can take. A left form of 1 and a form of 3
        // give t = 2, initial. Below Contextual mode only the initial bit of form is kept.
        unsigned t = mode >= LayoutMode::Contextual ? (state.JoiningForm << 1) & form : form & kJoinsFollowing;
        // Bit 12 of the raw next code sets the joins-preceding bit without the mask by form; in
        // the example above t becomes 3, medial.
        if (mode >= LayoutMode::Reference && next) t |= (*next >> 12) & 1;
        state.JoiningForm = static_cast<std::uint8_t>(t);
        form = code >= 0xC000 ? SpecialClassForm(code, t, next, mode, state) : t;
    } else {
        state.JoiningForm = static_cast<std::uint8_t>(form);
    }
    return PresentationForm(code, form);
}

}  // namespace

GlyphCode ResolveGlyph(GlyphCode code, const PageCharacterContext& sets, SetSelection selection,
                       std::optional<GlyphCode> next, LayoutMode mode, RowGlyphState& state) {
    const bool primary = selection == SetSelection::Primary;
    const TTTEncodingInformation* set = primary ? sets.Primary : sets.Second;
    if (!set) set = &StandardLatinSet();
    if (IsBlastThrough(code)) {
        const TTTEncodingInformation* blast = primary ? sets.BlastThrough : sets.BlastThroughSecond;
        if (blast) set = blast;
        code = (*set->G0)[code & 0x7F];
    }
    if (IsArabicCode(code)) return ShapeArabic(code, next, mode, state);
    state.JoiningForm = 0;
    state.TailPending = false;
    if (IsNationalOption(code)) return NationalOption(*set, code);
    if (code == kAsteriskPosition) return u'*';
    if (IsMosaicControlPosition(code)) return state.HoldMosaics ? state.HeldMosaic : kSpaceGlyph;
    if (IsMosaicOrPrivate(code)) {
        state.HeldMosaic = code;
        return code;
    }
    if (code >= 0xE000 && code <= 0xEFFF && (code & 0xFF) < 0x20) return kSpaceGlyph;
    return code == 0 ? kSpaceGlyph : code;
}

GlyphCode ResolveGlyphContextFree(GlyphCode code) {
    if (IsBlastThrough(code)) code = LatinG0Table()[code & 0x7F];
    if (IsNationalOption(code)) return NationalOption(StandardLatinSet(), code);
    if (code == kAsteriskPosition) return u'*';
    if (IsArabicCode(code)) {
        RowGlyphState alone;
        return ShapeArabic(code, std::nullopt, LayoutMode::Table, alone);
    }
    return code == 0 ? kSpaceGlyph : code;
}

}  // namespace vudodu::teletext
