/*
 * Recognises a receiver header in a buffer and works out where its areas lie. Each Map function
 * first checks its version or magic. StartMapping then classifies the transponder record at the
 * layout's fixed offset; the record's length shifts every later area and adds to the header size.
 * MapReceiverHeader tries the layouts in turn. Lumo headers are big-endian and SwapAreas turns
 * them over in place, so every kind is afterwards read in host order, which is why the host must
 * be little-endian. SwapAreas toggles Swapped, so a second call restores file order.
 */
#include "recinfo/header_layouts.h"

#include <algorithm>
#include <bit>

namespace vudodu::recinfo {

// The in-place model reads swapped Lumo fields and the little-endian kinds
// with one byte order: the host's, which must therefore be little-endian.
static_assert(std::endian::native == std::endian::little, "header model assumes a little-endian host");

namespace {

bool InRange(std::uint32_t value, std::uint32_t low, std::uint32_t high) { return value >= low && value <= high; }

bool LooksLikeSatellite(const ByteReader& r) {
    // A satellite record has a frequency of 10700..12800 MHz at offset 4 and a symbol rate of
    // 2000..30000 at offset 8.
    return InRange(r.U32At(4), 10700, 12800) && InRange(r.U16At(8), 2000, 30000);
}

bool LooksLikeCable(const ByteReader& r, bool lumo) {
    // The frequency in kHz sits in 24 bits beside a reserved byte; both
    // readings scale it by 256 so that one range (47..862 MHz) serves.
    const std::uint32_t word = lumo ? r.U32At(0) << 8 : r.U32At(0);
    // The Lumo value has the frequency in its low 24 bits and is shifted up, while the others
    // already hold it in the upper bits. Either way a frequency of 450000 kHz reads as 115200000.
    // The bounds are 47000 and 862000 kHz times 256, and byte 10 must index one of the five cable
    // modulations.
    return InRange(word, 12032000, 220672000) && InRange(r.U16At(4), 2000, 30000) && r.U8At(10) <= 4;
}

bool LooksLikeTerrestrial(const ByteReader& r) {
    const std::uint8_t bandwidth = r.U8At(2);
    const std::uint32_t kHz = r.U32At(4);
    // Byte 2 must be 6..8, the frequency must fall in 174000..230000 or 470000..862000 kHz, and
    // byte 10 must be a stream priority, 0 or 1.
    return (bandwidth >= 6 && bandwidth <= 8) &&
           (InRange(kHz, 174000, 230000) || InRange(kHz, 470000, 862000)) && r.U8At(10) <= 1;
}

bool HasExtendedTerrestrialMark(std::span<const std::uint8_t> record) {
    // The size test keeps bytes 48 and 49 inside the record span before they are compared.
    return record.size() >= 50 && record[48] == 0x80 && record[49] == 0x00;
}

AreaRef Area(std::uint32_t offset, std::uint32_t length) { return {offset, length}; }

}  // namespace

Transponder DetectTransponderKind(std::span<const std::uint8_t> record, Endian order, bool lumo) {
    const ByteReader r(record, order);
    const bool satellite = LooksLikeSatellite(r);
    Transponder result = satellite ? tkSat : tkNone;
    bool matched = satellite;
    if (LooksLikeCable(r, lumo)) {
        // A record that passes more than one test is ambiguous and is rejected as tkNone rather
        // than given the first kind that matched.
        if (matched) return tkNone;
        result = tkCable;
        matched = true;
    }
    if (LooksLikeTerrestrial(r)) {
        // Terrestrial is tested last, so it only has to check for an earlier match and needs no
        // update of `matched`.
        if (matched) return tkNone;
        result = HasExtendedTerrestrialMark(record) ? tkTerExt : tkTer;
    }
    return result;
}

std::uint32_t TransponderRecordLength(Transponder kind, bool lumo) {
    switch (kind) {
        case tkSat:
        case tkTer: return 16;
        case tkCable: return 12;
        // Only the extended terrestrial record differs between layouts: 24 bytes in Lumo, 16
        // otherwise.
        case tkTerExt: return lumo ? 24 : 16;
        case tkNone: break;
    }
    // tkNone and any value outside the enumeration give length 0.
    return 0;
}

namespace {

// The four preview pictures at the end of a Quen/Wend header.
constexpr auto kPreviewAreaLength = static_cast<std::uint32_t>(KindSizes[rkQuenWend].Previews);

// The start of a receiver layout's mapping: the transponder record at its
// fixed place gives its kind and length, and with it the header's size
// (fixedSize and the record's length). Nothing when the record is of no kind
// or the header does not fit the buffer; the last `outside` bytes of the
// header (pictures that are read when shown) need not be in it.
std::optional<MappedHeader> StartMapping(std::span<const std::uint8_t> buffer, std::uint32_t transponder,
                                         std::uint32_t fixedSize, Endian order, bool lumo,
                                         std::uint32_t outside = 0) {
    // An offset beyond the buffer cannot hold a record.
    if (transponder > buffer.size()) return std::nullopt;
    const Transponder kind = DetectTransponderKind(buffer.subspan(transponder), order, lumo);
    if (kind == tkNone) return std::nullopt;
    const std::uint32_t t = TransponderRecordLength(kind, lumo);
    MappedHeader mapped;
    mapped.HeaderSize = static_cast<std::int32_t>(fixedSize + t);
    // `outside` lets the trailing preview bytes lie past the buffer. For Tavi, with outside 0, a
    // satellite record makes the header 2620 + 16 = 2636 bytes, and the buffer must hold all of
    // them.
    if (static_cast<std::size_t>(mapped.HeaderSize) - outside > buffer.size()) return std::nullopt;
    mapped.Areas.TransponderKind = kind;
    mapped.Areas.TransponderArea = Area(transponder, t);
    return mapped;
}

}  // namespace

std::optional<MappedHeader> MapLumoHeader(std::span<std::uint8_t> buffer) {
    const std::uint16_t version = ByteReader(buffer, Endian::Big).U16At(4);
    if (version != kLumoVersionA && version != kLumoVersionB) return std::nullopt;
    // Version A has a 24-byte service name and a 256-byte bookmark area; version B has 28 and 192.
    // With version A and a satellite record, the header is 3412 + 24 + 256 + 16 = 3708 bytes,
    // where the tail area ends.
    const std::uint32_t n = version == kLumoVersionA ? 24 : 28;
    const std::uint32_t b = version == kLumoVersionA ? 256 : 192;
    std::optional<MappedHeader> mapped = StartMapping(buffer, 28 + n, 3412 + n + b, Endian::Big, true);
    if (!mapped) return std::nullopt;
    TRecInfoAreas& a = mapped->Areas;
    const std::uint32_t t = a.TransponderArea.Length;
    a.ClassicLayout = true;
    a.HeaderArea = Area(0, 8);
    a.RecordingArea = Area(8, 6);
    a.ServiceArea = Area(14, 14);
    a.ServiceNameArea = Area(28, n);
    a.EventArea = Area(28 + n + t, 292);
    a.ExtEventArea = Area(320 + n + t, 1036);
    a.FileFlagsArea = Area(1356 + n + t, 4);
    a.BookmarkArea = Area(1360 + n + t, b);
    a.TailArea = Area(1360 + n + t + b, 2052);
    // Swapping follows the mapping because SwapAreas needs the area offsets and the transponder
    // kind; on success the buffer is left in host order.
    SwapAreas(buffer, a);
    return mapped;
}

std::optional<MappedHeader> MapTaviHeader(std::span<const std::uint8_t> buffer) {
    static constexpr std::uint8_t magic[] = {'K', 'V', 'r', 'c'};
    // The size test comes first so that std::equal never reads past the buffer; the magic lies at
    // the header area's start.
    if (buffer.size() < kTaviMagicOffset + 4 ||
        !std::equal(std::begin(magic), std::end(magic), buffer.begin() + kTaviMagicOffset))
        return std::nullopt;
    std::optional<MappedHeader> mapped = StartMapping(buffer, 1288, 2620, Endian::Little, false);
    if (!mapped) return std::nullopt;
    TRecInfoAreas& a = mapped->Areas;
    const std::uint32_t t = a.TransponderArea.Length;
    a.ClassicLayout = true;
    a.TaviLayout = true;
    a.TaviPreamble = Area(0, 1040);
    a.BookmarkArea = Area(1040, 192);
    a.HeaderArea = Area(1232, 8);
    a.RecordingArea = Area(1240, 6);
    a.ServiceArea = Area(1246, 14);
    a.ServiceNameArea = Area(1260, 28);
    a.EventArea = Area(1288 + t, 292);
    a.ExtEventArea = Area(1580 + t, 1036);
    // Tavi has no tail area; the file flags end the header at 2620 + t.
    a.FileFlagsArea = Area(2616 + t, 4);
    return mapped;
}

std::optional<MappedHeader> MapQuenWendHeader(std::span<const std::uint8_t> buffer) {
    if (ByteReader(buffer, Endian::Little).U16At(4) != kQuenWendVersion) return std::nullopt;
    std::optional<MappedHeader> mapped =
        StartMapping(buffer, 1396, 499556, Endian::Little, false, kPreviewAreaLength);
    if (!mapped) return std::nullopt;
    TRecInfoAreas& a = mapped->Areas;
    const std::uint32_t t = a.TransponderArea.Length;
    a.HeaderArea = Area(0, 8);
    a.RecordingArea = Area(8, 8);
    a.FileFlagsArea = Area(16, 12);
    a.ServiceArea = Area(28, 14);
    a.ServiceNameArea = Area(42, 26);
    a.EventArea = Area(68, 292);
    a.ExtEventArea = Area(360, 1036);
    a.BookmarkArea = Area(1396 + t, 716);
    a.TailArea = Area(2112 + t, 8192);
    a.PreviewArea = Area(10304 + t, kPreviewAreaLength);
    return mapped;
}

std::optional<MappedHeader> MapReceiverHeader(std::span<std::uint8_t> buffer, TRecInfoKinds kinds) {
    std::optional<MappedHeader> mapped;
    // Lumo is tried first. A Lumo success swaps the buffer in place and stops the later layouts
    // from being tried.
    if (kinds.Contains(rkLumoA) || kinds.Contains(rkLumoB)) mapped = MapLumoHeader(buffer);
    if (!mapped && kinds.Contains(rkTavi)) mapped = MapTaviHeader(buffer);
    if (!mapped && kinds.Contains(rkQuenWend)) mapped = MapQuenWendHeader(buffer);
    return mapped;
}

void SwapAreas(std::span<std::uint8_t> buffer, TRecInfoAreas& a) {
    const auto swap16 = [&](const AreaRef& area, std::uint32_t at) { Swap16(buffer, area.Offset + at); };
    const auto swap32 = [&](const AreaRef& area, std::uint32_t at) { Swap32(buffer, area.Offset + at); };

    // The bookmark count follows the version as it reads before this pass.
    const Endian currentOrder = a.Swapped ? Endian::Little : Endian::Big;
    // The version field is itself swapped below, so the order it is read in depends on the current
    // Swapped state. Version B gives 48 bookmarks, or 192 bytes; any other version gives 64, or
    // 256 bytes, the sizes MapLumoHeader chose.
    const std::uint16_t version = ByteReader(buffer, currentOrder).U16At(a.HeaderArea.Offset + 4);
    const std::uint32_t bookmarks = version == kLumoVersionB ? 48 : 64;

    swap16(a.HeaderArea, 4);
    for (std::uint32_t at : {0u, 2u, 4u}) swap16(a.RecordingArea, at);
    for (std::uint32_t at : {2u, 4u, 6u, 8u, 10u, 12u}) swap16(a.ServiceArea, at);
    switch (a.TransponderKind) {
        case tkSat:
            swap32(a.TransponderArea, 0);
            swap32(a.TransponderArea, 4);
            for (std::uint32_t at : {8u, 10u, 12u, 14u}) swap16(a.TransponderArea, at);
            break;
        case tkCable:
            swap32(a.TransponderArea, 0);
            for (std::uint32_t at : {4u, 6u, 8u}) swap16(a.TransponderArea, at);
            break;
        case tkTer:
        case tkTerExt:
            swap16(a.TransponderArea, 0);
            swap32(a.TransponderArea, 4);
            swap16(a.TransponderArea, 8);
            swap16(a.TransponderArea, 12);
            break;
        case tkNone: break;
    }
    swap16(a.EventArea, 2);
    for (std::uint32_t at : {4u, 8u, 12u}) swap32(a.EventArea, at);
    swap16(a.ExtEventArea, 0);
    swap16(a.ExtEventArea, 2);
    swap32(a.ExtEventArea, 4);
    // The count is also bounded by the area length, so a shorter bookmark area is not swapped past
    // its end.
    for (std::uint32_t i = 0; i < bookmarks && 4 * i < a.BookmarkArea.Length; ++i) swap32(a.BookmarkArea, 4 * i);
    swap32(a.TailArea, 0);
    // Toggling rather than setting keeps the flag true to the buffer after any number of passes.
    a.Swapped = !a.Swapped;
}

}  // namespace vudodu::recinfo
