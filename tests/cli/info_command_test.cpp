/*
 * Runs vudodu-cli info on generated header files and checks its JSON and text output and its exit
 * codes. A header that maps to a known kind exits 0. A missing, empty or unmappable file exits 1,
 * and wrong usage exits 2. Each test builds its files in a TempDir and calls RunCli, which returns
 * the exit code and what went to stdout and stderr.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "base/utf.h"

#include "sample_recordings.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace vudodu {
namespace {

using testing::JsonQuoted;
using testing::RunCli;
using testing::TempDir;

// Substring test used by every check below, so the output is matched in parts and never as a
// whole.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(InfoCommand, MapsEveryGeneratedKindWithItsTransponder) {
    TempDir dir;
    // Writes the sample files into the folder, among them the six files the table below names.
    samplegen::WriteDemoSet(dir.Path());
    struct Case {
        const char* File;
        const char* Kind;
        const char* Transponder;
    };
    const Case cases[] = {
        {"lumo-a-satellit.rec", "rkLumoA", "tkSat"},
        {"lumo-b-kabel.rec", "rkLumoB", "tkCable"},
        {"lumo-b-terrestrisch.rec", "rkLumoB", "tkTerExt"},
        {"tavi-terrestrisch.add", "rkTavi", "tkTer"},
        {"quen-wend-satellit.rec.inf", "rkQuenWend", "tkSat"},
        {"quen-wend-kabel.rec", "rkQuenWend", "tkCable"},
    };
    // Each file must succeed and name both its kind and its transponder kind; the leading quote in
    // "\"kind\"" keeps that key from matching inside "transponder_kind", and the closing quote
    // keeps a shorter value from matching a longer one.
    for (const Case& c : cases) {
        const auto result = RunCli({"info", "--json", dir.File(c.File)});
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        EXPECT_TRUE(Contains(result.Out, std::string("\"kind\": \"") + c.Kind + "\"")) << result.Out;
        EXPECT_TRUE(Contains(result.Out, std::string("\"transponder_kind\": \"") + c.Transponder + "\""));
    }
    // A Tavi header is an .add file beside its .rec, so the recording name reported is the .rec
    // path, quoted as JSON.
    const auto tavi = RunCli({"info", "--json", dir.File("tavi-terrestrisch.add")});
    EXPECT_TRUE(Contains(tavi.Out, "\"recording_name\": " + JsonQuoted(dir.File("tavi-terrestrisch.rec"))));
    // The preamble is reported at offset 0, while the preview area comes out as null instead of an
    // offset.
    EXPECT_TRUE(Contains(tavi.Out, "\"TaviPreamble\": 0"));
    EXPECT_TRUE(Contains(tavi.Out, "\"PreviewArea\": null"));
    // Matched with the writer's exact line breaks and indents, so a change in the JSON layout
    // fails this check even when the content is the same.
    EXPECT_TRUE(Contains(tavi.Out, "\"candidate_kinds\": [\n      \"rkTavi\"\n    ]"));
}

TEST(InfoCommand, ADamagedTransponderMapsNothing) {
    TempDir dir;
    auto header = samplegen::MakeSample(recinfo::rkQuenWend, recinfo::tkSat);
    auto bytes = samplegen::BuildHeader(header);
    // Zeroes the 16 bytes at the transponder's offset, so the rest of the header stays as built
    // but its transponder no longer matches any kind.
    std::fill_n(bytes.begin() + samplegen::TransponderOffset(header), 16, std::uint8_t{0});
    dir.Write("kaputt.rec.inf", bytes);
    // What was found is shown, but a header that maps nothing is no success.
    const auto result = RunCli({"info", "--json", dir.File("kaputt.rec.inf")});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_TRUE(Contains(result.Out, "\"kind\": null"));
    EXPECT_TRUE(Contains(result.Out, "\"HeaderArea\": null"));
    // The message carries the number of bytes read, here the whole of bytes.size(), before no kind
    // matched.
    EXPECT_TRUE(Contains(result.Err, dir.File("kaputt.rec.inf") + ": " + std::to_string(bytes.size()) +
                                         " Bytes gelesen, aber keine bekannte Kopfart erkannt"))
        << result.Err;

    // The plain text form fails the same way and states that no kind was recognised.
    const auto text = RunCli({"info", dir.File("kaputt.rec.inf")});
    EXPECT_EQ(text.ExitCode, 1);
    EXPECT_TRUE(Contains(text.Out, "Erkannte Art:    keine"));

    // A zero-byte file fails in its own way, reported as no header data found rather than as an
    // unknown kind.
    dir.Write("leer.ts", std::string());
    const auto empty = RunCli({"info", dir.File("leer.ts")});
    EXPECT_EQ(empty.ExitCode, 1);
    EXPECT_TRUE(Contains(empty.Err, "leer.ts: keine Kopfdaten gefunden")) << empty.Err;
}

#ifndef _WIN32  // Linux takes any bytes as a file name
// A name of another code page (here Latin-1 "ü") is no UTF-8: the output
// stays valid UTF-8 and carries the name's bytes beside it.
TEST(InfoCommand, JsonOfANameThatIsNoUtf8IsValidUtf8) {
    TempDir dir;
    samplegen::WriteRecording(dir.Path(), "M\xFCll", samplegen::MakeSample(recinfo::rkQuenWend, recinfo::tkSat));
    const auto result = RunCli({"info", "--json", dir.File("M\xFCll.rec")});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    bool valid = true;
    // Steps through the output one code point at a time; the loop relies on DecodeUtf8At moving
    // pos on, and it stops as soon as valid is cleared.
    for (std::size_t pos = 0; valid && pos < result.Out.size();) DecodeUtf8At(result.Out, pos, &valid);
    EXPECT_TRUE(valid) << result.Out;
    // The Latin-1 byte 0xFC shows up as U+FFFD in the readable name.
    EXPECT_TRUE(Contains(result.Out, "M\uFFFDll.rec\"")) << result.Out;
    std::string hex;
    // Builds the expected name_hex from every byte of the full path as two lowercase hex digits,
    // so "M" gives "4d" and 0xFC gives "fc"; digits has room for two digits and the terminating
    // null.
    for (const unsigned char c : dir.File("M\xFCll.rec")) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", c);
        hex += digits;
    }
    EXPECT_TRUE(Contains(result.Out, "\"name_hex\": \"" + hex + "\"")) << result.Out;
    // The header file's name gets a hex form as well; only its key is checked.
    EXPECT_TRUE(Contains(result.Out, "\"header_file_hex\": ")) << result.Out;
}
#endif

TEST(InfoCommand, ReportsUsageAndFileErrors) {
    // Exit code 2 marks wrong usage: no command, info without a file, an unknown option or an
    // unknown command; --help alone succeeds.
    EXPECT_EQ(RunCli({}).ExitCode, 2);
    EXPECT_EQ(RunCli({"info"}).ExitCode, 2);
    const auto unknown = RunCli({"info", "--bogus", "x"});
    EXPECT_EQ(unknown.ExitCode, 2);
    EXPECT_TRUE(Contains(unknown.Err, "unknown option --bogus"));
    EXPECT_EQ(RunCli({"nonsense"}).ExitCode, 2);
    EXPECT_EQ(RunCli({"--help"}).ExitCode, 0);

    TempDir dir;
    // A file that does not exist exits 1 with the system's error text after the path and writes
    // nothing to stdout.
    const auto missing = RunCli({"info", dir.File("fehlt.rec")});
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_TRUE(Contains(missing.Err, dir.File("fehlt.rec") + ": No such file or directory")) << missing.Err;
    EXPECT_TRUE(missing.Out.empty());
}

}  // namespace
}  // namespace vudodu
