/*
 * Tests for decoding teletext packet addresses, page headers, control words and page links. Each
 * test builds byte fields with the samplegen helpers, decodes them and compares the result with
 * the values it encoded. Magazine 0 must come back as 8 wherever it appears.
 */
#include "teletext/packet_address.h"

#include <gtest/gtest.h>

#include "sample_teletext.h"

namespace vudodu::teletext {
namespace {

using samplegen::Hamming84Byte;
using samplegen::HeaderField;
using samplegen::PageLinkBytes;

// The first address byte holds the three magazine bits with the packet number's low bit above
// them, and the second byte holds the other four packet bits. For example, magazine 3 with packet
// 5 gives Hamming84Byte(11) and Hamming84Byte(2). Flipping any single bit of either byte must
// still give the same address, so every one-bit error is corrected.
TEST(DecodePacketAddress, EveryMagazineAndPacketAlsoWithOneWrongBit) {
    for (unsigned magazineBits = 0; magazineBits < 8; ++magazineBits) {
        for (unsigned packet = 0; packet < 32; ++packet) {
            const std::uint8_t a = Hamming84Byte(magazineBits | (packet & 1) << 3);
            const std::uint8_t b = Hamming84Byte(packet >> 1);
            const PacketAddress expected{magazineBits == 0 ? 8u : magazineBits, packet};
            EXPECT_EQ(DecodePacketAddress(a, b), expected);
            for (int bit = 0; bit < 8; ++bit) {
                const auto flip = static_cast<std::uint8_t>(1 << bit);
                EXPECT_EQ(DecodePacketAddress(a ^ flip, b), expected) << "first byte, bit " << bit;
                EXPECT_EQ(DecodePacketAddress(a, b ^ flip), expected) << "second byte, bit " << bit;
            }
        }
    }
}

TEST(DecodePageHeader, PageSubcodeAndControlBits) {
    struct Case {
        std::uint16_t Page, Subcode, Control;
    };
    const Case cases[] = {
        {0x100, 0x0000, 0x0000},
        {0x1A5, 0x3F7F, 0x0000},  // hexadecimal digits, every subcode bit
        {0x8FF, 0x0070, 0x0001},  // C4 beside S2
        {0x888, 0x3000, 0x0006},  // C5, C6 beside S4
        {0x300, 0x0001, 0x07F8},  // C7..C14
        {0x456, 0x1234, 0x0080},  // C11 serial
    };
    for (const Case& c : cases) {
        const auto field = HeaderField(c.Page, c.Subcode, c.Control, "");
        // Besides the magazine, DecodePageHeader reads only bytes 4 to 11 of the header field. The
        // page digits, subcode and control bits must all come from those bytes.
        const PageHeader header = DecodePageHeader(c.Page >> 8, std::span(field).subspan<4, 8>());
        EXPECT_EQ(header.Id, (PageId{c.Page, c.Subcode})) << std::hex << c.Page;
        EXPECT_EQ(header.Control.Bits, c.Control) << std::hex << c.Page;
    }
}

TEST(DecodePageHeader, MagazineZeroIsMagazineEight) {
    const auto field = HeaderField(0x000, 0, 0, "");
    const PacketAddress address = DecodePacketAddress(field[2], field[3]);
    EXPECT_EQ(address, (PacketAddress{8, 0}));
    EXPECT_EQ(DecodePageHeader(address.Magazine, std::span(field).subspan<4, 8>()).Id.Page, 0x800);
}

TEST(ControlWord, NamesItsBits) {
    const ControlWord c{static_cast<std::uint16_t>(ControlWord::kErasePage | ControlWord::kSubtitle |
                                                   ControlWord::kMagazineSerial | 1u << 8)};
    EXPECT_TRUE(c.ErasePage());
    EXPECT_FALSE(c.Newsflash());
    EXPECT_TRUE(c.Subtitle());
    EXPECT_TRUE(c.MagazineSerial());
    EXPECT_EQ(c.NationalOption(), 4u);  // C12 C13 C14 = 1 0 0
    // Traced from these cases, NationalOption reads bits 8 to 10 with bit 8 as the highest. Bit 8
    // alone gives 4, bit 10 alone (0x0400) gives 1, and bits 9 and 10 (0x0600) give 3.
    EXPECT_EQ(ControlWord{0x0400}.NationalOption(), 1u);
    EXPECT_EQ(ControlWord{0x0600}.NationalOption(), 3u);
}

TEST(DecodePageLink, AbsoluteMagazineBits) {
    EXPECT_EQ(DecodePageLink(PageLinkBytes(0x3A7, 0x1234)), (PageId{0x3A7, 0x1234}));
    EXPECT_EQ(DecodePageLink(PageLinkBytes(0x8FF, 0x3F7F)), (PageId{0x8FF, 0x3F7F}));
}

TEST(DecodeRelativePageLink, MagazineBitsAreRelativeToThePage) {
    // Magazine bits 001 on a page of magazine 3 point into magazine 2.
    const auto bits001 = PageLinkBytes(0x145, 0x3F7F);
    // The link's magazine bits are XORed with the page's magazine, so 1 XOR 3 = 2, while
    // DecodePageLink keeps the bits as sent.
    EXPECT_EQ(DecodeRelativePageLink(3, bits001), (PageId{0x245, 0x3F7F}));
    EXPECT_EQ(DecodePageLink(bits001), (PageId{0x145, 0x3F7F}));
    // Bits equal to the page's magazine give magazine 0, that is 8.
    EXPECT_EQ(DecodeRelativePageLink(3, PageLinkBytes(0x399, 0)), (PageId{0x899, 0}));
    // Magazine 8 counts as 0 in the XOR.
    EXPECT_EQ(DecodeRelativePageLink(8, PageLinkBytes(0x512, 2)), (PageId{0x512, 2}));
    // Here PageLinkBytes gets a third argument. On a magazine-2 page the link still decodes to
    // magazine 1, not the 3 that 1 XOR 2 would give.
    EXPECT_EQ(DecodeRelativePageLink(2, PageLinkBytes(0x101, 1, 2)), (PageId{0x101, 1}));
}

}  // namespace
}  // namespace vudodu::teletext
