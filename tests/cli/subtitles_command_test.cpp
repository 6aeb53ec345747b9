#include <gtest/gtest.h>

#include "support/cli_runner.h"
#include "sample_recordings.h"
#include "sample_teletext.h"
#include "support/temp_dir.h"

namespace vudodu {
namespace {

using testing::RunCli;
using testing::SharedTestData;
using testing::TempDir;

std::string Capture012() {
    const std::string folder = SharedTestData();
    return folder.empty() ? std::string() : folder + "/test-012.ts";
}

TEST(SubtitlesCommand, WritesTheSubtitlesOfCapture012AsSrt) {
    const std::string capture = Capture012();
    if (capture.empty()) GTEST_SKIP() << "the shared test data folder ../shared/testdata is absent";
    const auto srt = RunCli({"subtitles", capture});
    ASSERT_EQ(srt.ExitCode, 0) << srt.Err;
    EXPECT_TRUE(srt.Out.starts_with("1\n00:00:02,480 --> 00:00:07,480\nUn train met dix secondes\n"
                                    "pour dépasser un point donné.\n\n2\n00:00:07,640 --> "))
        << srt.Out;
    EXPECT_TRUE(srt.Out.ends_with("\n\n9\n00:00:35,560 --> 00:00:36,600\n- Vous croyez ?\n"
                                  "- Il hurlait à pleins poumons.\n"))
        << srt.Out;

    const auto list = RunCli({"subtitles", "--list", capture});
    ASSERT_EQ(list.ExitCode, 0) << list.Err;
    EXPECT_EQ(list.Out, "PID 1068\nSeite 152  0 Untertitel\nSeite 888  0 Untertitel\nSeite 889  9 Untertitel\n");

    // A page without subtitles prints nothing, and says so.
    const auto empty = RunCli({"subtitles", "--page", "888", capture});
    EXPECT_EQ(empty.ExitCode, 1);
    EXPECT_EQ(empty.Err, "vudodu-cli: " + capture + ": Seite 888 enthält keine Untertitel\n");
    EXPECT_EQ(empty.Out, "");
    EXPECT_EQ(RunCli({"subtitles", "--pid", "0x42c", "--page", "889", capture}).Out, srt.Out);
}

TEST(SubtitlesCommand, WritesWebVttWithCrLfIntoAFile) {
    const std::string capture = Capture012();
    if (capture.empty()) GTEST_SKIP() << "the shared test data folder ../shared/testdata is absent";
    TempDir dir;
    const std::string out = dir.File("film.vtt");
    const auto result = RunCli({"subtitles", "--format", "vtt", "--crlf", "--page", "889", "-o", out, capture});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Out, "");
    const auto bytes = testing::ReadFile(out);
    const std::string vtt(bytes.begin(), bytes.end());
    EXPECT_TRUE(vtt.starts_with("WEBVTT\r\n\r\n00:00:02.480 --> 00:00:07.480\r\nUn train met dix secondes\r\n")) << vtt;
}

TEST(SubtitlesCommand, UsageAndFileErrors) {
    TempDir dir;
    const std::string plain = dir.Write("ohne.ts", samplegen::MakeTransportStream(20));
    const std::string teletext = dir.Write("teletext.ts", samplegen::MakeTeletextStream());
    struct Case {
        std::vector<std::string> Args;
        int ExitCode;
        const char* Message;
    };
    const Case cases[] = {
        {{"subtitles", plain}, 1, "ohne.ts: no teletext in the recording"},
        {{"subtitles", "--page", "100", plain}, 1, "ohne.ts: no teletext in the recording"},
        {{"subtitles", "--format", "ass", plain}, 2, "--format needs srt or vtt"},
        {{"subtitles", "--page", "8890000", plain}, 2, "--page needs a page of 3 hexadecimal digits"},
        {{"subtitles", "--page", "999", plain}, 2, "--page braucht eine Seite von 100 bis 8FF"},
        {{"subtitles", "--pid", "-1", plain}, 2, "--pid braucht eine PID von 0 bis 8191 (oder 0x0 bis 0x1FFF), nicht „-1“"},
        {{"subtitles", "--list", "-o", "x.srt", plain}, 2, "-o goes with the subtitle file"},
        {{"subtitles"}, 2, "exactly one recording"},
        {{"subtitles", dir.File("fehlt.ts")}, 1, "fehlt.ts"},
        {{"subtitles", "-o", dir.Path() + "/kein/ordner.srt", teletext}, 1, "ordner.srt"},
    };
    for (const Case& c : cases) {
        const auto result = RunCli(c.Args);
        EXPECT_EQ(result.ExitCode, c.ExitCode) << c.Message;
        EXPECT_NE(result.Err.find(c.Message), std::string::npos) << result.Err;
        EXPECT_TRUE(result.Out.empty()) << result.Out;
    }
}

}  // namespace
}  // namespace vudodu
