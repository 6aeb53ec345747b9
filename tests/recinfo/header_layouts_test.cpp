/*
 * Checks how each receiver kind's header is recognised and split into areas. The mappers check
 * version words or magic, detect the transponder kind, and place every later area by the length of
 * that transponder record. DetectTransponderKind chooses satellite, cable or terrestrial from the
 * value ranges of one record. SwapAreas turns the swapped numeric fields of Lumo headers back into
 * file order. Test buffers come from the sample header builder, zero-padded to the kind's full
 * size.
 */
#include "recinfo/header_layouts.h"

#include <gtest/gtest.h>

#include "sample_recordings.h"

namespace vudodu::recinfo {
namespace {

using samplegen::BuildHeader;
using samplegen::Bytes;
using samplegen::MakeSample;

// Picks the mapper for a kind. rkEnigma has none here, so it maps to nothing. The buffer is not
// const because mapping a Lumo header swaps its fields in place.
std::optional<MappedHeader> MapAs(TRecInfoKind kind, Bytes& buffer) {
    switch (kind) {
        case rkLumoA:
        case rkLumoB: return MapLumoHeader(buffer);
        case rkTavi: return MapTaviHeader(buffer);
        case rkQuenWend: return MapQuenWendHeader(buffer);
        case rkEnigma: break;
    }
    return std::nullopt;
}

// A buffer as the object reads it: the header, padded to the kind's full size.
Bytes Buffer(TRecInfoKind kind, Transponder transponder) {
    Bytes bytes = BuildHeader(MakeSample(kind, transponder));
    bytes.resize(static_cast<std::size_t>(KindSizes[kind].Full), 0);
    return bytes;
}

// The expected byte offset of each area for one kind and transponder. A 0 in TailAt or PreviewsAt
// marks an area the layout lacks, as for Tavi.
struct Placement {
    TRecInfoKind Kind;
    Transponder TransponderKind;
    std::uint32_t TransponderAt, EventAt, ExtEventAt, FlagsAt, BookmarksAt, TailAt, PreviewsAt;
    std::int32_t HeaderSize;
};

class LayoutPlacement : public ::testing::TestWithParam<Placement> {};

// Event and extended event areas are 292 and 1036 bytes in every layout, so the offsets chain. For
// Lumo A with satellite, the event at 68 plus 292 gives the extended event at 360, plus 1036 gives
// the flags at 1396, and four flag bytes later the bookmarks start at 1400.
TEST_P(LayoutPlacement, PlacesEveryAreaAndComputesTheHeaderSize) {
    const Placement& p = GetParam();
    Bytes buffer = Buffer(p.Kind, p.TransponderKind);
    const auto mapped = MapAs(p.Kind, buffer);
    ASSERT_TRUE(mapped);
    const TRecInfoAreas& a = mapped->Areas;
    EXPECT_EQ(a.TransponderKind, p.TransponderKind);
    EXPECT_EQ(a.TransponderArea.Offset, p.TransponderAt);
    EXPECT_EQ(a.EventArea, (AreaRef{p.EventAt, 292}));
    EXPECT_EQ(a.ExtEventArea, (AreaRef{p.ExtEventAt, 1036}));
    EXPECT_EQ(a.FileFlagsArea.Offset, p.FlagsAt);
    EXPECT_EQ(a.BookmarkArea.Offset, p.BookmarksAt);
    EXPECT_EQ(a.TailArea.Offset, p.TailAt);
    EXPECT_EQ(a.PreviewArea.Offset, p.PreviewsAt);
    EXPECT_EQ(mapped->HeaderSize, p.HeaderSize);
    EXPECT_EQ(a.ClassicLayout, p.Kind != rkQuenWend);
    EXPECT_EQ(a.TaviLayout, p.Kind == rkTavi);
    EXPECT_EQ(a.Swapped, p.Kind == rkLumoA || p.Kind == rkLumoB);
}

// The satellite and terrestrial records take 16 bytes, cable 12 and extended terrestrial 24, so
// every later offset and the header size move by the difference: Lumo A cable has its event at 64
// and size 3704, four less than satellite. Tavi puts its bookmarks at 1040, ahead of the
// transponder at 1288. Quen/Wend puts the transponder at 1396, after both event areas, so only the
// areas behind it move.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, LayoutPlacement,
    ::testing::Values(
        //        kind       transponder  tp    event ext   flags bookm tail  prev   size
        Placement{rkLumoA, tkSat, 52, 68, 360, 1396, 1400, 1656, 0, 3708},
        Placement{rkLumoA, tkCable, 52, 64, 356, 1392, 1396, 1652, 0, 3704},
        Placement{rkLumoA, tkTer, 52, 68, 360, 1396, 1400, 1656, 0, 3708},
        Placement{rkLumoA, tkTerExt, 52, 76, 368, 1404, 1408, 1664, 0, 3716},
        Placement{rkLumoB, tkSat, 56, 72, 364, 1400, 1404, 1596, 0, 3648},
        Placement{rkLumoB, tkCable, 56, 68, 360, 1396, 1400, 1592, 0, 3644},
        Placement{rkLumoB, tkTerExt, 56, 80, 372, 1408, 1412, 1604, 0, 3656},
        Placement{rkTavi, tkSat, 1288, 1304, 1596, 2632, 1040, 0, 0, 2636},
        Placement{rkTavi, tkCable, 1288, 1300, 1592, 2628, 1040, 0, 0, 2632},
        Placement{rkTavi, tkTerExt, 1288, 1304, 1596, 2632, 1040, 0, 0, 2636},
        Placement{rkQuenWend, tkSat, 1396, 68, 360, 16, 1412, 2128, 10320, 499572},
        Placement{rkQuenWend, tkCable, 1396, 68, 360, 16, 1408, 2124, 10316, 499568},
        Placement{rkQuenWend, tkTer, 1396, 68, 360, 16, 1412, 2128, 10320, 499572}));

// Each record is read three ways. Satellite: frequency as a 32-bit value at 4 and symbol rate at
// 8. Cable: frequency above the low byte of the word at 0, symbol rate at 4 and modulation at byte
// 10. Terrestrial: frequency at 4 and bandwidth at byte 2. A record that passes none of these, or
// more than one, gives tkNone.
TEST(DetectTransponderKind, EachTestAndItsAmbiguities) {
    struct Case {
        const char* What;
        Bytes Record;
        Transponder Expected;
    };
    // Builds a zeroed 64-byte record and writes each listed field little-endian at its offset.
    auto le = [](std::initializer_list<std::pair<std::size_t, std::uint32_t>> fields32,
                 std::initializer_list<std::pair<std::size_t, std::uint16_t>> fields16,
                 std::initializer_list<std::pair<std::size_t, std::uint8_t>> fields8) {
        Bytes record(64, 0);
        for (auto [at, v] : fields32) ByteWriter(std::span(record).subspan(at), Endian::Little).U32(v);
        for (auto [at, v] : fields16) ByteWriter(std::span(record).subspan(at), Endian::Little).U16(v);
        for (auto [at, v] : fields8) record[at] = v;
        return record;
    };
    // Ranges are tested at their ends: satellite frequency up to 12800 and symbol rate up to
    // 30000, cable modulation up to 4, and bandwidth 7 or 8 but not 9. Terrestrial frequencies
    // 174000 and 690000 pass, while 300000 between them fails. Byte 48 set to 0x80 marks extended
    // terrestrial. In the cable-and-terrestrial row, the same bytes give bandwidth 7 at offset 2
    // and symbol rate 6900 at offset 4, so they fit both readings and neither is chosen.
    const Case cases[] = {
        {"satellite", le({{4, 11494}}, {{8, 22000}}, {}), tkSat},
        {"satellite range ends", le({{4, 12800}}, {{8, 30000}}, {}), tkSat},
        {"satellite past its range", le({{4, 12801}}, {{8, 22000}}, {}), tkNone},
        {"cable", le({{0, 450000u << 8}}, {{4, 6900}}, {{10, 4}}), tkCable},
        {"cable modulation 5", le({{0, 450000u << 8}}, {{4, 6900}}, {{10, 5}}), tkNone},
        {"terrestrial", le({{4, 690000}}, {}, {{2, 8}, {10, 1}}), tkTer},
        {"terrestrial band III", le({{4, 174000}}, {}, {{2, 7}}), tkTer},
        {"bandwidth 9", le({{4, 690000}}, {}, {{2, 9}}), tkNone},
        {"between the bands", le({{4, 300000}}, {}, {{2, 8}}), tkNone},
        {"extended terrestrial", le({{4, 690000}}, {}, {{2, 8}, {48, 0x80}}), tkTerExt},
        {"satellite and cable", le({{0, 450000u << 8}, {4, 11494}}, {{8, 22000}}, {}), tkNone},
        {"cable and terrestrial", le({{0, 0x05070000}, {4, 0x00080000 | 6900}}, {}, {}), tkNone},
        {"all zero", Bytes(64, 0), tkNone},
    };
    for (const Case& c : cases) EXPECT_EQ(DetectTransponderKind(c.Record, Endian::Little, false), c.Expected) << c.What;

    // Lumo cable: big-endian, the frequency in bits 0-23 behind the reserved byte.
    Bytes lumoCable(64, 0);
    ByteWriter w(lumoCable, Endian::Big);
    w.U32(0xAB000000 | 450000);
    w.U16(6900);
    EXPECT_EQ(DetectTransponderKind(lumoCable, Endian::Big, true), tkCable);
    // Without the Lumo flag, the word is read as a frequency above its low byte, 0xAB06DD, which
    // no range accepts.
    EXPECT_EQ(DetectTransponderKind(lumoCable, Endian::Big, false), tkNone);
    // A record cut short by the end of the buffer reads as zero, never past it.
    EXPECT_EQ(DetectTransponderKind(std::span(lumoCable).first(5), Endian::Big, true), tkNone);
}

// Lumo keeps a big-endian version word at offset 4, so setting byte 5 changes it. A changed
// Quen/Wend word is rejected by both the Quen/Wend mapper and the Lumo mapper.
TEST(Recognition, WrongVersionWordsAndMagicFail) {
    Bytes lumo = Buffer(rkLumoB, tkSat);
    lumo[5] = 0x20;  // 0x3020
    EXPECT_FALSE(MapLumoHeader(lumo));

    Bytes quenWend = Buffer(rkQuenWend, tkSat);
    quenWend[4] = 0x01;  // 0x8001
    EXPECT_FALSE(MapQuenWendHeader(quenWend));
    EXPECT_FALSE(MapLumoHeader(quenWend));

    Bytes tavi = Buffer(rkTavi, tkCable);
    // The Tavi magic is looked for only at kTaviMagicOffset, so bytes before it may hold anything.
    std::fill(tavi.begin(), tavi.begin() + kTaviMagicOffset, std::uint8_t{0x5A});  // anything before the magic
    EXPECT_TRUE(MapTaviHeader(tavi));
    Bytes shifted = tavi;
    // Copying the magic to offset 0 and altering its first byte in place leaves no magic where it
    // is looked for.
    std::copy(tavi.begin() + kTaviMagicOffset, tavi.begin() + kTaviMagicOffset + 4, shifted.begin());
    shifted[kTaviMagicOffset] = 'k';
    EXPECT_FALSE(MapTaviHeader(shifted));  // "KVrc" at offset 0 does not count
}

TEST(Recognition, ImplausibleTransponderOrShortBufferFails) {
    // Zeroing the 16 bytes of the transponder record makes it match no transponder test, and
    // without a transponder kind no kind maps.
    for (TRecInfoKind kind : {rkLumoA, rkTavi, rkQuenWend}) {
        auto header = MakeSample(kind, tkSat);
        Bytes bytes = BuildHeader(header);
        bytes.resize(static_cast<std::size_t>(KindSizes[kind].Full), 0);
        const std::uint32_t tp = samplegen::TransponderOffset(header);
        std::fill(bytes.begin() + tp, bytes.begin() + tp + 16, std::uint8_t{0});
        EXPECT_FALSE(MapAs(kind, bytes)) << KindName(kind);

        // The preview pictures at the end of a Quen/Wend header are read when
        // shown: the buffer must hold the header up to them, not them.
        Bytes shortBuffer = BuildHeader(header);
        // For kinds whose preview size is zero this is the whole header, so dropping one more byte
        // fails for every kind.
        shortBuffer.resize(shortBuffer.size() - static_cast<std::size_t>(KindSizes[kind].Previews));
        EXPECT_TRUE(MapAs(kind, shortBuffer)) << KindName(kind);
        shortBuffer.pop_back();
        EXPECT_FALSE(MapAs(kind, shortBuffer)) << KindName(kind);
    }
}

// Mapping a Lumo header swaps its numeric fields so that a little-endian reader sees the sample
// values. SwapAreas must restore every byte and clear Swapped.
TEST(SwapAreas, BringsLumoFieldsIntoHostOrderAndBackForBothVersions) {
    for (TRecInfoKind kind : {rkLumoA, rkLumoB}) {
        for (Transponder tk : {tkSat, tkCable, tkTer, tkTerExt}) {
            auto header = MakeSample(kind, tk);
            header.Bookmarks = {};
            // Distinct bookmark values fill the area, for example Lumo A's 256 bytes from 1400 to
            // 1656, so the last entry's swap can be checked by its own value.
            for (std::uint32_t i = 0; i < 64; ++i) header.Bookmarks.push_back(0x01020304 + i);
            Bytes original = BuildHeader(header);
            original.resize(static_cast<std::size_t>(KindSizes[kind].Full), 0);
            Bytes buffer = original;
            auto mapped = MapLumoHeader(buffer);
            ASSERT_TRUE(mapped);
            const TRecInfoAreas& a = mapped->Areas;
            const ByteReader host(buffer, Endian::Little);
            EXPECT_EQ(host.U16At(a.HeaderArea.Offset + 4), kind == rkLumoA ? kLumoVersionA : kLumoVersionB);
            EXPECT_EQ(host.U32At(a.EventArea.Offset + 4), 4711u);
            EXPECT_EQ(host.U16At(a.ServiceArea.Offset + 4), 28106);
            const std::uint32_t lastBookmark = a.BookmarkArea.End() - 4;
            // Entries are four bytes, so the last one holds the first value plus Length / 4 - 1; a
            // misplaced or unswapped entry shows here.
            EXPECT_EQ(host.U32At(lastBookmark), 0x01020304u + a.BookmarkArea.Length / 4 - 1);
            EXPECT_EQ(host.U32At(a.TailArea.Offset), 56000u);  // resume position
            EXPECT_EQ(std::string(buffer.begin() + a.EventArea.Offset + 19, buffer.begin() + a.EventArea.Offset + 24),
                      "Tator");  // text is never swapped

            TRecInfoAreas areas = a;
            SwapAreas(buffer, areas);
            EXPECT_FALSE(areas.Swapped);
            EXPECT_EQ(buffer, original) << KindName(kind) << " " << TransponderKindName(tk);
        }
    }
}

}  // namespace
}  // namespace vudodu::recinfo
