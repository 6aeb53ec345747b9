#include "teletext/hamming.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdio>
#include <string>

#include "sample_teletext.h"

// The decoders are checked against decoders written here from the parity
// equations of EN 300 706, for every byte and every 24-bit triplet.
namespace vudodu::teletext {
namespace {

// Bit n (1-based, b1..b8) of a byte whose bit 0 is b1.
unsigned B(unsigned byte, int n) { return byte >> (n - 1) & 1; }

// Hamming 8/4: tests A, B, C and D pass when their bits have odd parity.
std::uint8_t ReferenceHamming84(unsigned byte) {
    const unsigned a = B(byte, 1) ^ B(byte, 2) ^ B(byte, 6) ^ B(byte, 8);
    const unsigned b = B(byte, 2) ^ B(byte, 3) ^ B(byte, 4) ^ B(byte, 8);
    const unsigned c = B(byte, 2) ^ B(byte, 4) ^ B(byte, 5) ^ B(byte, 6);
    const unsigned d = static_cast<unsigned>(std::popcount(byte)) & 1;
    auto data = [](unsigned v) { return static_cast<std::uint8_t>(B(v, 2) | B(v, 4) << 1 | B(v, 6) << 2 | B(v, 8) << 3); };
    if (a && b && c) return static_cast<std::uint8_t>((d ? 0x00 : 0x80) | data(byte));  // !d: P4 (b7) alone
    if (d) return static_cast<std::uint8_t>(0xF0 | data(byte));                         // two errors
    // One error: the bit that is in exactly the failing tests.
    const unsigned failing = (a ^ 1) | (b ^ 1) << 1 | (c ^ 1) << 2;
    static constexpr unsigned kTestsOfBit[9] = {0, 1, 7, 2, 6, 4, 5, 0, 3};  // b1..b8: A=1, B=2, C=4
    for (int n = 1; n <= 8; ++n)
        if (kTestsOfBit[n] == failing) return static_cast<std::uint8_t>(0x80 | data(byte ^ (1u << (n - 1))));
    ADD_FAILURE() << "no bit for failing tests " << failing;
    return 0;
}

// Hamming 24/18 on B1..B24 (B1 in bit 0). Pk checks the positions whose
// number has bit k-1 set (P1..P5 at positions 1, 2, 4, 8, 16); P6 checks all.
struct TripletReference {
    std::array<std::uint32_t, 6> Masks{};
    std::array<int, 64> BitOfFailingChecks{};  // -1: no single bit fails exactly these checks

    TripletReference() {
        for (unsigned k = 0; k < 5; ++k)
            for (unsigned position = 1; position <= 23; ++position)
                if (position & (1u << k)) Masks[k] |= 1u << (position - 1);
        Masks[5] = 0xFFFFFF;
        BitOfFailingChecks.fill(-1);
        for (int bit = 0; bit < 24; ++bit) BitOfFailingChecks[FailingChecks(1u << bit) ^ FailingChecks(0)] = bit;
    }

    unsigned FailingChecks(std::uint32_t word) const {
        unsigned failing = 0;
        for (unsigned k = 0; k < 6; ++k)
            if ((std::popcount(word & Masks[k]) & 1) == 0) failing |= 1u << k;
        return failing;
    }

    // D1 = B3, D2..D4 = B5..B7, D5..D11 = B9..B15, D12..D18 = B17..B23.
    static std::uint32_t Data(std::uint32_t word) {
        return (word >> 2 & 0x1) | (word >> 3 & 0xE) | (word >> 4 & 0x7F0) | (word >> 5 & 0x3F800);
    }

    std::uint32_t Decode(std::uint32_t word) const {
        const unsigned failing = FailingChecks(word);
        if (failing == 0) return Data(word);
        const int bit = BitOfFailingChecks[failing];
        if (bit < 0 || bit == 23) return Data(word) | 0xF0000000u;  // two errors, or P6 alone
        return Data(word ^ (1u << bit)) | 0x80000000u;
    }
};

std::uint8_t MirrorByte(unsigned byte) {
    unsigned mirrored = 0;
    for (int i = 0; i < 8; ++i) mirrored = mirrored << 1 | (byte >> i & 1);
    return static_cast<std::uint8_t>(mirrored);
}

TEST(ReverseBits, MirrorsEveryByte) {
    for (unsigned byte = 0; byte < 256; ++byte)
        EXPECT_EQ(ReverseBits(static_cast<std::uint8_t>(byte)), MirrorByte(byte)) << byte;
}

TEST(DecodeHamming84, AgreesWithTheParityTestsForEveryByte) {
    for (unsigned byte = 0; byte < 256; ++byte)
        EXPECT_EQ(DecodeHamming84(static_cast<std::uint8_t>(byte)), ReferenceHamming84(byte)) << "byte " << byte;
}

TEST(DecodeHamming84, TheSixteenCodeBytesDecodeWithoutError) {
    const std::uint8_t codes[16] = {0x15, 0x02, 0x49, 0x5E, 0x64, 0x73, 0x38, 0x2F,
                                    0xD0, 0xC7, 0x8C, 0x9B, 0xA1, 0xB6, 0xFD, 0xEA};
    for (unsigned value = 0; value < 16; ++value) {
        EXPECT_EQ(DecodeHamming84(codes[value]), value);
        EXPECT_EQ(HammingNibble(samplegen::Hamming84Byte(value)), value);
        // P4 (bit 6) alone wrong: corrected class, data unchanged.
        EXPECT_EQ(DecodeHamming84(codes[value] ^ 0x40), kHammingCorrected | value);
    }
}

TEST(DecodeHamming2418, AgreesWithTheParityEquationsForEveryTriplet) {
    const TripletReference reference;
    std::array<std::uint32_t, 256> bitsOf{};  // a received byte's bits in B order
    for (unsigned byte = 0; byte < 256; ++byte) bitsOf[byte] = MirrorByte(byte);

    std::uint64_t mismatches = 0;
    std::string first;
    for (std::uint32_t received = 0; received < (1u << 24); ++received) {
        const std::uint8_t b1 = received & 0xFF, b2 = received >> 8 & 0xFF, b3 = received >> 16 & 0xFF;
        const std::uint32_t word = bitsOf[b1] | bitsOf[b2] << 8 | bitsOf[b3] << 16;
        const auto decoded = static_cast<std::uint32_t>(DecodeHamming2418(b1, b2, b3));
        const std::uint32_t expected = reference.Decode(word);
        if (decoded == expected) continue;
        if (mismatches++ == 0) {
            char text[96];
            std::snprintf(text, sizeof text, "bytes %02X %02X %02X: %08X, expected %08X", b1, b2, b3, decoded, expected);
            first = text;
        }
    }
    EXPECT_EQ(mismatches, 0u) << "first: " << first;
}

TEST(DecodeHamming2418, SingleErrorsAreCorrectedAndFlagged) {
    for (std::uint32_t data : {0x00000u, 0x3FFFFu, 0x2A5A5u, 0x00001u}) {
        const auto bytes = samplegen::Hamming2418Bytes(data);
        EXPECT_EQ(DecodeHamming2418(bytes[0], bytes[1], bytes[2]), static_cast<std::int32_t>(data));
        for (int bit = 0; bit < 24; ++bit) {
            auto damaged = bytes;
            damaged[static_cast<std::size_t>(bit / 8)] ^= static_cast<std::uint8_t>(0x80 >> (bit % 8));  // B1 first
            const std::int32_t decoded = DecodeHamming2418(damaged[0], damaged[1], damaged[2]);
            EXPECT_LT(decoded, 0) << "bit " << bit;
            if (bit == 23) {
                EXPECT_EQ(static_cast<std::uint32_t>(decoded), data | kTripletUncorrectable) << "P6 alone";
            } else {
                EXPECT_EQ(static_cast<std::uint32_t>(decoded), data | kTripletCorrected) << "bit " << bit;
            }
        }
    }
}

}  // namespace
}  // namespace vudodu::teletext
