#include "teletext/service_data.h"

#include "teletext/hamming.h"

namespace vudodu::teletext {
namespace {

constexpr std::size_t kInitialPageOffset = 1;
constexpr std::size_t kStatusOffset = 20;

struct NationalCharacter {
    std::uint8_t code;
    char16_t character;
};

constexpr NationalCharacter kEnglishOption[] = {
    {0x23, u'\u00A3'}, {0x24, u'$'},      {0x40, u'@'},      {0x5B, u'\u2190'}, {0x5C, u'\u00BD'},
    {0x5D, u'\u2192'}, {0x5E, u'\u2191'}, {0x5F, u'#'},      {0x60, u'\u2015'}, {0x7B, u'\u00BC'},
    {0x7C, u'\u2225'}, {0x7D, u'\u00BE'}, {0x7E, u'\u00F7'},
};

char16_t LatinEnglishCharacter(std::uint8_t code) {
    if (code < 0x20) return u' ';
    if (code == 0x7F) return u'\u25A0';
    for (const NationalCharacter& n : kEnglishOption)
        if (n.code == code) return n.character;
    return code;
}

}  // namespace

std::optional<ServiceData> DecodeServiceData(std::span<const std::uint8_t, kDataBlockSize> data) {
    const unsigned designation = HammingNibble(data[0]);
    if (designation > 1) return std::nullopt;
    ServiceData service;
    service.initialPage = DecodePageLink(data.subspan<kInitialPageOffset, 6>());
    for (std::size_t i = 0; i < service.statusCodes.size(); ++i)
        service.statusCodes[i] = CharacterCode(data[kStatusOffset + i]);
    return service;
}

std::u16string LatinEnglishText(std::span<const std::uint8_t> codes) {
    std::u16string text;
    text.reserve(codes.size());
    for (std::uint8_t code : codes) text.push_back(LatinEnglishCharacter(code & 0x7F));
    return text;
}

}  // namespace vudodu::teletext
