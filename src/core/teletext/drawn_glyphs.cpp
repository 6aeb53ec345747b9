#include "teletext/drawn_glyphs.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "teletext/teletext_options.h"

namespace vudodu::teletext {
namespace {

// Private glyphs of the drawing (beside those of the code tables).
constexpr GlyphCode kTonosApart = 0xE081;
constexpr GlyphCode kRaisedTilde = 0xE084;
constexpr GlyphCode kCyrillicShortI = 0xE08B;
constexpr GlyphCode kCyrillicSmallShortI = 0xE08C;
constexpr GlyphCode kArabicCommaLow = 0xE08D;
constexpr GlyphCode kTailFragmentWide = 0xE08F;

constexpr GlyphCode kPrivateUseLast = 0xF8FF;
constexpr char16_t kTailFragment = 0xFE73;
constexpr char16_t kSeen = 0xFEB1;

constexpr std::array<std::pair<char16_t, GlyphCode>, 10> kReferenceLayout = {{
    {0x0023, 0x22D5}, {0x002A, 0x2217}, {0x0060, 0x2035}, {0x007C, 0x00A6}, {0x007E, kRaisedTilde},
    {0x00AF, 0x02C9}, {0x017B, 0x01B5}, {0x0419, kCyrillicShortI}, {0x0439, kCyrillicSmallShortI},
    {0x060C, kArabicCommaLow},
}};

// Isolated and final forms of seen, sheen, sad and dad: with tail joining
// they carry the tail that stood in the cell on their left.
constexpr std::array<char16_t, 8> kWideSeenForms = {0xFEB1, 0xFEB2, 0xFEB5, 0xFEB6, 0xFEB9, 0xFEBA, 0xFEBD, 0xFEBE};

GlyphCode Substituted(const TeletextCell& cell, std::uint16_t word) {
    const GlyphCode glyph = cell.Glyph;
    if (glyph == 0x0384) return kTonosApart;
    if (glyph == kTailFragment && (word & kOptionJoinTailFragment)) return kTailFragmentWide;
    if (!(word & kOptionReferenceLayout)) return glyph;
    if (glyph == 0x0060 && cell.RawCode != 0x60) return glyph;
    for (const auto& [from, to] : kReferenceLayout)
        if (from == glyph) return to;
    return glyph;
}

bool OneRight(char16_t c) {
    return (c >= 0x0591 && c <= 0x065F) || (c >= 0x066A && c <= 0x06EF) || (c >= 0x06FA && c <= 0x06FF) ||
           c == 0x20AA;
}

bool IsWideSeen(GlyphCode glyph) {
    return std::find(kWideSeenForms.begin(), kWideSeenForms.end(), glyph) != kWideSeenForms.end();
}

DrawnGlyph Special(GlyphPlacement placement, std::u16string text) { return {placement, std::move(text), false}; }

// The glyphs that a special placement or a replacement character draws.
std::optional<DrawnGlyph> SpecialGlyph(GlyphCode glyph, std::uint16_t word) {
    switch (glyph) {
        case 0x2225: case 0x2035: case 0x2217: case 0x22D5:
            return Special(GlyphPlacement::Symbol, std::u16string(1, static_cast<char16_t>(glyph)));
        case 0x221D: return Special(GlyphPlacement::NarrowSymbol, u"\u221D");
        case kTurkishLiraGlyph: return Special(GlyphPlacement::Squeezed, u"T\u029F");
        case kTonosApart: return Special(GlyphPlacement::ShiftedRight, u"'");
        case kDotBelowGlyph: return Special(GlyphPlacement::ShiftedDown, u"\u02D9");
        case kRaisedTilde: return Special(GlyphPlacement::ShiftedUp, u"~");
        case kCyrillicShortI: return Special(GlyphPlacement::Text, u"\u04E2");
        case kCyrillicSmallShortI: return Special(GlyphPlacement::Text, u"\u04E3");
        case kArabicCommaLow: return Special(GlyphPlacement::Text, u",");
        case kTailFragmentWide: return Special(GlyphPlacement::WideFromInside, std::u16string(1, kSeen));
        default: break;
    }
    if ((word & kOptionJoinTailFragment) && IsWideSeen(glyph))
        return Special(GlyphPlacement::WideRightAligned, std::u16string(1, static_cast<char16_t>(glyph)));
    return std::nullopt;
}

}  // namespace

DrawnGlyph GlyphToDraw(const TeletextCell& cell, std::uint16_t optionsWord) {
    if (IsBlockMosaic(cell.Glyph)) return {GlyphPlacement::BlockMosaic, {}, false};
    if (IsSmoothMosaic(cell.Glyph)) return {GlyphPlacement::SmoothMosaic, {}, false};
    const GlyphCode glyph = Substituted(cell, optionsWord);
    DrawnGlyph drawn;
    if (auto special = SpecialGlyph(glyph, optionsWord)) {
        drawn = std::move(*special);
    } else if ((glyph >= 0xE000 && glyph <= kPrivateUseLast) || IsArabicCode(glyph)) {
        // Positions without a character: nothing but a combining mark, if any.
        drawn.Placement = GlyphPlacement::Text;
    } else {
        drawn = {GlyphPlacement::Text, std::u16string(1, static_cast<char16_t>(glyph)), OneRight(glyph)};
    }
    if (cell.Diacritic) drawn.Text += cell.Diacritic;
    if (drawn.Text.empty() || drawn.Text == u" " || drawn.Text == u"\u00A0") return {};
    return drawn;
}

}  // namespace vudodu::teletext
