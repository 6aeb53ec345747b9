#include "teletext/test_page.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "teletext/row_composition.h"

namespace vudodu::teletext {
namespace {

constexpr std::uint8_t kFill = 0x0A;  // end box: shows as a blank
constexpr std::string_view kTitle = "Interne Testseite";
constexpr unsigned kLastTableRow = 23;

using Field = std::array<std::uint8_t, kFieldSize>;

// A field whose data block holds codes, padded with the fill code.
Field FieldOf(std::span<const std::uint8_t> codes) {
    Field field{};
    field[1] = kFramingCode;
    std::fill(field.begin() + kDataBlockOffset, field.end(), TransmissionByte(kFill));
    for (std::size_t i = 0; i < codes.size() && i < kDataBlockSize; ++i)
        field[kDataBlockOffset + i] = TransmissionByte(codes[i]);
    return field;
}

struct Block {
    std::uint8_t First, Second;  // attributes in front of the codes
    std::uint8_t Separator;      // between the two groups of 16
};

// G0, G1 (mosaic white), G1 separated, G2 (shown through blue), G3 (through magenta).
constexpr std::array<Block, 5> kBlocks = {{
    {kFill, kFill, 0x20},
    {0x17, kFill, 0x20},
    {0x17, 0x1A, 0x20},
    {0x04, kFill, 0x20},
    {0x05, kFill, 0x5F},
}};

std::array<std::uint8_t, kDataBlockSize> TableRow(const Block& block, unsigned part) {
    std::array<std::uint8_t, kDataBlockSize> codes;
    codes.fill(kFill);
    codes[0] = block.First;
    codes[1] = block.Second;
    const auto first = static_cast<std::uint8_t>(0x20 + 32 * part);
    for (std::uint8_t i = 0; i < 16; ++i) {
        codes[2 + i] = static_cast<std::uint8_t>(first + i);
        codes[19 + i] = static_cast<std::uint8_t>(first + 16 + i);
    }
    codes[18] = block.Separator;
    return codes;
}

// C4 and the national option bits C12, C13, C14 of option (C12 the high bit).
ControlWord TestControl(unsigned option) {
    const unsigned c12 = option >> 2 & 1, c13 = option >> 1 & 1, c14 = option & 1;
    return ControlWord{static_cast<std::uint16_t>(ControlWord::kErasePage | c12 << 8 | c13 << 9 | c14 << 10)};
}

}  // namespace

void StoreTestPage(PageStore& store) {
    const auto lock = store.Lock();
    std::array<std::uint8_t, kDataBlockSize> header;
    header.fill(kFill);
    std::copy(kTitle.begin(), kTitle.end(), header.begin() + 8);
    const Field blank = FieldOf({});
    for (unsigned option = 0; option < kTestPageVersions; ++option) {
        const PageId page{kTestPage.Page, static_cast<std::uint16_t>(kTestPage.Subcode + option)};
        const Field headerField = FieldOf(header);
        store.StoreHeader(page, TestControl(option), TeletextField(headerField));
        unsigned row = 1;
        for (const Block& block : kBlocks) {
            store.StorePacket(page, row++, TeletextField(blank));
            for (unsigned part = 0; part < 3; ++part) {
                const Field field = FieldOf(TableRow(block, part));
                store.StorePacket(page, row++, TeletextField(field));
            }
        }
        while (row <= kLastTableRow) store.StorePacket(page, row++, TeletextField(blank));
    }
}

}  // namespace vudodu::teletext
