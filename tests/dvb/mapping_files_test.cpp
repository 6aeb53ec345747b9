/*
 * Tests reading mapping text files of the form "code, tab, Unicode value": single code fields,
 * whole texts checked against a code range, and the DBCS and Big5 loaders with their cache files
 * and failure flags. Further tests run TextContext decoding with the user's files, where a load
 * error or a missing table is reported to a sink once per table. Messages from a load reach the
 * shared messages vector through the sink that Collect() returns. Collect() empties that vector
 * first, so each check of messages must follow the Collect() call made for that load.
 */
#include "dvb/mapping_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/utf.h"
#include "dvb/dvb_text.h"
#include "dvb/mapping_cache.h"
#include "dvb/table_text.h"
#include "dvb/text_context.h"
#include "dvb_test_support.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace vudodu::dvb {
namespace {

using testing::Decode;
using testing::MappingFileText;
using testing::MappingTable;
using vudodu::testing::ReadFile;
using vudodu::testing::TempDir;

// Filled only through sinks made by Collect(); a test reads it right after the load it passed that
// sink to.
std::vector<Message> messages;

// Clearing here, before the sink is handed out, is what keeps one load's messages out of the next
// load's count, such as the size checks of 1 in FailuresKeepTheLoadingFlag.
MessageSink Collect() {
    messages.clear();
    return [](const Message& message) { messages.push_back(message); };
}

// A field is always six characters. A "0x", "0X" or "$" prefix reads the rest as hex, and a field
// without one is read as decimal: "008481" gives 8481, not 0x8481. A short field, a bad digit or a
// leading byte order mark gives 0 and leaves the position where it was.
TEST(ReadCodeField, TakesSixCharactersAsANumber) {
    struct Case {
        std::u16string Text;
        std::uint32_t Value;
        // Six after a good field; still 0 after a rejected one.
        std::size_t Position;  // after reading from 0
    };
    const Case cases[] = {
        {u"0x2121\t0x3000", 0x2121, 6}, {u"0XAC00", 0xAC00, 6}, {u"$0AC00", 0xAC00, 6}, {u"008481", 8481, 6},
        {u"0x21G1", 0, 0},              {u"0x21", 0, 0},        {u"0x212", 0, 0},       {u"0x    ", 0, 0},
        {u"\uFEFF0x2121", 0, 0},
    };
    for (const Case& c : cases) {
        std::size_t position = 0;
        EXPECT_EQ(ReadCodeField(c.Text, position), c.Value);
        EXPECT_EQ(position, c.Position);
    }
    // A start beyond the end of the six-character text fails with 0 rather than reading outside
    // it.
    std::size_t past = 20;
    EXPECT_EQ(ReadCodeField(u"0x2121", past), 0u);
}

// Line ends may be CRLF, a lone CR or LF. Fields may be split by a tab or by spaces, trailing
// spaces and a "#" comment are allowed, and blank lines are skipped. An entry lands at code minus
// kDbcsFirstCode, so 0x3021 goes to 0x0F00 and 0x2121 to 0, as the indices below show.
TEST(ParseMappingText, LinesOfThePublishedForm) {
    std::vector<char16_t> map(kDbcsMapSize);
    const std::u16string text =
        u"# comment\r\n\r\n0x3021\t0xAC00\t# HANGUL SYLLABLE GA\n0x2121 0x3000\n0x3022  0xAC01  \n"
        u"0x3021\t0xAC02#later lines win\r0x2122\t999999";
    EXPECT_EQ(ParseMappingText(text, kDbcsFirstCode, kDbcsLastCode, map), TableParse::Complete);
    // 0x3021 is mapped twice; the later 0xAC02 replaces the earlier 0xAC00.
    EXPECT_EQ(map[0x0F00], 0xAC02);
    EXPECT_EQ(map[0], 0x3000);
    EXPECT_EQ(map[0x3022 - kDbcsFirstCode], 0xAC01);
    // 999999 is 0xF423F, so only 0x423F is kept.
    EXPECT_EQ(map[1], 0x423F);  // the low 16 bits of 999999
}

// A first field that is no number or lies outside the range, such as 0x2020 below it or 0x7E7F
// above it, gives UnknownCode. A line starting with a space fails the same way, because the code
// is read from the line's first character. Text after the second field, a missing separator or a
// bad second field gives Malformed.
TEST(ParseMappingText, MalformedLinesAndCodesOutOfRange) {
    struct Case {
        std::u16string Text;
        TableParse Result;
    };
    const Case cases[] = {
        {u"0x2020\t0x3000\n", TableParse::UnknownCode},
        {u"0x3021\t0xAC00\n0x7E7F\t0x3000\n", TableParse::UnknownCode},
        {u"zzzzzz\t0x3000\n", TableParse::UnknownCode},
        {u"0x3021\t0xAC00 text\n", TableParse::Malformed},
        {u"0x30210xAC00\n", TableParse::Malformed},
        {u"0x3021\tAC00xx\n", TableParse::Malformed},
        {u" 0x3021\t0xAC00\n", TableParse::UnknownCode},
    };
    for (const Case& c : cases) {
        std::vector<char16_t> map(kDbcsMapSize);
        EXPECT_EQ(ParseMappingText(c.Text, kDbcsFirstCode, kDbcsLastCode, map), c.Result);
    }
    // With the Big5 bounds, the first and last codes fill the first and last slots, and a code
    // valid for the DBCS range is unknown here.
    std::vector<char16_t> big5(kBig5MapSize);
    EXPECT_EQ(ParseMappingText(u"0xA140\t0x3000\n0xF9FE\t0x2593", kBig5FirstCode, kBig5LastCode, big5),
              TableParse::Complete);
    EXPECT_EQ(big5[0], 0x3000);
    EXPECT_EQ(big5[kBig5MapSize - 1], 0x2593);
    EXPECT_EQ(ParseMappingText(u"0x2121\t0x3000", kBig5FirstCode, kBig5LastCode, big5), TableParse::UnknownCode);
}

// A successful load sets Loaded, clears Loading and reports nothing. The cache stores each entry
// little-endian with the map first, so 0xAC00 for 0x3021 sits at bytes 2*0x0F00 as 00 then AC.
TEST(LoadDBCSMap, ReadsIconvsTableAndCachesIt) {
    VUDODU_SKIP_WITHOUT_ICONV();
    TempDir dir;
    const std::string file = dir.Write("KSX1001.TXT", MappingFileText(MappingTable::Ksx1001));
    TExtDBCSCodeTable table;
    LoadDBCSMap(table, file, Collect());
    ASSERT_TRUE(table.Loaded);
    EXPECT_FALSE(table.Loading);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(table.Map[0x3021 - kDbcsFirstCode], 0xAC00);
    EXPECT_EQ(table.Map[0x2121 - kDbcsFirstCode], 0x3000);

    // The cache holds the map first, as a cache of the map alone does.
    const std::string cache = dir.File("KSX1001.bin");
    ASSERT_EQ(ReadFile(cache).size(), kMappingCacheSize);
    EXPECT_EQ(ReadFile(cache)[2 * 0x0F00], 0x00);
    EXPECT_EQ(ReadFile(cache)[2 * 0x0F00 + 1], 0xAC);

    // The next load of the unchanged text reads the cache.
    std::vector<char16_t> marked = table.Map;
    marked[0] = u'X';
    // A cache stamped with the text file's current stamp but holding a changed first entry shows
    // the second load reads the cache instead of the text.
    dir.Write("KSX1001.bin", MappingCacheBytes(marked, *StampOfMappingFile(file)));
    TExtDBCSCodeTable again;
    LoadDBCSMap(again, file, {});
    ASSERT_TRUE(again.Loaded);
    EXPECT_EQ(again.Map, marked);
}

// The same table as 8-bit text and as UTF-16LE, with or without a byte order mark, must give
// identical maps.
TEST(LoadDBCSMap, AcceptsUtf16WithAndWithoutByteOrderMark) {
    VUDODU_SKIP_WITHOUT_ICONV();
    TempDir dir;
    const std::string text = MappingFileText(MappingTable::Gb2312);
    TExtDBCSCodeTable plain, withoutMark, withMark;
    LoadDBCSMap(plain, dir.Write("a.txt", text), {});
    LoadDBCSMap(withoutMark, dir.Write("b.txt", testing::Utf16LeFile(text, false)), {});
    LoadDBCSMap(withMark, dir.Write("c.txt", testing::Utf16LeFile(text, true)), {});
    ASSERT_TRUE(plain.Loaded && withoutMark.Loaded && withMark.Loaded);
    EXPECT_EQ(plain.Map[0x3021 - kDbcsFirstCode], 0x554A);
    EXPECT_EQ(withoutMark.Map, plain.Map);
    EXPECT_EQ(withMark.Map, plain.Map);
}

// A missing file fails silently, with no message. A code out of range reports an Error naming the
// file and line. A malformed line reports a Warning. Each keeps Loading set, writes no cache, and
// keeps the entries parsed before the bad line.
TEST(LoadDBCSMap, FailuresKeepTheLoadingFlag) {
    TempDir dir;
    TExtDBCSCodeTable missing;
    LoadDBCSMap(missing, dir.File("fehlt.txt"), Collect());
    EXPECT_TRUE(missing.Loading);
    EXPECT_FALSE(missing.Loaded);
    EXPECT_TRUE(messages.empty());

    TExtDBCSCodeTable outOfRange;
    LoadDBCSMap(outOfRange, dir.Write("range.txt", std::string("0x3021\t0xAC00\n0x2020\t0x3000\n")), Collect());
    EXPECT_TRUE(outOfRange.Loading);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text,
              u"Unbekannte Zeichenkodierung in der Unicode-Mapping-Datei!\n" + Utf8ToUtf16(dir.File("range.txt")) +
                  u", Zeile 2");
    EXPECT_EQ(messages[0].Level, MessageLevel::Error);
    EXPECT_EQ(outOfRange.Map[0x0F00], 0xAC00);  // what came before stays
    EXPECT_FALSE(platform::IsRegularFile(dir.File("range.bin")));

    TExtDBCSCodeTable malformed;
    LoadDBCSMap(malformed, dir.Write("bad.txt", std::string("# Hangul\n0x3021\t0xAC00 Hangul\n")), Collect());
    EXPECT_TRUE(malformed.Loading);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Level, MessageLevel::Warning);
    EXPECT_EQ(messages[0].Text,
              u"Ungültige Zeile in der Unicode-Mapping-Datei.\n" + Utf8ToUtf16(dir.File("bad.txt")) + u", Zeile 2");
    EXPECT_FALSE(platform::IsRegularFile(dir.File("bad.bin")));

    // A failed table is not tried again until its flags are cleared.
    const std::string good = dir.Write("gut.txt", std::string("0x3021\t0xAC00\n"));
    // Loading still being set blocks this load even from a good file; only clearing it lets the
    // next call read the file.
    LoadDBCSMap(malformed, good, {});
    EXPECT_FALSE(malformed.Loaded);
    malformed.Loading = false;
    LoadDBCSMap(malformed, good, {});
    EXPECT_TRUE(malformed.Loaded);
}

// A file that maps nothing is no table: loading it fails, says so, and
// leaves no cache behind that a later load would take for one.
TEST(LoadDBCSMap, AFileWithoutAnyMappingFailsAndWritesNoCache) {
    // Whether the text has no lines, only comments, or only mappings to zero, the table maps
    // nothing and counts as empty.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"comments", "# KS X 1001\r\n# nothing yet\r\n"},
        {"zeros", "0x3021\t0x0000\n"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        TempDir dir;
        const std::string file = dir.Write("map.txt", text);
        TExtDBCSCodeTable table;
        LoadDBCSMap(table, file, Collect());
        EXPECT_FALSE(table.Loaded);
        EXPECT_TRUE(table.Loading);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].Level, MessageLevel::Warning);
        EXPECT_EQ(messages[0].Text, std::u16string(kMappingEmptyError) + u"\n" + Utf8ToUtf16(file));
        EXPECT_FALSE(platform::IsRegularFile(dir.File("map.bin")));
        // The Big5 loader rejects the same empty file.
        TExtUCS2Subset big5;
        LoadBig5Map(big5, file, {});
        EXPECT_FALSE(big5.Loaded);
    }
}

// Big5 maps are read from UTF-16LE text too, but no .bin is written beside them.
TEST(LoadBig5Map, ReadsIconvsTableWithoutCache) {
    VUDODU_SKIP_WITHOUT_ICONV();
    TempDir dir;
    const std::string file = dir.Write("BIG5.TXT", testing::Utf16LeFile(MappingFileText(MappingTable::Big5), false));
    TExtUCS2Subset table;
    LoadBig5Map(table, file, {});
    ASSERT_TRUE(table.Loaded);
    EXPECT_EQ(table.Map[0], 0x3000);
    EXPECT_EQ(table.Map[0xA440 - kBig5FirstCode], 0x4E00);
    EXPECT_FALSE(platform::IsRegularFile(dir.File("BIG5.bin")));
}

// Only the part after the last dot of the file name is replaced. A dot in a folder name does not
// count, a name without one gets ".bin" added, and backslash paths work the same way.
TEST(CacheFileName, ReplacesTheExtension) {
    VUDODU_SKIP_WITHOUT_ICONV();
    EXPECT_EQ(CacheFileName("/maps/KSX1001.TXT"), "/maps/KSX1001.bin");
    EXPECT_EQ(CacheFileName("/maps.d/KSX1001"), "/maps.d/KSX1001.bin");
    EXPECT_EQ(CacheFileName("a.b.txt"), "a.b.bin");
    EXPECT_EQ(CacheFileName("C:\\Karten\\gb.txt"), "C:\\Karten\\gb.bin");
}

// Every double-byte code of a table decodes as iconv decodes it.
void ExpectEveryCodeDecodes(MappingTable table, std::uint8_t selector, TextContext& context) {
    // Counts the codes iconv maps, out of 94 by 94 lead and trail bytes. The bound of 7000 shows
    // the tables really filled the map rather than the loop passing on empty results.
    int checked = 0;
    for (unsigned lead = 0xA1; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
            const char16_t expected =
                testing::IconvCharacter(table, static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail));
            const std::vector<std::uint8_t> bytes = {selector, static_cast<std::uint8_t>(lead),
                                                     static_cast<std::uint8_t>(trail)};
            // The selector byte comes first and picks the table; a pair iconv maps to 0 must
            // decode to nothing.
            const std::u16string text = DecodeTextToString(bytes, {0, nullptr, &context});
            EXPECT_EQ(text, expected ? std::u16string(1, expected) : u"") << std::hex << lead << trail;
            checked += expected != 0;
        }
    }
    EXPECT_GT(checked, 7000);
}

// Selector 0x12 decodes with KS X 1001 and 0x13 with GB 2312. After 0x14 the bytes are read as
// 16-bit big-endian units and kept only when the Big5 table contains them.
TEST(TextContext, DecodesDoubleByteTextWithTheUsersFiles) {
    VUDODU_SKIP_WITHOUT_ICONV();
    TempDir dir;
    TextTableFiles files;
    files.Ksx1001 = dir.Write("KSX1001.TXT", MappingFileText(MappingTable::Ksx1001));
    files.Gb2312 = dir.Write("GB2312.TXT", MappingFileText(MappingTable::Gb2312));
    files.Big5 = dir.Write("BIG5.TXT", MappingFileText(MappingTable::Big5));
    TextContext context(files);
    EXPECT_EQ(Decode("12 B0 A1 B0 A2 41", 0, nullptr, &context), u"가각A");
    EXPECT_EQ(Decode("13 B0 A1 D6 D0", 0, nullptr, &context), u"啊中");
    EXPECT_EQ(Decode("14 00 41 4E 00 4E 2D AC 00", 0, nullptr, &context), u"A一中");  // Hangul is no Big5
    ExpectEveryCodeDecodes(MappingTable::Ksx1001, 0x12, context);
    ExpectEveryCodeDecodes(MappingTable::Gb2312, 0x13, context);
}

// While the map file is missing, ASCII still decodes and the double-byte pair is dropped. Creating
// the file later does not help, but a new file name through SetFiles loads again.
TEST(TextContext, AMissingMapLeavesAsciiAndANewFileNameLoadsAgain) {
    VUDODU_SKIP_WITHOUT_ICONV();
    TempDir dir;
    TextContext context({.Ksx1001 = dir.File("KSX1001.TXT")});
    EXPECT_EQ(Decode("12 41 B0 A1", 0, nullptr, &context), u"A");
    dir.Write("KSX1001.TXT", MappingFileText(MappingTable::Ksx1001));
    EXPECT_EQ(Decode("12 41 B0 A1", 0, nullptr, &context), u"A");  // not retried
    context.SetFiles({.Ksx1001 = dir.Write("other.txt", MappingFileText(MappingTable::Ksx1001))});
    EXPECT_EQ(Decode("12 41 B0 A1", 0, nullptr, &context), u"A가");
}

// The error reaches the sink with file and line. The second Decode adds no message, since the
// failed map is not loaded again.
TEST(TextContext, LoadErrorsReachTheSink) {
    TempDir dir;
    std::vector<Message> seen;
    TextContext context({.Gb2312 = dir.Write("gb.txt", std::string("0x2020\t0x3000\n"))},
                        [&](const Message& m) { seen.push_back(m); });
    EXPECT_EQ(Decode("13 41 B0 A1", 0, nullptr, &context), u"A");
    EXPECT_EQ(Decode("13 41", 0, nullptr, &context), u"A");
    ASSERT_EQ(seen.size(), 1u);  // reported once: the failed map is not retried
    EXPECT_EQ(seen[0].Text, std::u16string(kMappingFileError) + u"\n" + Utf8ToUtf16(dir.File("gb.txt")) + u", Zeile 1");
}

// A text in a table whose file is not there decodes to what it can (ASCII,
// or nothing); the user is told once which file is missing, and every text
// that needed the table can be explained afterwards.
TEST(TextContext, TablesThatAreNotThereAreToldOnceAndNamedForEveryText) {
    // KS X 1001 points to a missing file, GB 2312 and Big5 are unset, and the Freesat folder has
    // no "freesat.t1", which selector 0x1F with 0x01 needs.
    TempDir dir;
    std::vector<Message> seen;
    TextContext context({.Ksx1001 = dir.File("KSX1001.TXT"), .Gb2312 = {}, .Big5 = {}, .FreesatFolder = dir.Path()},
                        [&](const Message& m) { seen.push_back(m); });
    const std::u16string notSet = u"Für GB 2312 ist keine Mapping-Datei eingestellt.";
    const std::u16string missing = u"Die Mapping-Datei für KS X 1001 fehlt: " + Utf8ToUtf16(dir.File("KSX1001.TXT"));
    const std::u16string noFreesat = u"Die BBC-Kodierung 1 fehlt: " + Utf8ToUtf16(dir.File("freesat.t1"));
    EXPECT_EQ(Decode("13 41 B0 A1", 0, nullptr, &context), u"A");
    EXPECT_EQ(Decode("12 42 B0 A1", 0, nullptr, &context), u"B");
    EXPECT_EQ(Decode("1F 01 C0", 0, nullptr, &context), u"");
    // Lists each table needed since the last call, in the order first needed, and empties the
    // list, so a later text lists only what it needed itself.
    EXPECT_EQ(context.TakeUnavailableTables(), (std::vector<std::u16string>{notSet, missing, noFreesat}));
    EXPECT_EQ(Decode("13 41 B0 A1", 0, nullptr, &context), u"A");
    EXPECT_EQ(context.TakeUnavailableTables(), std::vector<std::u16string>{notSet});
    // Selector 0x05 needs no mapping file, so nothing is listed.
    EXPECT_EQ(Decode("05 41", 0, nullptr, &context), u"A");
    EXPECT_TRUE(context.TakeUnavailableTables().empty());

    // The sink heard each table once, though GB 2312 was needed by two texts.
    ASSERT_EQ(seen.size(), 3u);  // once per table
    for (const Message& message : seen) EXPECT_EQ(message.Level, MessageLevel::Warning);
    EXPECT_EQ(seen[0].Text, notSet);
    EXPECT_EQ(seen[1].Text, missing);
    EXPECT_EQ(seen[2].Text, noFreesat);

    // A window that shows them in its status line is spared the messages.
    seen.clear();
    TextContext quiet({}, [&](const Message& m) { seen.push_back(m); });
    // Turning the reports off keeps the sink empty but still records the table for
    // TakeUnavailableTables.
    quiet.SetReportUnavailable(false);
    EXPECT_EQ(Decode("14 00 41 4E 00", 0, nullptr, &quiet), u"A");
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(quiet.TakeUnavailableTables(), std::vector<std::u16string>{u"Für Big5 ist keine Mapping-Datei eingestellt."});
}

TEST(LineNumberAt, EveryFormOfLineEndCountsOnce) {
    const std::u16string_view text = u"a\r\nb\rc\n\nd";
    const std::pair<std::size_t, std::size_t> cases[] = {{0, 1}, {2, 1}, {3, 2}, {5, 3}, {7, 4}, {8, 5}, {99, 5}};
    for (const auto& [position, line] : cases) EXPECT_EQ(LineNumberAt(text, position), line) << position;
}

}  // namespace
}  // namespace vudodu::dvb
