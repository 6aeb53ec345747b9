#pragma once
// The binary cache beside a KS X 1001 or GB 2312 mapping file (same name,
// extension ".bin"), which spares reading the text at every start:
//
//   offset  size    field
//   0       47 804  the 23 902 map entries, 16-bit little-endian, in index order
//   47 804  4       "VDMC"
//   47 808  8       size of the mapping file when the cache was written (little-endian)
//   47 816  8       its last-write time then (file time, little-endian)
//   47 824  4       CRC-32 (the common polynomial 0x04C11DB7, reflected) of the map entries
//
// The map comes first, as a cache of the map alone holds it. The check
// after it ties the cache to the mapping file as it is now: a table edited
// since, a file of another program that happens to have the name, or a
// damaged cache is not used; the text is read and the cache written anew.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dvb/mapping_files.h"
#include "platform/files.h"

namespace vudodu::dvb {

inline constexpr std::size_t kMappingCacheCheckSize = 24;
inline constexpr std::size_t kMappingCacheSize = kDbcsCacheFileSize + kMappingCacheCheckSize;  // 47 828 bytes

// What ties a cache to its mapping file.
struct MappingFileStamp {
    std::uint64_t Size = 0;
    platform::FileTime LastWrite = 0;
    bool operator==(const MappingFileStamp&) const = default;
};

// The stamp of the mapping file as it is now; nothing when it does not exist.
std::optional<MappingFileStamp> StampOfMappingFile(const std::string& fileName);

// The cache of map for a mapping file with that stamp.
std::vector<std::uint8_t> MappingCacheBytes(std::span<const char16_t> map, const MappingFileStamp& stamp);

// Fills map (kDbcsMapSize entries) from the bytes of a cache when they are a
// whole cache of a mapping file with that stamp whose checksum holds; false
// (map untouched) otherwise.
bool ReadMappingCache(std::span<const std::uint8_t> bytes, const MappingFileStamp& stamp, std::span<char16_t> map);

// Fills map from the cache file beside the mapping file when that cache is
// valid for it (and not older than it); false otherwise.
bool LoadMappingCache(const std::string& cacheName, const MappingFileStamp& stamp, std::span<char16_t> map);

// Writes the cache file unless a file of that name is there that is no cache
// (of its size): another program's file is not replaced. A cache that cannot
// be written costs only speed.
void StoreMappingCache(const std::string& cacheName, std::span<const char16_t> map, const MappingFileStamp& stamp);

}  // namespace vudodu::dvb
