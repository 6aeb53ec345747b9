#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace vudodu::teletext {

// Triplets of a format-1 packet (X/28/0, X/28/4, M/29/0, M/29/4): designations,
// 16 colour entries of 12 bits (red in the low nibble) streamed from bit 10 of
// triplet 2 on, and the row colour defaults in triplet 13.
inline std::vector<std::uint32_t> Format1(unsigned designation, unsigned second, const std::array<unsigned, 16>& colours = {},
                                   unsigned rowColour = 0, bool substitute = false, unsigned remapping = 0) {
    std::vector<unsigned> bits;
    for (unsigned colour : colours)
        for (unsigned i = 0; i < 12; ++i) bits.push_back(colour >> i & 1);
    std::vector<std::uint32_t> t(13, 0);
    t[0] = designation << 7 | (second & 0xF) << 14;
    t[1] = second >> 4 & 7;
    std::size_t next = 0;
    for (unsigned i = 10; i < 18; ++i) t[1] |= bits[next++] << i;
    for (std::size_t k = 2; k < 12; ++k)
        for (unsigned i = 0; i < 18; ++i) t[k] |= bits[next++] << i;
    for (unsigned i = 0; i < 4; ++i) t[12] |= bits[next++] << i;
    t[12] |= rowColour << 9 | (substitute ? 1u : 0u) << 14 | remapping << 15;
    return t;
}

}  // namespace vudodu::teletext
