/*
 * Runs the dvbtext command of vudodu-cli on hex-coded DVB text bytes and checks its output: the
 * decoded text, then a line naming the character table used. Options choose or force a table
 * (--encoding, --text-mode), set decoding flags, switch to JSON, or point to table files for the
 * Korean, Chinese and Freesat codings. Usage errors end with exit code 2 and no standard output. A
 * table that is missing or broken still ends with 0: the text is printed as far as it decodes, and
 * standard error names the file.
 */
#include <gtest/gtest.h>

#include "dvb/dvb_test_support.h"
#include "dvb/huffman.h"
#include "platform/files.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace vudodu::dvb {
namespace {

using vudodu::testing::RunCli;
using vudodu::testing::TempDir;

// Substring check for outputs whose other lines the test does not pin down.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(DvbTextCommand, DecodesAndNamesTheTable) {
    // With no options the table comes from the text itself, and the second line names it.
    const auto turkish = RunCli({"dvbtext", "05416E6BFC6E646967756E67"});
    ASSERT_EQ(turkish.ExitCode, 0) << turkish.Err;
    EXPECT_EQ(turkish.Out, "Ankündigung\nZeichenkodierung: ISO/IEC 8859-9 (Türkisch)\n");

    // --text-mode immer with an --encoding overrides the table the text names, so the same bytes
    // give a Cyrillic letter where ü stood.
    const auto cyrillic =
        RunCli({"dvbtext", "--text-mode", "immer", "--encoding", "ISO/IEC 8859-5 (Kyrillisch)", "05416E6BFC6E646967756E67"});
    ASSERT_EQ(cyrillic.ExitCode, 0) << cyrillic.Err;
    EXPECT_EQ(cyrillic.Out, "Ank\u045Cndigung\nZeichenkodierung: ISO/IEC 8859-5 (Kyrillisch)\n");

    // Table names match regardless of case and hex digits may be separated by spaces. The report
    // uses the table's full name.
    const auto preset = RunCli({"dvbtext", "--encoding", "iso/iec 8859-2", "61 B1"});
    EXPECT_EQ(preset.Out, "a\u0105\nZeichenkodierung: ISO/IEC 8859-2 (Mitteleuropäisch)\n");
    const auto none = RunCli({"dvbtext", "0841"});
    EXPECT_EQ(none.Out, "\nZeichenkodierung: keine\n");
    // --flags takes a hex value with a 0x prefix. With this value the output carries a CR LF line
    // break, as the expected text shows.
    const auto flags = RunCli({"dvbtext", "--flags", "0x0002", "41 8A 42 20"});
    EXPECT_EQ(flags.Out, "A\r\nB \nZeichenkodierung: ISO/IEC 6937 (Europäisch)\n");
}

TEST(DvbTextCommand, Json) {
    // JSON also reports where decoding stopped: here at position 2 of the four bytes, with only A
    // in the text.
    const auto result = RunCli({"dvbtext", "--json", "15 41 00 42"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_TRUE(Contains(result.Out, "\"text\": \"A\"")) << result.Out;
    EXPECT_TRUE(Contains(result.Out, "\"encoding\": \"UTF-8 (Unicode)\""));
    EXPECT_TRUE(Contains(result.Out, "\"stop_position\": 2"));
}

TEST(DvbTextCommand, UsageErrors) {
    // Each entry is one usage error: no text, two texts, a non-hex digit, an odd count of digits,
    // an unknown table, --text-mode without --encoding, an unknown mode, and a refused flags
    // value.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"dvbtext"},
             {"dvbtext", "41", "42"},
             {"dvbtext", "4G"},
             {"dvbtext", "414"},
             {"dvbtext", "--encoding", "Klingonisch", "41"},
             {"dvbtext", "--text-mode", "immer", "41"},
             {"dvbtext", "--text-mode", "manchmal", "--encoding", "UTF-8", "41"},
             {"dvbtext", "--flags", "12345", "41"},
         }) {
        const auto result = RunCli(args);
        EXPECT_EQ(result.ExitCode, 2) << args.back();
        EXPECT_TRUE(result.Out.empty());
    }
    // The error for an unknown table lists the known table names.
    EXPECT_TRUE(Contains(RunCli({"dvbtext", "--encoding", "x", "41"}).Err, "ISO/IEC 8859-13 (Baltisch)"));
}

TEST(DvbTextCommand, UsesTheNamedTableFiles) {
    VUDODU_SKIP_WITHOUT_ICONV();
    TempDir dir;
    const std::string ksx = dir.Write("KSX1001.TXT", testing::MappingFileText(testing::MappingTable::Ksx1001));
    // The mapping file given by --ksx1001 is read for the Korean table.
    const auto korean = RunCli({"dvbtext", "--ksx1001", ksx, "12 B0 A1"});
    EXPECT_EQ(korean.Out, "가\nZeichenkodierung: KS X 1001:2004 (Koreanisch)\n") << korean.Err;

    // A minimal Huffman table for BBC coding 1, read as freesat.t1 from the --freesat-dir folder.
    // With it the bytes decode to A.
    dir.Write("freesat.t1", std::string("START:1:A:\nA:1:STOP:\n"));
    const auto freesat = RunCli({"dvbtext", "--freesat-dir", dir.Path(), "1F 01 C0"});
    EXPECT_EQ(freesat.Out, "A\nZeichenkodierung: BBC 1 (Freesat)\n") << freesat.Err;

    dir.Write("freesat.t2", std::string("START:1:0xFF:\n"));
    const auto broken = RunCli({"dvbtext", "--freesat-dir", dir.Path(), "1F 02 C0"});
    EXPECT_EQ(broken.ExitCode, 0);
    EXPECT_EQ(broken.Err, "vudodu-cli: Unknown text coding in Huffman file!\n" + dir.File("freesat.t2") + ", Zeile 1\n");
    EXPECT_EQ(broken.Out, "\nZeichenkodierung: BBC 2 (Freesat)\n");
}

// A table whose file is not set, does not exist or does not load gives an
// empty text: standard error says which file is missing.
TEST(DvbTextCommand, AMissingTableIsToldOnStandardError) {
    TempDir dir;
    dir.Write("leer.txt", std::string());
    struct Case {
        std::vector<std::string> Args;
        std::string Err;
    };
    // Four ways a table is absent: no GB 2312 file set, a KS X 1001 file that does not exist, a GB
    // 2312 file with no mappings, and a Freesat folder without freesat.t1.
    const Case cases[] = {
        {{"dvbtext", "13 B0 A1"}, "vudodu-cli: Für GB 2312 ist keine Mapping-Datei eingestellt.\n"},
        {{"dvbtext", "--ksx1001", dir.File("KSX1001.TXT"), "12 41 B0 A1"},
         "vudodu-cli: Die Mapping-Datei für KS X 1001 fehlt: " + dir.File("KSX1001.TXT") + "\n"},
        {{"dvbtext", "--gb2312", dir.File("leer.txt"), "13 B0 A1"},
         "vudodu-cli: Die Unicode-Mapping-Datei enthält keine Zuordnung.\n" + dir.File("leer.txt") + "\n"},
        {{"dvbtext", "--freesat-dir", dir.File("fehlt"), "1F 01 C0"},
         "vudodu-cli: Die BBC-Kodierung 1 fehlt: " + dir.File("fehlt/freesat.t1") + "\n"},
    };
    for (const Case& c : cases) {
        const auto result = RunCli(c.Args);
        EXPECT_EQ(result.ExitCode, 0) << c.Args.back();  // the text is shown as far as it decodes
        EXPECT_EQ(result.Err, c.Err);
        // In no case does a leer.bin appear beside the empty table file.
        EXPECT_FALSE(platform::IsRegularFile(dir.File("leer.bin")));
    }
}

}  // namespace
}  // namespace vudodu::dvb
