#include "dvb/mapping_cache.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "dvb/mapping_files.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace vudodu::dvb {
namespace {

using vudodu::testing::ReadFile;
using vudodu::testing::TempDir;

constexpr MappingFileStamp kStamp{1234, 132'000'000'000'000'000};

std::vector<char16_t> SampleMap() {
    std::vector<char16_t> map(kDbcsMapSize);
    map[0x3021 - kDbcsFirstCode] = 0xAC00;
    map[0] = 0x3000;
    return map;
}

TEST(ReadMappingCache, TakesOnlyAWholeCacheOfTheSameFile) {
    const std::vector<std::uint8_t> good = MappingCacheBytes(SampleMap(), kStamp);
    ASSERT_EQ(good.size(), kMappingCacheSize);
    std::vector<char16_t> map(kDbcsMapSize);
    ASSERT_TRUE(ReadMappingCache(good, kStamp, map));
    EXPECT_EQ(map, SampleMap());

    struct Case {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
        MappingFileStamp Stamp = kStamp;
    };
    std::vector<Case> cases;
    cases.push_back({"the table grew since", good, {kStamp.Size + 1, kStamp.LastWrite}});
    cases.push_back({"the table was written since", good, {kStamp.Size, kStamp.LastWrite + 1}});
    cases.push_back({"a map without its check", std::vector<std::uint8_t>(good.begin(), good.begin() + kDbcsCacheFileSize)});
    cases.push_back({"one byte short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)});
    cases.push_back({"empty", {}});
    std::vector<std::uint8_t> damaged = good;
    damaged[2 * 0x0F00 + 1] ^= 0x01;
    cases.push_back({"a damaged map", damaged});
    std::vector<std::uint8_t> foreign = good;
    foreign[kDbcsCacheFileSize] = 'X';
    cases.push_back({"another magic", foreign});
    std::vector<std::uint8_t> random(kMappingCacheSize);
    std::generate(random.begin(), random.end(), [n = 7u]() mutable { return static_cast<std::uint8_t>(n = n * 1103515245 + 12345); });
    cases.push_back({"random bytes", random});

    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.Name);
        std::vector<char16_t> untouched(kDbcsMapSize, u'?');
        EXPECT_FALSE(ReadMappingCache(bad.Bytes, bad.Stamp, untouched));
        EXPECT_TRUE(std::all_of(untouched.begin(), untouched.end(), [](char16_t c) { return c == u'?'; }));
    }
}

class MappingCacheFileTest : public ::testing::Test {
protected:
    // Loads the table afresh, as a new start of the program does.
    TExtDBCSCodeTable Load() {
        TExtDBCSCodeTable table;
        LoadDBCSMap(table, file, {});
        return table;
    }
    // Moves the table's last-write time on, as saving it in an editor does.
    void Touch(std::uint64_t seconds) {
        std::error_code error;
        const platform::FileTime now = StampOfMappingFile(file)->LastWrite;
        ASSERT_TRUE(platform::SetFileTimes(file, {std::nullopt, std::nullopt, now + seconds * 10'000'000}, error));
    }

    TempDir dir;
    std::string file = dir.Write("GB2312.TXT", std::string("0x3021\t0x554A\n"));
    std::string cache = dir.File("GB2312.bin");
};

// The cache stands for the table only while the table is unchanged.
TEST_F(MappingCacheFileTest, AnEditedTableIsReadAgainAndItsCacheRenewed) {
    ASSERT_EQ(Load().Map[0x3021 - kDbcsFirstCode], 0x554A);
    ASSERT_EQ(ReadFile(cache).size(), kMappingCacheSize);

    dir.Write("GB2312.TXT", std::string("0x3021\t0x4E2D\n"));  // the same size: only its time tells
    Touch(60);
    ASSERT_EQ(Load().Map[0x3021 - kDbcsFirstCode], 0x4E2D);
    std::vector<char16_t> fromCache(kDbcsMapSize);
    EXPECT_TRUE(ReadMappingCache(ReadFile(cache), *StampOfMappingFile(file), fromCache));
    EXPECT_EQ(fromCache[0x3021 - kDbcsFirstCode], 0x4E2D);
}

// A file of the cache's name that is no cache of this table is not used;
// one of a cache's size is replaced, any other is another program's file
// and stays as it is.
TEST_F(MappingCacheFileTest, AForeignOrDamagedCacheIsNotUsed) {
    std::vector<std::uint8_t> zeros(kDbcsCacheFileSize);                     // an empty map in the old form
    std::vector<std::uint8_t> random(kDbcsCacheFileSize);
    std::generate(random.begin(), random.end(), [n = 3u]() mutable { return static_cast<std::uint8_t>(n = n * 69069 + 1); });
    std::vector<char16_t> otherMap(kDbcsMapSize, u'x');
    const std::vector<std::uint8_t> otherTable = MappingCacheBytes(otherMap, {99, 1});
    const std::vector<std::uint8_t> foreign{'P', 'K', 3, 4, 0, 0};

    const std::pair<const char*, std::vector<std::uint8_t>> replaced[] = {
        {"old form, empty", zeros}, {"old form, random", random}, {"another table's cache", otherTable}};
    for (const auto& [name, bytes] : replaced) {
        SCOPED_TRACE(name);
        dir.Write("GB2312.bin", bytes);
        const TExtDBCSCodeTable table = Load();
        ASSERT_TRUE(table.Loaded);
        EXPECT_EQ(table.Map[0x3021 - kDbcsFirstCode], 0x554A);
        EXPECT_EQ(std::count(table.Map.begin(), table.Map.end(), u'x'), 0);
        EXPECT_EQ(ReadFile(cache).size(), kMappingCacheSize);
    }

    dir.Write("GB2312.bin", foreign);
    EXPECT_EQ(Load().Map[0x3021 - kDbcsFirstCode], 0x554A);
    EXPECT_EQ(ReadFile(cache), foreign);
}

// A cache older than its table is not trusted, whatever it says.
TEST_F(MappingCacheFileTest, ACacheOlderThanItsTableIsNotUsed) {
    std::vector<char16_t> marked(kDbcsMapSize, u'x');
    Touch(3600);  // the table is an hour ahead of anything written now
    dir.Write("GB2312.bin", MappingCacheBytes(marked, *StampOfMappingFile(file)));
    EXPECT_EQ(Load().Map[0x3021 - kDbcsFirstCode], 0x554A);
}

}  // namespace
}  // namespace vudodu::dvb
