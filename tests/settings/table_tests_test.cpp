/*
 * Tests the checks run on encoding tables. TestMappingFile loads one Unicode mapping file of a
 * given kind, and TestFreesatFolder loads the Freesat Huffman tables from a folder. Each returns a
 * TableTestOutcome holding a message level, a UTF-16 text and whether a retry is offered. The
 * tests compare the exact message texts, check that a loader error adds the file and line, and
 * check that a successful mapping test leaves the loader's cache file beside the mapping file.
 */
#include "settings/table_tests.h"

#include <gtest/gtest.h>

#include "base/utf.h"
#include "dvb/huffman.h"
#include "dvb/mapping_cache.h"
#include "dvb/mapping_files.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace vudodu::settings {
namespace {

using vudodu::testing::SharedTestData;
using vudodu::testing::TempDir;

// Converts the UTF-16 report text to UTF-8 so it can be compared with the literal texts below.
std::string Text(const TableTestOutcome& outcome) { return Utf16ToUtf8(outcome.Report.Text); }

TEST(TestMappingFile, FailureSuccessAndTheLoadersError) {
    TempDir dir;
    // A third field that starts with # is a comment, so this file loads.
    const std::string ksx = dir.Write("KSX1001.TXT", std::string("# KS X 1001\n0x3021\t0xAC00\t# GA\n"));
    // The error for this file names its second line.
    const std::string big5 = dir.Write("BIG5.TXT", std::string("0xA140\t0x3000\n0x2121\t0x3000\n"));
    const std::string empty = dir.Write("GB2312.TXT", std::string());
    const std::string bad = dir.Write("B5.TXT", std::string("0xA140 0x3000 x\n"));
    struct Case {
        MappingFile Kind;
        std::string File;
        MessageLevel Level;
        bool RetryOffered;
        std::string Text;
    };
    // No name or a missing file gives a warning with a retry; success is information without one;
    // an unknown coding is an error without a retry.
    const Case cases[] = {
        {MappingFile::Ksx1001, "", MessageLevel::Warning, true, "Die Mapping-Datei konnte nicht geladen werden."},
        {MappingFile::Gb2312, dir.File("fehlt.txt"), MessageLevel::Warning, true,
         "Die Mapping-Datei konnte nicht geladen werden."},
        {MappingFile::Ksx1001, ksx, MessageLevel::Information, false,
         "Die Mapping-Datei konnte erfolgreich geladen werden."},
        {MappingFile::Big5, big5, MessageLevel::Error, false,
         "Unbekannte Zeichenkodierung in der Unicode-Mapping-Datei!\n" + big5 + ", Zeile 2"},
        // A file that maps nothing, or stops at a bad line, failed: what the
        // loader says about it follows the failure.
        {MappingFile::Gb2312, empty, MessageLevel::Warning, true,
         "Die Mapping-Datei konnte nicht geladen werden.\n\nDie Unicode-Mapping-Datei enthält keine Zuordnung.\n" +
             empty},
        {MappingFile::Big5, bad, MessageLevel::Warning, true,
         "Die Mapping-Datei konnte nicht geladen werden.\n\nUngültige Zeile in der Unicode-Mapping-Datei.\n" + bad +
             ", Zeile 1"},
    };
    for (const Case& c : cases) {
        const TableTestOutcome outcome = TestMappingFile(c.Kind, c.File);
        EXPECT_EQ(outcome.Report.Level, c.Level) << c.File;
        EXPECT_EQ(outcome.RetryOffered, c.RetryOffered) << c.File;
        EXPECT_EQ(Text(outcome), c.Text);
    }
    // The loader's cache comes with a successful test, as with any load, and
    // never with a failed one.
    EXPECT_EQ(platform::FileSize(dir.File("KSX1001.bin")), dvb::kMappingCacheSize);
    EXPECT_FALSE(platform::FileSize(dir.File("GB2312.bin")));
}

TEST(TestFreesatFolder, NamesTheTablesThatFailed) {
    TempDir dir;
    dvb::TextContext context({.FreesatFolder = "/in/use"});
    // The folder is empty, so both table numbers are listed as failed.
    EXPECT_EQ(Text(TestFreesatFolder(context, dir.Path())),
              "Die BBC-Kodierung(en) \"1, 2\" konnten nicht geladen werden.");
    // A minimal table for table 1 alone, so only table 2 is named.
    dir.Write("freesat.t1", std::string("START:1:A:\nA:1:STOP:\n"));
    const TableTestOutcome onlyFirst = TestFreesatFolder(context, dir.Path());
    EXPECT_EQ(Text(onlyFirst), "Die BBC-Kodierung(en) \"2\" konnten nicht geladen werden.");
    EXPECT_TRUE(onlyFirst.RetryOffered);
    EXPECT_EQ(onlyFirst.Report.Level, MessageLevel::Warning);
    // Testing another folder leaves the context's folder in use unchanged.
    EXPECT_EQ(context.Files().FreesatFolder, "/in/use");
}

// The first table uses CRLF line ends and loads; the second fails at its third line, and only that
// error is reported, with no retry.
TEST(TestFreesatFolder, AMalformedTableGivesOneErrorWithFileAndLine) {
    TempDir dir;
    dir.Write("freesat.t1", std::string("START:1:A:\r\nA:1:STOP:\r\n"));
    const std::string second = dir.Write("freesat.t2", std::string("START:1:A:\nA:0:STOP:\nA:1:0x80:\n"));
    dvb::TextContext context;
    const TableTestOutcome outcome = TestFreesatFolder(context, dir.Path());
    EXPECT_EQ(outcome.Report.Level, MessageLevel::Error);
    EXPECT_FALSE(outcome.RetryOffered);
    EXPECT_EQ(Text(outcome), "Unknown text coding in Huffman file!\n" + second + ", Zeile 3");
}

TEST(TestFreesatFolder, ThePublishedTablesLoad) {
    const std::string shared = SharedTestData();
    // Skipped rather than failed when the shared test data folder is missing.
    if (shared.empty()) GTEST_SKIP() << "../shared/testdata is absent";
    dvb::TextContext context;
    const TableTestOutcome outcome = TestFreesatFolder(context, shared);
    EXPECT_EQ(Text(outcome), "Die BBC-Kodierungen konnten erfolgreich geladen werden.");
}

}  // namespace
}  // namespace vudodu::settings
