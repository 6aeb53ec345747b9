#include "base/bytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace vudodu {
namespace {

TEST(ByteReader, ReadsFieldsInEitherByteOrder) {
    const std::vector<std::uint8_t> bytes = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE};
    ByteReader big(bytes, Endian::Big);
    EXPECT_EQ(big.U8(), 0x12);
    EXPECT_EQ(big.U16(), 0x3456);
    EXPECT_EQ(big.U32(), 0x789ABCDEu);
    EXPECT_TRUE(big.Ok());
    EXPECT_TRUE(big.AtEnd());

    ByteReader little(bytes, Endian::Little);
    EXPECT_EQ(little.U16(), 0x3412);
    EXPECT_EQ(little.U24(), 0x9A7856u);
    EXPECT_EQ(little.U16At(5), 0xDEBC);
}

TEST(ByteReader, ReadingPastTheEndIsStickyAndYieldsZero) {
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    ByteReader r(bytes);
    EXPECT_EQ(r.U16(), 0x0102);
    EXPECT_EQ(r.U16(), 0);  // only one byte left
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.U8(), 0);  // the error stays and nothing more is read
    EXPECT_TRUE(r.Bytes(1).empty());
    EXPECT_EQ(r.U32At(1), 0u);  // absolute reads past the end are zero too
    EXPECT_EQ(r.U32At(SIZE_MAX), 0u);
}

TEST(ByteReader, ReadsPackedBcd) {
    const std::vector<std::uint8_t> bytes = {0x01, 0x45, 0x30};
    ByteReader r(bytes);
    EXPECT_EQ(r.Bcd(6), 14530u);  // 01:45:30 as a BCD duration
}

// The field layout of an EIT event entry's last two bytes and of a PAT
// version byte: fields that do not end on byte boundaries.
TEST(ByteReader, ReadsBitFieldsMostSignificantFirstAcrossBytes) {
    const std::vector<std::uint8_t> bytes = {0x9F, 0xFF, 0xC3, 0x5A};
    ByteReader reader(bytes);
    EXPECT_EQ(reader.Bits(3), 0b100u);    // running_status
    EXPECT_TRUE(reader.Flag());          // free_CA_mode
    EXPECT_EQ(reader.Bits(12), 0xFFFu);  // descriptors_loop_length
    EXPECT_TRUE(reader.ByteAligned());
    reader.SkipBits(2);
    EXPECT_EQ(reader.Bits(5), 0b00001u);  // version_number
    EXPECT_TRUE(reader.Flag());          // current_next_indicator
    EXPECT_EQ(reader.U8(), 0x5A);
    EXPECT_TRUE(reader.Ok());

    ByteReader wide(bytes);
    EXPECT_EQ(wide.Bits(32), 0x9FFFC35Au);
    EXPECT_EQ(wide.Bits(1), 0u);  // past the end
    EXPECT_FALSE(wide.Ok());
}

TEST(ByteReader, AByteReadInsideAByteFails) {
    const std::vector<std::uint8_t> bytes = {0xAB, 0xCD, 0xEF};
    ByteReader reader(bytes);
    reader.Bits(4);
    EXPECT_EQ(reader.U8(), 0);
    EXPECT_FALSE(reader.Ok());
}

TEST(ByteReader, CountedTakesTheBytesOfALengthField) {
    // A 12-bit length behind 4 reserved bits, as descriptors_loop_length.
    const std::vector<std::uint8_t> bytes = {0xF0, 0x02, 0x11, 0x22, 0x33};
    ByteReader reader(bytes);
    reader.SkipBits(4);
    ByteReader loop = reader.Counted(12);
    EXPECT_TRUE(reader.Ok());
    EXPECT_EQ(loop.U16(), 0x1122);
    EXPECT_TRUE(loop.AtEnd());
    EXPECT_EQ(reader.U8(), 0x33);

    // A length beyond the buffer fails the reader and the loop alike.
    const std::vector<std::uint8_t> beyond = {0x05, 0x11, 0x22};
    ByteReader outer(beyond);
    ByteReader cut = outer.Counted(8);
    EXPECT_FALSE(outer.Ok());
    EXPECT_FALSE(cut.Ok());
    EXPECT_TRUE(cut.AtEnd());
}

TEST(ByteReader, ReadsMjdUtcAndBcdDurations) {
    // 2026-03-14 19:15:00 UTC (MJD 61113), then 1:30:05.
    const std::vector<std::uint8_t> bytes = {0xEE, 0xB9, 0x19, 0x15, 0x00, 0x01, 0x30, 0x05};
    ByteReader reader(bytes);
    EXPECT_EQ(reader.MjdUtc(), 1773515700u);
    EXPECT_EQ(reader.BcdSeconds(), 5405u);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(reader.BcdSeconds(), 0u);
    EXPECT_FALSE(reader.Ok());
}

TEST(ByteWriter, WritesAndRefusesToOverrun) {
    std::vector<std::uint8_t> bytes(6, 0);
    ByteWriter w(bytes, Endian::Little);
    w.U16(0x1234);
    w.U32(0xAABBCCDD);
    EXPECT_TRUE(w.Ok());
    w.U8(1);
    EXPECT_FALSE(w.Ok());
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x34, 0x12, 0xDD, 0xCC, 0xBB, 0xAA}));
}

TEST(Swap, ReversesInPlaceAndRefusesShortBuffers) {
    std::vector<std::uint8_t> bytes = {1, 2, 3, 4, 5};
    EXPECT_TRUE(Swap32(bytes, 1));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 5, 4, 3, 2}));
    EXPECT_TRUE(Swap16(bytes, 0));
    EXPECT_EQ(bytes[0], 5);
    EXPECT_FALSE(Swap32(bytes, 2));
    EXPECT_FALSE(Swap16(bytes, 4));
}

}  // namespace
}  // namespace vudodu
