// The ".bin" cache beside a KS X 1001 / GB 2312 mapping file over arbitrary
// bytes. A cache is 47 828 bytes, far more than libFuzzer mutates at ease,
// so the first byte of an input chooses how the rest becomes a cache:
//
//   0  the rest as it is (a cache of any size and content);
//   1  a whole, valid cache of a small map with the rest laid over it from
//      the offset its next two bytes give (damaged caches, changed checks).
//
// A cache is taken only when it is whole and its check holds: written anew
// from the map it gave it must be the same bytes, and a cache that is not
// taken leaves the map alone.
#include <algorithm>
#include <cstring>

#include "dvb/mapping_cache.h"
#include "dvb/mapping_files.h"
#include "fuzz_support.h"

namespace {

using namespace vudodu;
using namespace vudodu::dvb;

constexpr MappingFileStamp kStamp{812, 133'500'000'000'000'000};

std::vector<char16_t> SmallMap() {
    std::vector<char16_t> map(kDbcsMapSize);
    map[0] = 0x3000;
    map[0x3021 - kDbcsFirstCode] = 0xAC00;
    map[kDbcsMapSize - 1] = 0x00A4;
    return map;
}

// The stamp a cache names, when it is long enough to name one.
MappingFileStamp StampIn(std::span<const std::uint8_t> bytes) {
    MappingFileStamp stamp;
    if (bytes.size() < kMappingCacheSize) return stamp;
    std::memcpy(&stamp.Size, bytes.data() + kDbcsCacheFileSize + 4, 8);
    std::memcpy(&stamp.LastWrite, bytes.data() + kDbcsCacheFileSize + 12, 8);
    return stamp;
}

void Take(std::span<const std::uint8_t> bytes, const MappingFileStamp& stamp) {
    std::vector<char16_t> map(kDbcsMapSize, u'?');
    if (ReadMappingCache(bytes, stamp, map)) {
        const std::vector<std::uint8_t> again = MappingCacheBytes(map, stamp);
        vudodu::fuzz::Check(std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()),
                            "a cache taken is not the cache of the map it gave");
    } else {
        vudodu::fuzz::Check(std::all_of(map.begin(), map.end(), [](char16_t c) { return c == u'?'; }),
                            "a cache not taken changed the map");
    }
}

vudodu::fuzz::Seeds MakeSeeds() {
    const std::vector<std::uint8_t> valid = MappingCacheBytes(SmallMap(), kStamp);
    vudodu::fuzz::Seeds seeds;
    std::vector<std::uint8_t> whole{0};
    whole.insert(whole.end(), valid.begin(), valid.end());
    seeds.push_back(whole);
    std::vector<std::uint8_t> oldForm{0};
    oldForm.insert(oldForm.end(), kDbcsCacheFileSize, 0);
    seeds.push_back(oldForm);
    seeds.push_back({1, 0xBC, 0xBA, 'V', 'D', 'M', 'X'});  // over the magic (offset 47 804)
    seeds.push_back({1, 0x00, 0x00, 0x01});                 // the first map entry
    seeds.push_back({1, 0xCC, 0xBA, 0x00, 0x00, 0x00, 0x00});  // over the checksum (offset 47 820)
    return seeds;
}

}  // namespace

VUDODU_FUZZ_SEEDS(MakeSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        Take(rest, kStamp);
        Take(rest, StampIn(rest));
        return 0;
    }
    if (rest.size() < 2) return 0;
    std::vector<std::uint8_t> cache = MappingCacheBytes(SmallMap(), kStamp);
    const std::size_t offset = (rest[0] | std::size_t{rest[1]} << 8) % cache.size();
    const std::span<const std::uint8_t> patch = rest.subspan(2);
    std::copy_n(patch.begin(), std::min(patch.size(), cache.size() - offset), cache.begin() + static_cast<std::ptrdiff_t>(offset));
    Take(cache, kStamp);
    Take(cache, StampIn(cache));
    return 0;
}
