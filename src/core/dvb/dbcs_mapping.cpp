#include "dvb/dbcs_mapping.h"

namespace vudodu::dvb {
namespace {

constexpr std::uint8_t kNoPage = 0xFF;
constexpr std::size_t kRowLength = 256;    // map entries per lead byte
constexpr std::size_t kCellsPerRow = 94;   // trail bytes 0xA1..0xFE

}  // namespace

EucMapping::EucMapping() {
    reversePageIndex_.fill(kNoPage);
    for (char16_t c = 0x20; c < 0x7F; ++c) AddCode(c, c);
}

EucMapping::EucMapping(std::span<const char16_t> map) : EucMapping() {
    map_.assign(map.begin(), map.end());
    for (std::size_t index = 0; index < map_.size(); ++index) {
        const std::size_t row = index / kRowLength, cell = index % kRowLength;
        if (map_[index] == 0 || cell >= kCellsPerRow) continue;  // cells past 0xFE have no EUC form
        AddCode(map_[index], static_cast<std::uint16_t>((0xA1 + row) << 8 | (0xA1 + cell)));
    }
}

// The first code of a character wins, so ASCII keeps its single byte and a
// character the map lists twice keeps its lowest code.
void EucMapping::AddCode(char16_t unit, std::uint16_t code) {
    std::uint8_t& page = reversePageIndex_[unit >> 8];
    if (page == kNoPage) {
        const std::size_t pages = reverseTable_.size() / 256;
        if (pages >= kNoPage) return;  // no page number left
        page = static_cast<std::uint8_t>(pages);
        reverseTable_.resize(reverseTable_.size() + 256);
    }
    std::uint16_t& entry = reverseTable_[page * std::size_t{256} + (unit & 0xFF)];
    if (entry == 0) entry = code;
}

std::uint16_t EucMapping::Code(char16_t unit) const {
    const std::uint8_t page = reversePageIndex_[unit >> 8];
    return page == kNoPage ? 0 : reverseTable_[page * std::size_t{256} + (unit & 0xFF)];
}

const EucMapping& EucMapping::AsciiOnly() {
    static const EucMapping ascii;
    return ascii;
}

Big5Subset::Big5Subset() : bitmap_(65536 / 8) {
    for (char16_t c = 0; c < 0x80; ++c) Add(c);
}

Big5Subset::Big5Subset(std::span<const char16_t> big5Map) : Big5Subset() {
    for (const char16_t c : big5Map)
        if (c != 0) Add(c);
}

const Big5Subset& Big5Subset::AsciiOnly() {
    static const Big5Subset ascii;
    return ascii;
}

}  // namespace vudodu::dvb
