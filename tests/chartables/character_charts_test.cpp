/*
 * Checks the character charts built for DVB text and teletext, their rendering as plain text and
 * wiki tables, and the writing of both chart files into a folder. Chart and EntryOf look up one
 * chart by title and one entry by code, so each case row names a single position. The file tests
 * use a temporary folder and injected write faults, to check how errors are reported and that an
 * existing file survives a failed replace.
 */
#include "chartables/character_charts.h"

#include <gtest/gtest.h>

#include "base/utf.h"
#include "chartables/chart_files.h"
#include "chartables/chart_output.h"
#include "platform/character_names.h"
#include "platform/files.h"
#include "support/temp_dir.h"
#include "support/write_faults.h"

namespace vudodu::chartables {
namespace {

using vudodu::testing::ReadFile;
using vudodu::testing::TempDir;

// An unknown title records a non-fatal failure and returns a static empty chart. The caller can go
// on, and EntryOf then reports no entry.
const CharacterChart& Chart(const std::vector<CharacterChart>& charts, std::string_view title) {
    for (const CharacterChart& chart : charts)
        if (chart.Title == title) return chart;
    static const CharacterChart none;
    ADD_FAILURE() << "no chart " << title;
    return none;
}

ChartEntry EntryOf(const CharacterChart& chart, std::uint8_t code) {
    for (const ChartEntry& entry : chart.Entries)
        if (entry.Code == code) return entry;
    // Code 0 with the marker note stands for "no entry", so a test can assert that a code is
    // absent instead of crashing.
    return {code, 0, "<no entry>"};
}

TEST(CharacterCharts, PositionsOfTheDvbTables) {
    const auto charts = DvbCharts();
    EXPECT_EQ(charts.size(), 15u);  // ISO/IEC 6937 and the fourteen 8859 parts
    struct Case {
        std::string_view Chart;
        std::uint8_t Code;
        char32_t Character;
        std::string Note;
    };
    // A character of 0 with a note marks a position that has no Unicode character: a control code
    // or an unassigned code. A combining mark keeps its code point and gets an explanatory note.
    const Case cases[] = {
        {"DVB-Text: ISO/IEC 6937 (Europäisch)", 0x41, U'A', ""},
        {"DVB-Text: ISO/IEC 6937 (Europäisch)", 0xA4, 0x20AC, ""},  // the euro sign of DVB
        {"DVB-Text: ISO/IEC 6937 (Europäisch)", 0xC8, 0x0308, "diakritisches Zeichen vor dem Grundbuchstaben"},
        {"DVB-Text: ISO/IEC 6937 (Europäisch)", 0x8A, 0, "Steuerzeichen: Zeilenumbruch"},
        {"DVB-Text: ISO/IEC 8859-5 (Kyrillisch)", 0xB0, 0x0410, ""},
        {"DVB-Text: ISO/IEC 8859-3 (Südeuropäisch)", 0xA5, 0, "nicht belegt"},
    };
    for (const Case& c : cases) {
        const ChartEntry entry = EntryOf(Chart(charts, c.Chart), c.Code);
        EXPECT_EQ(entry.Character, c.Character) << c.Chart << " " << int(c.Code);
        EXPECT_EQ(entry.Note, c.Note) << c.Chart << " " << int(c.Code);
    }
    EXPECT_EQ(EntryOf(Chart(charts, "DVB-Text: ISO/IEC 6937 (Europäisch)"), 0x81).Note, "<no entry>");  // unused C1 code
}

TEST(CharacterCharts, PositionsOfTheTeletextSets) {
    const auto charts = TeletextCharts();
    struct Case {
        std::string_view Chart;
        std::uint8_t Code;
        char32_t Character;
    };
    const Case cases[] = {
        {"Videotext G0: Deutsch", 0x5B, 0x00C4},           // national option
        {"Videotext G0: Englisch", 0x23, 0x00A3},
        {"Videotext G0: Türkisch", 0x23, 0x20BA},          // the program's private lira glyph
        {"Videotext G0: Kyrillisch 2 (Russisch/Bulgarisch)", 0x41, 0x0410},
        {"Videotext G1: Blockmosaik", 0x21, 0x1FB00},       // top left sextant
        {"Videotext G1: Blockmosaik", 0x35, 0x258C},        // left half
        {"Videotext G1: Blockmosaik", 0x7F, 0x2588},        // full block
        {"Videotext G1: Blockmosaik", 0x41, U'A'},          // blast-through
        {"Videotext G3: Blockgrafik (Level 2.5)", 0x20, 0}, // no Unicode character
    };
    for (const Case& c : cases)
        EXPECT_EQ(EntryOf(Chart(charts, c.Chart), c.Code).Character, c.Character) << c.Chart << " " << int(c.Code);
}

TEST(ChartOutput, TextAndWikiLines) {
    // The text lines include character names from the platform. An empty name for 'A' means no
    // names are available, so the expectations could not hold.
    if (platform::CharacterName(U'A').empty())
        GTEST_SKIP() << "the system has no character names (Windows without icu.dll, as under Wine)";
    const CharacterChart chart{"Probe", {{0x5B, 0x00C4, "nationale Option"}, {0x7C, U'|', ""}, {0xC1, 0x0300, ""}}};
    const std::string text = ChartsText({&chart, 1});
    EXPECT_NE(text.find("Probe\r\n=====\r\n"), std::string::npos) << text;
    // Each text line holds the code, the U+ code point, the character, the name and the note in
    // parentheses, and ends in CR LF.
    EXPECT_NE(text.find("0x5B  U+00C4    Ä        LATIN CAPITAL LETTER A WITH DIAERESIS (nationale Option)\r\n"),
              std::string::npos)
        << text;
    // A combining mark is shown on a dotted circle (U+25CC) so it has a base to attach to.
    EXPECT_NE(text.find("0xC1  U+0300    \u25CC\u0300"), std::string::npos) << text;

    const std::string wiki = ChartsWiki({&chart, 1});
    EXPECT_NE(wiki.find("== Probe ==\r\n{| class=\"wikitable sortable\"\r\n"), std::string::npos) << wiki;
    // The vertical line is written as a numeric entity because '|' separates wiki table cells.
    EXPECT_NE(wiki.find("| 0x7C || U+007C || &#x7C; || VERTICAL LINE\r\n"), std::string::npos) << wiki;
    EXPECT_NE(wiki.find("|}\r\n"), std::string::npos) << wiki;
}

TEST(ChartFiles, WritesBothFilesOrNamesWhatFailed) {
    TempDir dir;
    // The chart folder sits beside the executable, in the same directory.
    EXPECT_EQ(ChartFolderFor("/opt/vudodu/bin/vudodu"), "/opt/vudodu/bin/Spezifikationen");
    // The missing parent "neu" is created. Both files are written, and Files[1] is the teletext
    // chart.
    const ChartWriteResult written = WriteCharacterCharts(dir.File("neu/Spezifikationen"), ChartFormat::Wiki);
    ASSERT_TRUE(written.Ok) << written.ErrorText;
    ASSERT_EQ(written.Files.size(), 2u);
    EXPECT_EQ(written.Files[1], dir.File("neu/Spezifikationen/Videotext-Zeichentabellen.wiki"));
    const auto bytes = ReadFile(written.Files[1]);
    EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("== Videotext G0: Deutsch =="), std::string::npos);

    // A regular file where a folder is needed blocks creation, and the error text names the
    // blocked path.
    const std::string blocked = dir.Write("Datei", std::string("kein Ordner")) + "/Spezifikationen";
    const ChartWriteResult failed = WriteCharacterCharts(blocked, ChartFormat::Text);
    EXPECT_FALSE(failed.Ok);
    EXPECT_NE(failed.ErrorText.find(blocked), std::string::npos) << failed.ErrorText;
}

TEST(ChartFiles, ADiskThatFillsUpAtTheSecondFileNamesItAndKeepsItsOldContents) {
    TempDir dir;
    const std::string second = dir.Write("Videotext-Zeichentabellen.txt", std::string("alt"));
    // Only the second Replace call fails, with a full disk. The first file is written and listed.
    // The error is the second file's path, ": " and the platform's error text, and the old "alt"
    // contents stay.
    const vudodu::testing::ScopedWriteFaults faults({{platform::WriteCall::Replace, 2, vudodu::testing::DiskFull()}});
    const ChartWriteResult written = WriteCharacterCharts(dir.Path(), ChartFormat::Text);
    EXPECT_FALSE(written.Ok);
    EXPECT_EQ(written.ErrorText, second + ": " + platform::ErrorText(vudodu::testing::DiskFull()));
    EXPECT_EQ(written.Files, std::vector<std::string>{dir.File("DVB-Zeichentabellen.txt")});
    const auto bytes = ReadFile(second);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "alt");
}

}  // namespace
}  // namespace vudodu::chartables
