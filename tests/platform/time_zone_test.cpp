/*
 * Checks how the POSIX zone rule is found. TzifFooter reads the rule text that a TZif file of
 * version 2 or later carries after its second, 64-bit data block. ZoneRuleText takes the rule from
 * the TZ variable, either as the rule itself or from the zone file TZ names, looked up in TZDIR.
 * ZoneFile builds the smallest such file by hand, so a test can damage one field of it.
 */
#include "platform/time_zone.h"

#include <gtest/gtest.h>

#include "base/bytes.h"
#include "support/temp_dir.h"
#include "times/scoped_env.h"

namespace vudodu::platform {
namespace {

using testing::ScopedEnv;
using testing::TempDir;
using Bytes = std::vector<std::uint8_t>;

// A zone file with one transition and one local time type, in the given
// format version, ending with the footer text.
Bytes ZoneFile(char version, std::string_view footer) {
    // One 44-byte header, then one 4-byte transition time, its 1-byte type index, one 6-byte local
    // time type and 4 bytes of abbreviation, matching the counts the header writes.
    Bytes file(44 + 4 + 1 + 6 + 4, 0);
    const auto header = [&](std::size_t at) {
        ByteWriter w{std::span(file).subspan(at), Endian::Big};
        for (char c : std::string_view("TZif")) w.U8(static_cast<std::uint8_t>(c));
        w.U8(static_cast<std::uint8_t>(version));
        w.Skip(15);
        for (std::uint32_t count : {0u, 0u, 0u, 1u, 1u, 4u}) w.U32(count);
    };
    header(0);
    if (version == '\0') return file;
    const std::size_t second = file.size();
    // The second block repeats the first with 8-byte transition times; the footer follows between
    // two line feeds.
    file.resize(second + 44 + 8 + 1 + 6 + 4, 0);
    header(second);
    file.push_back('\n');
    file.insert(file.end(), footer.begin(), footer.end());
    file.push_back('\n');
    return file;
}

TEST(TzifFooter, ReadsTheRuleBehindTheSecondDataBlock) {
    EXPECT_EQ(TzifFooter(ZoneFile('2', "CET-1CEST,M3.5.0,M10.5.0/3")), "CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(TzifFooter(ZoneFile('4', "<+03>-3")), "<+03>-3");
    EXPECT_FALSE(TzifFooter(ZoneFile('\0', "")));  // version 1 has no footer
    EXPECT_FALSE(TzifFooter(ZoneFile('2', "")));

    Bytes cut = ZoneFile('2', "UTC0");
    cut.pop_back();  // no closing line feed
    EXPECT_FALSE(TzifFooter(cut));
    Bytes noMagic = ZoneFile('2', "UTC0");
    noMagic[0] = 'X';
    EXPECT_FALSE(TzifFooter(noMagic));
    Bytes hugeCount = ZoneFile('2', "UTC0");
    // Offset 32 is 4 magic bytes, the version, 15 reserved bytes and three counts in; a count this
    // large runs far past the file's end.
    ByteWriter(std::span(hugeCount).subspan(32), Endian::Big).U32(0xFFFFFFFF);  // transition count
    EXPECT_FALSE(TzifFooter(hugeCount));
    EXPECT_FALSE(TzifFooter({}));
}

TEST(ZoneRuleText, ComesFromTheVariableOrTheZoneFileItNames) {
#ifdef _WIN32
    GTEST_SKIP() << "zone files and TZ names are Linux's; Windows reads its own zone information";
#endif
    const TempDir folder;
    folder.Write("Zone", ZoneFile('2', "EET-2EEST,M3.5.0/3,M10.5.0/4"));
    // Zone names that are no full path are looked up in this folder, as the cases "Zone" and
    // ":Zone" show.
    const ScopedEnv tzdir("TZDIR", folder.Path());
    struct Case {
        std::string Tz;
        std::optional<std::string> Expected;
    };
    const Case cases[] = {
        {"CET-1CEST,M3.5.0,M10.5.0/3", "CET-1CEST,M3.5.0,M10.5.0/3"},
        {"Zone", "EET-2EEST,M3.5.0/3,M10.5.0/4"},
        {":Zone", "EET-2EEST,M3.5.0/3,M10.5.0/4"},
        {":" + folder.File("Zone"), "EET-2EEST,M3.5.0/3,M10.5.0/4"},
        {":Missing", std::nullopt},
        {"Missing", "Missing"},  // not a file: the variable itself is the rule to try
        {"", "UTC0"},
    };
    for (const Case& c : cases) {
        const ScopedEnv tz("TZ", c.Tz);
        EXPECT_EQ(ZoneRuleText(), c.Expected) << c.Tz;
    }
}

}  // namespace
}  // namespace vudodu::platform
