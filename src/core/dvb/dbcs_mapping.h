#pragma once
// The tables that double-byte DVB text is coded with, derived from the maps
// of the user's mapping files: both directions of the KS X 1001 and GB 2312
// maps, and the set of characters that Big5 has.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace vudodu::dvb {

// A KS X 1001 or GB 2312 map in both directions. The forward map holds the
// character of each row/cell code c at index c - 0x2121, which is also
// (L - 0xA1) * 256 + (T - 0xA1) for the EUC bytes L T of that code.
class EucMapping {
public:
    // Only ASCII: what a table without a loaded map can code.
    EucMapping();
    explicit EucMapping(std::span<const char16_t> map);

    // The character at a map index; 0 where the map has none.
    char16_t Character(std::size_t index) const { return index < map_.size() ? map_[index] : 0; }
    // The code of a character: 0 when it has none, one byte up to 0xFF, else
    // two bytes, the lead byte high.
    std::uint16_t Code(char16_t unit) const;

    static const EucMapping& AsciiOnly();

private:
    void AddCode(char16_t unit, std::uint16_t code);

    std::vector<char16_t> map_;
    // High byte of a character -> page of ReverseTable (kNoPage: none).
    std::array<std::uint8_t, 256> reversePageIndex_;
    // Page * 256 + low byte -> code.
    std::vector<std::uint16_t> reverseTable_;
};

// The characters of Big5: ASCII and every character its map names.
class Big5Subset {
public:
    // Only ASCII: what the subset is without a loaded map.
    Big5Subset();
    explicit Big5Subset(std::span<const char16_t> big5Map);

    bool Contains(char16_t unit) const { return (bitmap_[unit >> 3] >> (unit & 7)) & 1; }

    static const Big5Subset& AsciiOnly();

private:
    void Add(char16_t unit) { bitmap_[unit >> 3] = static_cast<std::uint8_t>(bitmap_[unit >> 3] | 1u << (unit & 7)); }

    std::vector<std::uint8_t> bitmap_;  // 65 536 bits, bit u & 7 of byte u >> 3
};

}  // namespace vudodu::dvb
