#include "teletext/hamming.h"

#include <bit>

namespace vudodu::teletext {
namespace {

constexpr std::uint8_t Mirror(std::uint8_t byte) {
    std::uint8_t mirrored = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (byte & (1u << bit)) mirrored |= static_cast<std::uint8_t>(0x80u >> bit);
    return mirrored;
}

constexpr std::array<std::uint8_t, 256> MakeReverseBits() {
    std::array<std::uint8_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) table[i] = Mirror(static_cast<std::uint8_t>(i));
    return table;
}

// The code bytes of the values 0..15 (bit 0 = b1).
constexpr std::array<std::uint8_t, 16> kHamming84Codes = {0x15, 0x02, 0x49, 0x5E, 0x64, 0x73, 0x38, 0x2F,
                                                          0xD0, 0xC7, 0x8C, 0x9B, 0xA1, 0xB6, 0xFD, 0xEA};

// D1..D4 sit in bits 1, 3, 5 and 7.
constexpr std::uint8_t Hamming84DataBits(unsigned byte) {
    return static_cast<std::uint8_t>((byte >> 1 & 1) | (byte >> 2 & 2) | (byte >> 3 & 4) | (byte >> 4 & 8));
}

// The code has distance 4: a byte is a code byte, one bit away from exactly
// one code byte, or two bits away from several.
constexpr std::array<std::uint8_t, 256> MakeHamming84() {
    std::array<std::uint8_t, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        std::uint8_t result = kHammingUncorrectable | Hamming84DataBits(byte);
        for (unsigned value = 0; value < 16; ++value) {
            const int distance = std::popcount(static_cast<std::uint8_t>(byte ^ kHamming84Codes[value]));
            if (distance == 0) result = static_cast<std::uint8_t>(value);
            if (distance == 1) result = static_cast<std::uint8_t>(kHammingCorrected | value);
        }
        table[byte] = result;
    }
    return table;
}

constexpr auto kReverseBitsTable = MakeReverseBits();
constexpr auto kHamming84Table = MakeHamming84();

constexpr std::array<std::uint8_t, 256> MakeReceivedHamming84() {
    std::array<std::uint8_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) table[i] = kHamming84Table[kReverseBitsTable[i]];
    return table;
}

// Hamming 24/18 in the classic layout: the triplet's bits are B1..B24, the
// parity bits P1..P5 sit at the positions 1, 2, 4, 8, 16 and cover the
// positions whose number has the matching bit set; P6 (B24) covers all 24.
// The XOR of the positions of all set bits is therefore the Hamming syndrome,
// bit 5 adds the overall parity, and a valid triplet (odd parity in every
// check) gives 0x3F before the inversion folded into the first byte's table.
constexpr unsigned kTripletPositions = 23;
constexpr std::uint8_t kTripletAllChecks = 0x3F;
constexpr std::uint8_t kOverallParity = 0x20;

constexpr bool IsParityPosition(unsigned position) { return std::has_single_bit(position); }

// Index of the data bit at a position (0 = D1), for positions that carry data.
constexpr unsigned DataIndex(unsigned position) {
    unsigned parityBitsBefore = 0;
    for (unsigned p = 1; p <= position; p <<= 1) ++parityBitsBefore;
    return position - 1 - parityBitsBefore;
}

using SyndromeTable = std::array<std::uint8_t, 256>;

constexpr SyndromeTable MakeTripletSyndrome(unsigned byteIndex) {
    SyndromeTable table{};
    for (unsigned received = 0; received < 256; ++received) {
        const std::uint8_t bits = kReverseBitsTable[received];
        std::uint8_t syndrome = byteIndex == 0 ? kTripletAllChecks : 0;
        for (unsigned bit = 0; bit < 8; ++bit) {
            if (!(bits & (1u << bit))) continue;
            const unsigned position = byteIndex * 8 + bit + 1;
            if (position <= kTripletPositions) syndrome ^= static_cast<std::uint8_t>(position);
            syndrome ^= kOverallParity;
        }
        table[received] = syndrome;
    }
    return table;
}

constexpr std::array<std::uint32_t, 64> MakeTripletErrors() {
    std::array<std::uint32_t, 64> table{};
    for (unsigned syndrome = 1; syndrome < 64; ++syndrome) {
        const unsigned position = syndrome & 0x1F;
        const bool singleError = (syndrome & kOverallParity) && position != 0 && position <= kTripletPositions;
        if (!singleError) {
            table[syndrome] = kTripletUncorrectable;
        } else if (IsParityPosition(position)) {
            table[syndrome] = kTripletCorrected;
        } else {
            table[syndrome] = kTripletCorrected | 1u << DataIndex(position);
        }
    }
    return table;
}

// D1..D4 from the reversed first byte shifted right by 2 (its bits 0, 2, 3, 4).
constexpr std::array<std::uint8_t, 64> MakeTripletLowData() {
    std::array<std::uint8_t, 64> table{};
    for (unsigned i = 0; i < 64; ++i)
        table[i] = static_cast<std::uint8_t>((i & 1) | (i >> 1 & 0x0E));
    return table;
}

constexpr std::array<SyndromeTable, 3> kTripletSyndromes = {MakeTripletSyndrome(0), MakeTripletSyndrome(1),
                                                            MakeTripletSyndrome(2)};
constexpr auto kTripletErrors = MakeTripletErrors();
constexpr auto kTripletLowData = MakeTripletLowData();

static_assert(kHamming84Table[0x15] == 0x00 && kHamming84Table[0xEA] == 0x0F);
static_assert(kTripletErrors[kOverallParity | 3] == (kTripletCorrected | 1u));        // D1 at B3
static_assert(kTripletErrors[kOverallParity | 23] == (kTripletCorrected | 1u << 17));  // D18 at B23

}  // namespace

namespace tables {
const std::array<std::uint8_t, 256> kReverseBits = kReverseBitsTable;
const std::array<std::uint8_t, 256> kHamming84 = kHamming84Table;
const std::array<std::uint8_t, 256> kReceivedHamming84 = MakeReceivedHamming84();
}  // namespace tables

std::int32_t DecodeHamming2418(std::uint8_t byte1, std::uint8_t byte2, std::uint8_t byte3) {
    const std::uint32_t data = kTripletLowData[kReverseBitsTable[byte1] >> 2] |
                               static_cast<std::uint32_t>(kReverseBitsTable[byte2] & 0x7F) << 4 |
                               static_cast<std::uint32_t>(kReverseBitsTable[byte3] & 0x7F) << 11;
    const unsigned syndrome = kTripletSyndromes[0][byte1] ^ kTripletSyndromes[1][byte2] ^ kTripletSyndromes[2][byte3];
    return static_cast<std::int32_t>(data ^ kTripletErrors[syndrome]);
}

}  // namespace vudodu::teletext
