#pragma once
// The error-protected bytes of teletext (EN 300 706 §8).
//
// Bytes reach us in the order of the PES payload, with each byte's bits
// mirrored against the standard's numbering: ReverseBits turns a received
// byte into one whose bit 0 is the standard's b1. Every bit position below
// refers to such a reversed byte.
//
// Hamming 8/4 carries 4 data bits in a byte (b1..b8 = P1 D1 P2 D2 P3 D3 P4 D4);
// Hamming 24/18 carries 18 data bits in a triplet of three bytes. Both use odd
// parity in every check. All decoding is by fixed tables.

#include <array>
#include <cstdint>

namespace vudodu::teletext {

namespace tables {
extern const std::array<std::uint8_t, 256> kReverseBits;
extern const std::array<std::uint8_t, 256> kHamming84;
// Hamming 8/4 of a received byte: bit reversal and decoding in one lookup.
extern const std::array<std::uint8_t, 256> kReceivedHamming84;
}  // namespace tables

// Error classes in the high nibble of a DecodeHamming84 result.
inline constexpr std::uint8_t kHammingNoError = 0x00;
inline constexpr std::uint8_t kHammingCorrected = 0x80;      // one bit corrected (P4 alone: data unchanged)
inline constexpr std::uint8_t kHammingUncorrectable = 0xF0;  // two bits wrong: data bits as received

// Error flags of a DecodeHamming2418 result; both make the value negative.
inline constexpr std::uint32_t kTripletCorrected = 0x80000000u;      // one bit corrected
inline constexpr std::uint32_t kTripletUncorrectable = 0xF0000000u;  // two bits wrong, or P6 alone

// The byte with bits 0..7 mirrored.
inline std::uint8_t ReverseBits(std::uint8_t byte) { return tables::kReverseBits[byte]; }

// byte: after ReverseBits. Low nibble: D1..D4 (D1 = bit 0), corrected when one
// bit was wrong; high nibble: the error class.
inline std::uint8_t DecodeHamming84(std::uint8_t byte) { return tables::kHamming84[byte]; }

// The 4 data bits of a Hamming 8/4 byte as received, whatever its error class
// (a corrected value is right, an uncorrectable one is taken as received).
inline std::uint8_t HammingNibble(std::uint8_t received) { return tables::kReceivedHamming84[received] & 0x0F; }

// The 7-bit character code of an odd-parity byte as received; the parity bit
// is dropped without a test.
inline std::uint8_t CharacterCode(std::uint8_t received) { return ReverseBits(received) & 0x7F; }

// The three bytes of a triplet as received (the bit reversal is part of the
// decoding). Bits 0..17 hold D1..D18. A single wrong bit other than P6 is
// corrected and bit 31 set; two wrong bits, or P6 alone, set bits 28..31 and
// leave the data bits as received.
std::int32_t DecodeHamming2418(std::uint8_t byte1, std::uint8_t byte2, std::uint8_t byte3);

}  // namespace vudodu::teletext
