/*
 * Builds, checks, reads and writes the binary cache of a KS X 1001 or GB 2312 map. A load gets the
 * mapping file's stamp from StampOfMappingFile and passes it to LoadMappingCache. LoadMappingCache
 * rejects a cache older than the mapping file and leaves the byte checks to ReadMappingCache. When
 * the text has been parsed instead, StoreMappingCache writes MappingCacheBytes under that same
 * stamp, guarded by MayReplace. Writer and reader must agree on the little-endian layout.
 */
#include "dvb/mapping_cache.h"

#include <array>

#include "base/bytes.h"

namespace vudodu::dvb {
namespace {

constexpr std::array<std::uint8_t, 4> kMagic = {'V', 'D', 'M', 'C'};

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is XORed in without a branch. With the initial and final inversion, this is
        // the common CRC-32.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A file of one of the sizes a cache has (with or without the check) may be
// replaced; any other file of the name belongs to someone else.
bool MayReplace(const std::string& cacheName) {
    const std::optional<std::uint64_t> size = platform::FileSize(cacheName);
    // When FileSize fails, the name is treated as free unless a directory holds it. An existing
    // file is replaced only when its size is that of a map-only cache (47 804 bytes) or a full
    // cache (47 828 bytes).
    if (!size) return !platform::IsDirectory(cacheName);  // nothing there yet
    return platform::IsRegularFile(cacheName) && (*size == kDbcsCacheFileSize || *size == kMappingCacheSize);
}

}  // namespace

std::optional<MappingFileStamp> StampOfMappingFile(const std::string& fileName) {
    if (!platform::IsRegularFile(fileName)) return std::nullopt;
    std::error_code error;
    const std::optional<std::uint64_t> size = platform::FileSize(fileName);
    const auto times = platform::GetFileTimes(fileName, error);
    if (!size || !times || !times->Write) return std::nullopt;
    return MappingFileStamp{*size, *times->Write};
}

std::vector<std::uint8_t> MappingCacheBytes(std::span<const char16_t> map, const MappingFileStamp& stamp) {
    std::vector<std::uint8_t> bytes(2 * map.size() + kMappingCacheCheckSize);
    ByteWriter writer(bytes, Endian::Little);
    for (const char16_t entry : map) writer.U16(entry);
    writer.Bytes(kMagic);
    // Each 64-bit value is written as its low half, then its high half. This yields the 8-byte
    // little-endian form that ReadMappingCache reads back with U64.
    writer.U32(static_cast<std::uint32_t>(stamp.Size));
    writer.U32(static_cast<std::uint32_t>(stamp.Size >> 32));
    writer.U32(static_cast<std::uint32_t>(stamp.LastWrite));
    writer.U32(static_cast<std::uint32_t>(stamp.LastWrite >> 32));
    // The CRC covers only the entry bytes, which are already written at this point; it does not
    // cover the magic or the stamp.
    writer.U32(Crc32(std::span(bytes).first(2 * map.size())));
    return bytes;
}

bool ReadMappingCache(std::span<const std::uint8_t> bytes, const MappingFileStamp& stamp, std::span<char16_t> map) {
    if (bytes.size() != kMappingCacheSize || map.size() != kDbcsMapSize) return false;
    const std::span<const std::uint8_t> entries = bytes.first(kDbcsCacheFileSize);
    ByteReader check(bytes.subspan(kDbcsCacheFileSize), Endian::Little);
    const std::span<const std::uint8_t> magic = check.Bytes(kMagic.size());
    MappingFileStamp stored;
    stored.Size = check.U64();
    stored.LastWrite = check.U64();
    const std::uint32_t crc = check.U32();
    // Every check runs before map is written, so a rejected cache leaves map as it was.
    if (!check.Ok() || !std::equal(magic.begin(), magic.end(), kMagic.begin()) || stored != stamp || crc != Crc32(entries))
        return false;
    ByteReader reader(entries, Endian::Little);
    for (char16_t& entry : map) entry = static_cast<char16_t>(reader.U16());
    return true;
}

bool LoadMappingCache(const std::string& cacheName, const MappingFileStamp& stamp, std::span<char16_t> map) {
    std::error_code error;
    const auto times = platform::GetFileTimes(cacheName, error);
    // A cache whose write time is earlier than the mapping file's is stale. Equal times pass, and
    // the stored stamp must still match exactly.
    if (!platform::IsRegularFile(cacheName) || !times || !times->Write || *times->Write < stamp.LastWrite) return false;
    const auto bytes = platform::ReadWholeFile(cacheName, kMappingCacheSize, error);
    return bytes && ReadMappingCache(*bytes, stamp, map);
}

void StoreMappingCache(const std::string& cacheName, std::span<const char16_t> map, const MappingFileStamp& stamp) {
    if (!MayReplace(cacheName)) return;
    std::error_code error;
    platform::WriteWholeFile(cacheName, MappingCacheBytes(map, stamp), error);
}

}  // namespace vudodu::dvb
