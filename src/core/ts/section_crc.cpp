/*
 * Computes CRC-32/MPEG-2 from a 256-entry table built at compile time, one lookup per input byte.
 */
#include "ts/section_crc.h"

#include <array>

namespace vudodu::ts {
namespace {

constexpr std::uint32_t kPolynomial = 0x04C11DB7;

constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        std::uint32_t crc = byte << 24;
        // Shifts most significant bit first, XORing in the polynomial whenever a set top bit drops
        // out.
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ kPolynomial : crc << 1;
        table[byte] = crc;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

}  // namespace

std::uint32_t Crc32Mpeg2(std::span<const std::uint8_t> data) {
    std::uint32_t crc = 0xFFFFFFFF;
    // The register's top byte, mixed with the input byte, picks the table entry.
    for (const std::uint8_t byte : data) crc = (crc << 8) ^ kTable[((crc >> 24) ^ byte) & 0xFF];
    return crc;
}

// With no final inversion, a section followed by its correct CRC leaves a remainder of 0. An empty
// span counts as not intact.
bool SectionCrcOk(std::span<const std::uint8_t> section) { return !section.empty() && Crc32Mpeg2(section) == 0; }

}  // namespace vudodu::ts
