#pragma once
// The addressing of teletext packets (EN 300 706 §7 and §9.3): the magazine
// and packet number in front of every packet, the page number, subcode and
// control bits of a page header (packet X/0), and the page links that packets
// X/27 and 8/30 carry. Every function takes the bytes as received and decodes
// their Hamming 8/4 data nibbles itself; Hamming errors never reject a packet.

#include <cstddef>
#include <cstdint>
#include <span>

#include "teletext/hamming.h"
#include "teletext/page_numbers.h"

namespace vudodu::teletext {

// One teletext packet as it sits in an EBU data unit after the unit's two
// header bytes: byte 0 field parity and line offset, byte 1 framing code,
// bytes 2..3 the packet address, bytes 4..43 the data block.
inline constexpr std::size_t kFieldSize = 44;
inline constexpr std::size_t kDataBlockOffset = 4;
inline constexpr std::size_t kDataBlockSize = 40;
inline constexpr std::uint8_t kFramingCode = 0xE4;
using TeletextField = std::span<const std::uint8_t, kFieldSize>;

inline std::span<const std::uint8_t, kDataBlockSize> DataBlock(TeletextField field) {
    return field.subspan<kDataBlockOffset, kDataBlockSize>();
}

struct PacketAddress {
    unsigned Magazine = 8;  // 1..8; the transmitted magazine 0 is 8
    unsigned Packet = 0;    // Y, 0..31
    bool operator==(const PacketAddress&) const = default;
};

// The two address bytes (bytes 2..3 of a field).
inline PacketAddress DecodePacketAddress(std::uint8_t byte1, std::uint8_t byte2) {
    const unsigned a = HammingNibble(byte1);
    const unsigned b = HammingNibble(byte2);
    return {(a & 7) == 0 ? 8 : a & 7, b << 1 | a >> 3};
}

struct PageHeader {
    PageId Id;
    ControlWord Control;
};

// Bytes 0..7 of the data block of a packet X/0 in the given magazine.
PageHeader DecodePageHeader(unsigned magazine, std::span<const std::uint8_t, 8> header);

// A page link of six bytes: page units, page tens, S1, S2 with the magazine
// bit M1, S3, S4 with the magazine bits M2 and M3. The magazine bits are
// absolute in DecodePageLink and relative to the current magazine (XOR) in
// DecodeRelativePageLink; a resulting magazine 0 is 8.
PageId DecodePageLink(std::span<const std::uint8_t, 6> link);
PageId DecodeRelativePageLink(unsigned currentMagazine, std::span<const std::uint8_t, 6> link);

}  // namespace vudodu::teletext
