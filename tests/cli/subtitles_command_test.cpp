/*
 * Runs vudodu-cli subtitles on capture 012 of the shared test data and on generated streams. It
 * checks SRT and WebVTT output, the --list summary, how cue times shift when a video stream begins
 * earlier, and the exit codes and messages of wrong calls. Tests that need the capture skip when
 * the shared folder is absent. SrtCues turns SRT text into start times and texts, so that two runs
 * can be compared cue by cue.
 */
#include <gtest/gtest.h>

#include <regex>

#include "support/cli_runner.h"
#include "sample_recordings.h"
#include "sample_streams.h"
#include "sample_teletext.h"
#include "support/temp_dir.h"
#include "teletext/pes_time.h"

namespace vudodu {
namespace {

using testing::RunCli;
using testing::SharedTestData;
using testing::TempDir;

// Empty when the shared folder is absent, which each caller takes as the sign to skip.
std::string Capture012() {
    const std::string folder = SharedTestData();
    return folder.empty() ? std::string() : folder + "/test-012.ts";
}

TEST(SubtitlesCommand, WritesTheSubtitlesOfCapture012AsSrt) {
    const std::string capture = Capture012();
    if (capture.empty()) GTEST_SKIP() << "the shared test data folder ../shared/testdata is absent";
    const auto srt = RunCli({"subtitles", capture});
    ASSERT_EQ(srt.ExitCode, 0) << srt.Err;
    // The first cue and the last (the ninth) pin down both the numbering and the hh:mm:ss,mmm
    // times.
    EXPECT_TRUE(srt.Out.starts_with("1\n00:00:02,480 --> 00:00:07,480\nUn train met dix secondes\n"
                                    "pour dépasser un point donné.\n\n2\n00:00:07,640 --> "))
        << srt.Out;
    EXPECT_TRUE(srt.Out.ends_with("\n\n9\n00:00:35,560 --> 00:00:36,600\n- Vous croyez ?\n"
                                  "- Il hurlait à pleins poumons.\n"))
        << srt.Out;

    const auto list = RunCli({"subtitles", "--list", capture});
    ASSERT_EQ(list.ExitCode, 0) << list.Err;
    // The list gives the teletext PID, then each page with its number of subtitles.
    EXPECT_EQ(list.Out, "PID 1068\nSeite 152  0 Untertitel\nSeite 888  0 Untertitel\nSeite 889  9 Untertitel\n");

    // A page without subtitles prints nothing, and says so.
    const auto empty = RunCli({"subtitles", "--page", "888", capture});
    EXPECT_EQ(empty.ExitCode, 1);
    EXPECT_EQ(empty.Err, "vudodu-cli: " + capture + ": Seite 888 enthält keine Untertitel\n");
    EXPECT_EQ(empty.Out, "");
    // 0x42c is 1068, the PID the list shows, so naming that PID and page gives the same SRT as the
    // default choice.
    EXPECT_EQ(RunCli({"subtitles", "--pid", "0x42c", "--page", "889", capture}).Out, srt.Out);
}

// The start times of an SRT file in milliseconds, and its texts.
std::pair<std::vector<long>, std::vector<std::string>> SrtCues(const std::string& srt) {
    // Groups 1 to 4 are the hours, minutes, seconds and milliseconds of the start, and group 5 is
    // every non-empty line after the timing line.
    static const std::regex cue(R"((\d\d):(\d\d):(\d\d),(\d\d\d) --> [^\n]*\n((?:[^\n]+\n)+))");
    std::pair<std::vector<long>, std::vector<std::string>> cues;
    for (auto it = std::sregex_iterator(srt.begin(), srt.end(), cue); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        // For 00:00:02,480 this gives (0·60 + 0)·60 + 2 = 2 s, stored as 2480 ms.
        const long seconds = (std::stol(m[1]) * 60 + std::stol(m[2])) * 60 + std::stol(m[3]);
        cues.first.push_back(seconds * 1000 + std::stol(m[4]));
        cues.second.push_back(m[5]);
    }
    return cues;
}

// Capture 012 carries its teletext only; its program map lists the video
// (PID 1060) too. With a video PES 0.8 s before the first teletext PTS put
// in front of it (behind the program's PAT and PMT, as a recorder writes
// them), a player starts the recording 0.8 s earlier: so do the cues.
TEST(SubtitlesCommand, CuesCountFromWhereAPlayerStartsTheRecording) {
    const std::string capture = Capture012();
    if (capture.empty()) GTEST_SKIP() << "the shared test data folder ../shared/testdata is absent";
    const std::vector<std::uint8_t> original = testing::ReadFile(capture);
    // Copies the nth 188-byte packet of the capture.
    const auto packet = [&original](std::size_t n) {
        return std::vector<std::uint8_t>(original.begin() + static_cast<std::ptrdiff_t>(188 * n),
                                         original.begin() + static_cast<std::ptrdiff_t>(188 * (n + 1)));
    };
    // Packet 0 begins the first teletext PES packet, 2 holds the PAT and 16 the PMT.
    const std::vector<std::uint8_t> teletextStart = packet(0);
    // Skips the 4-byte transport packet header to reach the PES header that holds the presentation
    // time.
    const auto firstPts = teletext::PesPresentationTime(std::span(teletextStart).subspan(4));
    ASSERT_TRUE(firstPts);
    samplegen::TsMux mux;
    // A video PES on PID 1060 with stream id 0xE0 and 400 zero bytes, stamped 72000 ticks of the
    // 90 kHz clock (0.8 s) before the first teletext PTS. Adding kPtsModulus before the modulo
    // keeps the value in range when the first PTS is below 72000.
    mux.Pes(1060, samplegen::PesPacket(0xE0, samplegen::Bytes(400, 0), true,
                                       (*firstPts + teletext::kPtsModulus - 72000) % teletext::kPtsModulus));
    // The new file is the PAT packet, then the PMT packet, then the video PES, then the whole
    // capture unchanged.
    std::vector<std::uint8_t> withVideo = packet(2);
    const auto pmt = packet(16);
    withVideo.insert(withVideo.end(), pmt.begin(), pmt.end());
    withVideo.insert(withVideo.end(), mux.Stream().begin(), mux.Stream().end());
    withVideo.insert(withVideo.end(), original.begin(), original.end());
    TempDir dir;
    const std::string file = dir.Write("mit-video.ts", withVideo);

    const auto alone = SrtCues(RunCli({"subtitles", capture}).Out);
    const auto result = RunCli({"subtitles", file});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const auto moved = SrtCues(result.Out);
    ASSERT_EQ(alone.first.size(), 9u);
    // The texts stay the same, and every start time moves by exactly 800 ms.
    EXPECT_EQ(moved.second, alone.second);
    ASSERT_EQ(moved.first.size(), alone.first.size());
    for (std::size_t i = 0; i < alone.first.size(); ++i)
        EXPECT_EQ(moved.first[i], alone.first[i] + 800) << "cue " << i + 1;

    const auto help = RunCli({"subtitles", "--help"});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_NE(help.Out.find("cue times count from where a player starts the recording"), std::string::npos) << help.Out;
}

TEST(SubtitlesCommand, WritesWebVttWithCrLfIntoAFile) {
    const std::string capture = Capture012();
    if (capture.empty()) GTEST_SKIP() << "the shared test data folder ../shared/testdata is absent";
    TempDir dir;
    const std::string out = dir.File("film.vtt");
    // With -o the subtitles go to the file and stdout stays empty.
    const auto result = RunCli({"subtitles", "--format", "vtt", "--crlf", "--page", "889", "-o", out, capture});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Out, "");
    const auto bytes = testing::ReadFile(out);
    const std::string vtt(bytes.begin(), bytes.end());
    // WebVTT begins with its header line, puts a dot before the milliseconds, and ends every line
    // in CR LF.
    EXPECT_TRUE(vtt.starts_with("WEBVTT\r\n\r\n00:00:02.480 --> 00:00:07.480\r\nUn train met dix secondes\r\n")) << vtt;
}

TEST(SubtitlesCommand, UsageAndFileErrors) {
    TempDir dir;
    // A 20-packet stream without teletext, and a generated stream that carries teletext.
    const std::string plain = dir.Write("ohne.ts", samplegen::MakeTransportStream(20));
    const std::string teletext = dir.Write("teletext.ts", samplegen::MakeTeletextStream());
    struct Case {
        std::vector<std::string> Args;
        int ExitCode;
        const char* Message;
    };
    // Exit 1 marks a problem with the file or its content, exit 2 a wrong call. A seven-digit
    // --page is refused as not three hex digits, while 999 has three digits but lies outside 100
    // to 8FF.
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
    // Each wrong call must exit with its code, name the problem on stderr and write nothing to
    // stdout.
    for (const Case& c : cases) {
        const auto result = RunCli(c.Args);
        EXPECT_EQ(result.ExitCode, c.ExitCode) << c.Message;
        EXPECT_NE(result.Err.find(c.Message), std::string::npos) << result.Err;
        EXPECT_TRUE(result.Out.empty()) << result.Out;
    }
}

}  // namespace
}  // namespace vudodu
