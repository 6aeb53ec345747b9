/*
 * Runs the command-line "teletext --list" on generated and captured transport streams, checking
 * its text and JSON output, exit codes and error messages. RunCli returns the exit code, the
 * standard output and the standard error, and TempDir holds the recordings written for each test.
 */
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "sample_teletext.h"
#include "support/temp_dir.h"

namespace vudodu {
namespace {

using testing::RunCli;
using testing::SharedTestData;
using testing::TempDir;

// The checks match substrings so that other lines of the listing do not matter.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(TeletextCommand, ListsThePagesAndPidsOfTheSampleService) {
    TempDir dir;
    // The generated stream carries a second teletext PID. The first one, 512, is the one decoded
    // unless --pid chooses another.
    const std::string file = dir.Write("teletext.ts", samplegen::MakeTeletextStream({.secondPid = true}));

    const auto text = RunCli({"teletext", "--list", file});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_TRUE(Contains(text.out, "PID 512 (dekodiert)\nPID 513\n")) << text.out;
    EXPECT_TRUE(Contains(text.out, "Seite 101/0002  Zeilen  2\n")) << text.out;
    EXPECT_TRUE(Contains(text.out, "Seite 150/0000  Zeilen  1  Schlagzeile\n")) << text.out;
    EXPECT_TRUE(Contains(text.out, "Seite 888/0000  Zeilen  1  Untertitel\n")) << text.out;

    // --pid 513 decodes the second PID, whose listing includes page 400 but not the subtitle page
    // 888.
    const auto json = RunCli({"teletext", "--list", "--json", "--pid", "513", file});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_TRUE(Contains(json.out, "\"pids\": [\n    512,\n    513\n  ]")) << json.out;
    EXPECT_TRUE(Contains(json.out, "\"selected_pid\": 513")) << json.out;
    EXPECT_TRUE(Contains(json.out, "\"page\": \"400\",\n      \"subcode\": \"0002\",\n      \"subtitle\": false,\n"
                                   "      \"newsflash\": false,\n      \"rows\": 2")) << json.out;
    EXPECT_FALSE(Contains(json.out, "\"page\": \"888\""));
}

TEST(TeletextCommand, ARecordingWithoutTeletext) {
    TempDir dir;
    const std::string file = dir.Write("leer.ts", samplegen::MakeTransportStream(20));
    const auto text = RunCli({"teletext", "--list", file});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    // A recording without teletext still exits with 0 and prints only this note.
    EXPECT_EQ(text.out, "(Kein Teletext verfügbar)\n");
    const auto json = RunCli({"teletext", "--list", "--json", file});
    EXPECT_TRUE(Contains(json.out, "\"selected_pid\": null")) << json.out;
}

TEST(TeletextCommand, UsageAndFileErrors) {
    TempDir dir;
    const std::string file = dir.Write("leer.ts", samplegen::MakeTransportStream(20));
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    };
    // Usage errors exit with 2 and file errors with 1, and no case may write anything to standard
    // output. 8192 is just beyond the 13-bit PID range.
    const Case cases[] = {
        {{"teletext", file}, 2, "--list"},
        {{"teletext", "--list"}, 2, "exactly one recording"},
        {{"teletext", "--list", "--pid", "8192", file}, 2, "--pid needs"},
        {{"teletext", "--list", "--pid", "x", file}, 2, "--pid needs"},
        {{"teletext", "--list", dir.File("fehlt.ts")}, 1, "fehlt.ts"},
        {{"teletext", "--list", dir.Path()}, 1, "is a folder"},
    };
    for (const Case& c : cases) {
        const auto result = RunCli(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.message;
        EXPECT_TRUE(Contains(result.err, c.message)) << result.err;
        EXPECT_TRUE(result.out.empty()) << result.out;
    }
}

TEST(TeletextCommand, RealCaptureListsItsSubtitlePages) {
    const std::string folder = SharedTestData();
    // The real capture is read from the shared test data folder, and the test is skipped when that
    // folder is not found.
    if (folder.empty()) GTEST_SKIP() << "the shared test data folder ../shared/testdata is absent";
    const auto result = RunCli({"teletext", "--list", folder + "/test-012.ts"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(Contains(result.out, "PID 1068 (dekodiert)\n")) << result.out;
    EXPECT_TRUE(Contains(result.out, "Seite 888/0000")) << result.out;
    EXPECT_TRUE(Contains(result.out, "Seite 889/0000  Zeilen  2  Untertitel\n")) << result.out;
}

}  // namespace
}  // namespace vudodu
