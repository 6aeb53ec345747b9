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
