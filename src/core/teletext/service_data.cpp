/*
 * Decodes the format 1 service data of packet 8/30 and renders its status codes: DecodeServiceData
 * checks the Hamming-coded designation, then reads the initial page link and the status bytes at
 * fixed offsets, and StatusDisplayText maps each code through a G0 set into displayable UTF-16.
 */
#include "teletext/service_data.h"

#include "teletext/glyph_codes.h"
#include "teletext/hamming.h"

namespace vudodu::teletext {
namespace {

constexpr std::size_t kInitialPageOffset = 1;
// The page link occupies bytes 1 to 6; the 20 status characters start at byte 20.
constexpr std::size_t kStatusOffset = 20;

}  // namespace

std::optional<ServiceData> DecodeServiceData(std::span<const std::uint8_t, kDataBlockSize> data) {
    const unsigned designation = HammingNibble(data[0]);
    if (designation > 1) return std::nullopt;
    ServiceData service;
    service.InitialPage = DecodePageLink(data.subspan<kInitialPageOffset, 6>());
    for (std::size_t i = 0; i < service.StatusCodes.size(); ++i)
        service.StatusCodes[i] = CharacterCode(data[kStatusOffset + i]);
    return service;
}

std::u16string StatusDisplayText(const TTTEncodingInformation& set, std::span<const std::uint8_t> codes) {
    const NationalOptionTable& options = set.NationalOptions ? *set.NationalOptions : *StandardLatinSet().NationalOptions;
    std::u16string text;
    text.reserve(codes.size());
    for (std::uint8_t code : codes) {
        GlyphCode glyph = (*set.G0)[code & 0x7F];
        if (IsNationalOption(glyph)) glyph = options[glyph - kNationalOptionFirst];
        if (glyph == kAsteriskPosition) glyph = u'*';
        // Control codes below space and anything at or above U+E000, such as private glyphs, fall
        // back to a space so the status reads as plain text.
        if (glyph < kSpaceGlyph || glyph >= 0xE000) glyph = kSpaceGlyph;
        text.push_back(static_cast<char16_t>(glyph));
    }
    return text;
}

const TTTEncodingInformation& DefaultStatusDisplaySet() {
    const TTTEncodingGroup& group = WesternEuropeanGroup();
    return *group.Options[group.DefaultOption].Set();
}

}  // namespace vudodu::teletext
