// Every command that writes, with the disk failing under it: the command
// ends with exit code 1 and says which file and why, and no file it was to
// replace loses its old contents.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sys/stat.h>

#include "channels/channel_fixtures.h"
#include "commands.h"
#include "platform/files.h"
#include "sample_recordings.h"
#include "sample_streams.h"
#include "sample_teletext.h"
#include "support/temp_dir.h"
#include "support/write_faults.h"

namespace vudodu::cli {
namespace {

using platform::WriteCall;
using platform::WriteFault;
using vudodu::testing::FolderNames;
using vudodu::testing::TempDir;

struct Outcome {
    // -1 marks an outcome whose command was never run.
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// The command as vudodu-cli runs it, in this process so that the faults apply.
Outcome RunWithFaults(const std::vector<std::string>& args, std::vector<WriteFault> faults) {
    // scoped is declared first so that it lives through the whole command run below.
    const vudodu::testing::ScopedWriteFaults scoped(std::move(faults));
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Outcome outcome;
    outcome.ExitCode = RunCommandLine(args);
    // Flushing first makes any stdio output still in the buffer part of the captured text.
    std::fflush(stdout);
    std::fflush(stderr);
    outcome.Out = ::testing::internal::GetCapturedStdout();
    outcome.Err = ::testing::internal::GetCapturedStderr();
    return outcome;
}

std::string Text(const std::string& path) {
    const auto bytes = vudodu::testing::ReadFile(path);
    return {bytes.begin(), bytes.end()};
}

struct Case {
    // Label printed with every failed check of the case.
    const char* What;
    // Writes the files the command needs; its arguments.
    std::function<std::vector<std::string>(TempDir& dir)> Prepare;
    // Each fault names the kind of call, which occurrence of it fails (counted from 1, so Move 2
    // is the second move) and the error that call returns.
    std::vector<WriteFault> Faults;
    std::string Message;  // part of what stderr says
    // What the folder holds afterwards.
    std::function<void(TempDir& dir)> Check;
};

TEST(WriteFaults, EveryWritingCommandFailsWithExitCodeOneAndLosesNothing) {
    // The expected texts come from the same error codes the faults inject, so they match the
    // platform's wording of those errors.
    const auto disk = platform::ErrorText(vudodu::testing::DiskFull());
    const auto denied = platform::ErrorText(vudodu::testing::AccessDenied());
    // Writes a recording with one preview image and returns what WriteRecording reports, whose
    // RecordingName serves as the command's argument.
    const auto recording = [](TempDir& dir) {
        samplegen::SampleHeader header = samplegen::MakeSample(recinfo::rkQuenWend, recinfo::tkSat);
        header.Previews.resize(1);
        return samplegen::WriteRecording(dir.Path(), "film", header);
    };
    // alt.txt holds old text that the export will try to replace.
    const auto teletextStream = [](TempDir& dir) {
        dir.Write("alt.txt", std::string("alt"));
        return dir.Write("film.ts", samplegen::MakeTeletextStream());
    };
    const Case cases[] = {
        {"rename, the second move refused",
         [&](TempDir& dir) { return std::vector<std::string>{"rename", recording(dir).RecordingName, "neu"}; },
         {{WriteCall::Move, 2, vudodu::testing::AccessDenied()}},
         "Die Dateien konnten nicht umbenannt werden.",
         [](TempDir& dir) {
             // The first move had already happened, so every name starting with film again shows
             // that it was undone and nothing was left under the new name.
             for (const std::string& name : FolderNames(dir.Path())) EXPECT_TRUE(name.starts_with("film")) << name;
         }},
        {"dates, the file refuses its time",
         [&](TempDir& dir) { return std::vector<std::string>{"dates", recording(dir).RecordingName}; },
         {{WriteCall::SetTimes, 1, vudodu::testing::AccessDenied(), true}},
         denied,
         [](TempDir&) {}},
        {"channels, the reconciled text list cannot be written",
         [](TempDir& dir) {
             dir.Write("ChannelList_TV.Master.txt", std::string("1: Bayern 3 {00C0000103F32B6A} BR\r\n"));
             // liste.txt2 holds old text; the failed replace must leave it unchanged.
             dir.Write("liste.txt2", std::string("alt"));
             return std::vector<std::string>{"channels", dir.Write("liste.txt", std::string("1: Bayern 3\r\n"))};
         },
         {{WriteCall::Replace, 1, vudodu::testing::DiskFull()}},
         disk,
         [](TempDir& dir) { EXPECT_EQ(Text(dir.File("liste.txt2")), "alt"); }},
        {"channels, the favourites bouquet cannot be written",
         [](TempDir& dir) {
             dir.Write("ChannelList_TV.Master.txt", std::string("1: Bayern 3 {00C0000103F32B6A} BR\r\n"));
             dir.Write("userbouquet.favourites.tv", std::string("alt"));
             return std::vector<std::string>{
                 "channels", dir.Write("lamedb", channels::testing::Lamedb(channels::testing::Entry(
                                                     "2b6a:00c00000:03f3:0001:2:0", "Bayern 3", "p:BR")))};
         },
         {{WriteCall::Replace, 1, vudodu::testing::DiskFull()}},
         "couldn't write file",
         [](TempDir& dir) { EXPECT_EQ(Text(dir.File("userbouquet.favourites.tv")), "alt"); }},
        {"teletext export over an older file",
         [&](TempDir& dir) {
             const std::string stream = teletextStream(dir);
             return std::vector<std::string>{"teletext", "--pages", "100", "-o", dir.File("alt.txt"), stream};
         },
         {{WriteCall::Replace, 1, vudodu::testing::DiskFull()}},
         disk,
         [](TempDir& dir) { EXPECT_EQ(Text(dir.File("alt.txt")), "alt"); }},
        {"preview image",
         [&](TempDir& dir) {
             return std::vector<std::string>{"preview", "--save", "1", dir.File("bild.bmp"), recording(dir).RecordingName};
         },
         {{WriteCall::Replace, 1, vudodu::testing::DiskFull()}},
         disk,
         [](TempDir& dir) { EXPECT_FALSE(platform::IsRegularFile(dir.File("bild.bmp"))); }},
    };
    for (const Case& c : cases) {
        // A fresh folder for every case, so files left by one case never meet the next.
        TempDir dir;
        const std::vector<std::string> args = c.Prepare(dir);
        const Outcome outcome = RunWithFaults(args, c.Faults);
        EXPECT_EQ(outcome.ExitCode, kExitFailure) << c.What;
        EXPECT_NE(outcome.Err.find(c.Message), std::string::npos) << c.What << ": " << outcome.Err;
        c.Check(dir);
    }
}

// One file of the family refuses its time (an immutable header file): the
// recording is not reported as dated.
TEST(WriteFaults, ARecordingWithAFileThatKeepsItsTimeIsPartlyDated) {
    TempDir dir;
    const auto written = samplegen::WriteRecording(dir.Path(), "film", samplegen::MakeSample(recinfo::rkQuenWend, recinfo::tkSat));
    // The second file of the recording refuses its time while the first accepts it.
    const Outcome outcome = RunWithFaults({"dates", written.RecordingName},
                                          {{WriteCall::SetTimes, 2, vudodu::testing::AccessDenied()}});
    EXPECT_EQ(outcome.ExitCode, kExitFailure);
    // The name is still printed, followed by a tab and the partly-dated status, even though the
    // command ends with a failure.
    EXPECT_TRUE(outcome.Out.starts_with(written.RecordingName + "\tteilweise datiert: ")) << outcome.Out;
    const std::string refused = platform::ErrorText(vudodu::testing::AccessDenied());
    // The refused file's reason appears on standard error after a colon.
    EXPECT_NE(outcome.Err.find(": " + refused), std::string::npos) << outcome.Err;

    const Outcome json = RunWithFaults({"dates", "--json", written.RecordingName},
                                       {{WriteCall::SetTimes, 2, vudodu::testing::AccessDenied()}});
    EXPECT_EQ(json.ExitCode, kExitFailure);
    // In JSON the same result is the partly_dated status.
    EXPECT_NE(json.Out.find("\"status\": \"partly_dated\""), std::string::npos) << json.Out;
}

TEST(WriteFaults, ASubtitleFileThatCannotBeWrittenKeepsItsOldContents) {
    const std::string folder = vudodu::testing::SharedTestData();
    if (folder.empty()) GTEST_SKIP() << "the shared test data folder ../shared/testdata is absent";
    TempDir dir;
    const std::string out = dir.Write("film.srt", std::string("alt"));
    const Outcome outcome = RunWithFaults({"subtitles", "--page", "889", "-o", out, folder + "/test-012.ts"},
                                          {{WriteCall::Replace, 1, vudodu::testing::AccessDenied()}});
    EXPECT_EQ(outcome.ExitCode, kExitFailure);
    // The message is the file path, a colon and the system's reason.
    EXPECT_NE(outcome.Err.find(out + ": " + platform::ErrorText(vudodu::testing::AccessDenied())), std::string::npos)
        << outcome.Err;
    // The refused replace leaves the old subtitle file exactly as it was.
    EXPECT_EQ(Text(out), "alt");
}

}  // namespace
}  // namespace vudodu::cli
