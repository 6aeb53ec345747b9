/*
 * Decodes the page header, the absolute page links and the relative page links from bytes as
 * received. Each byte is first reduced to its Hamming 8/4 data nibble, and then the nibbles are
 * packed into a page number, a subcode and control bits.
 */
#include "teletext/packet_address.h"

#include "teletext/hamming.h"

namespace vudodu::teletext {
namespace {

// A transmitted magazine value of 0 means magazine 8; 1..7 pass through unchanged.
unsigned MagazineNumber(unsigned bits) { return bits == 0 ? 8 : bits; }

std::uint16_t Subcode(unsigned s1, unsigned s2, unsigned s3, unsigned s4) {
    // S2 keeps only three bits and S4 only two, because their upper bits carry magazine or control
    // bits; for example, S1=5, S2=3, S3=0, S4=1 gives 0x1035.
    return static_cast<std::uint16_t>((s4 & 3) << 12 | s3 << 8 | (s2 & 7) << 4 | s1);
}

std::uint16_t PageNumber(unsigned magazine, unsigned tens, unsigned units) {
    return static_cast<std::uint16_t>(magazine << 8 | tens << 4 | units);
}

struct LinkNibbles {
    unsigned Units, Tens, S1, S2, S3, S4;
    // M1 is bit 3 of S2, and M2 and M3 are bits 2..3 of S4; for example, S2=8 and S4=4 give
    // magazine bits 3.
    unsigned MagazineBits() const { return (S4 >> 2) << 1 | S2 >> 3; }
};

LinkNibbles ReadLink(std::span<const std::uint8_t, 6> link) {
    return {HammingNibble(link[0]), HammingNibble(link[1]), HammingNibble(link[2]),
            HammingNibble(link[3]), HammingNibble(link[4]), HammingNibble(link[5])};
}

PageId LinkTarget(const LinkNibbles& n, unsigned magazineBits) {
    return {PageNumber(MagazineNumber(magazineBits & 7), n.Tens, n.Units), Subcode(n.S1, n.S2, n.S3, n.S4)};
}

}  // namespace

PageHeader DecodePageHeader(unsigned magazine, std::span<const std::uint8_t, 8> header) {
    unsigned n[8];
    for (std::size_t i = 0; i < 8; ++i) n[i] = HammingNibble(header[i]);
    // Bit 3 of the S2 nibble becomes bit 0, bits 2..3 of the S4 nibble become bits 1..2, nibble 6
    // fills bits 3..6 and nibble 7 fills bits 7..10.
    const unsigned control = n[3] >> 3 | (n[5] >> 2) << 1 | n[6] << 3 | n[7] << 7;
    return {{PageNumber(magazine, n[1], n[0]), Subcode(n[2], n[3], n[4], n[5])},
            {static_cast<std::uint16_t>(control)}};
}

PageId DecodePageLink(std::span<const std::uint8_t, 6> link) {
    const LinkNibbles n = ReadLink(link);
    return LinkTarget(n, n.MagazineBits());
}

PageId DecodeRelativePageLink(unsigned currentMagazine, std::span<const std::uint8_t, 6> link) {
    const LinkNibbles n = ReadLink(link);
    // In magazine 3, link bits 0 point at magazine 3, while link bits 3 give 0, which is magazine
    // 8.
    return LinkTarget(n, n.MagazineBits() ^ (currentMagazine & 7));
}

}  // namespace vudodu::teletext
