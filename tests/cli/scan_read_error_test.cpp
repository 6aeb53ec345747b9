// vudodu-cli scan over a disk that fails in the middle of the recording: the
// report shows what was read and ends with the error, and the command fails.
#include <gtest/gtest.h>

#include "commands.h"
#include "platform/file_reader.h"
#include "platform/files.h"
#include "sample_recordings.h"
#include "sample_streams.h"
#include "support/temp_dir.h"

namespace vudodu::cli {
namespace {

using vudodu::testing::TempDir;

// Makes reads fail once the given number of bytes has been read, for as long as the object lives.
// The destructor clears the faults, and copying is deleted so they are cleared exactly once.
class FailingDisk {
public:
    explicit FailingDisk(std::uint64_t bytes) { platform::SetReadFaultsForTesting({bytes, {}}); }
    ~FailingDisk() { platform::SetReadFaultsForTesting({}); }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;
};

struct CliRun {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// Calls RunScan inside this process, so the read faults set here apply to it; stdout and stderr
// are captured around the call. The args leave out the command name.
CliRun Scan(std::vector<std::string> args) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    CliRun run;
    run.ExitCode = RunScan(args);
    run.Out = ::testing::internal::GetCapturedStdout();
    run.Err = ::testing::internal::GetCapturedStderr();
    return run;
}

TEST(ScanReadError, TheReportEndsWithTheErrorAndTheCommandFails) {
    TempDir dir;
    samplegen::SampleStreamSpec spec;
    spec.Packets = 5000;
    const std::string path = dir.Write("film.ts", samplegen::MakeSampleStream(spec));
    const std::string error = platform::ErrorText(std::make_error_code(std::errc::io_error));
    const std::uint64_t probed = 4 + 188;  // the start is read to find the packet size
    CliRun text;
    CliRun json;
    {
        // The byte budget includes the probe, so the two 188 000-byte blocks after it succeed and
        // the read of the block at byte 376000 fails. Both runs happen while the fault is set.
        const FailingDisk disk(probed + 2 * 188'000);
        text = Scan({path});
        json = Scan({"--json", path});
    }
    EXPECT_EQ(text.ExitCode, kExitFailure);
    EXPECT_NE(text.Out.find("TS-Pakete: 2000\n"), std::string::npos) << text.Out;
    // The text report keeps the 2000 packets that were read and ends with the read error and its
    // byte, while stderr says the scan is incomplete.
    EXPECT_TRUE(text.Out.ends_with("\nLesefehler bei Byte 376000: " + error + "\n")) << text.Out;
    EXPECT_EQ(text.Err, "vudodu-cli: " + path + ": " + error + " at byte 376000, the scan is incomplete\n");

    EXPECT_EQ(json.ExitCode, kExitFailure);
    EXPECT_NE(json.Out.find("\"complete\": false"), std::string::npos) << json.Out;
    EXPECT_NE(json.Out.find("\"position\": 376000"), std::string::npos) << json.Out;

    // Once the FailingDisk scope has ended, the same file scans completely with no read error.
    const CliRun whole = Scan({"--json", path});
    EXPECT_EQ(whole.ExitCode, kExitOk) << whole.Err;
    EXPECT_NE(whole.Out.find("\"complete\": true"), std::string::npos);
    EXPECT_NE(whole.Out.find("\"read_error\": null"), std::string::npos);
}

// A recording whose header cannot be read still gets its row of file
// columns, but the export says which and does not succeed.
TEST(ExportReadError, AnUnreadableRecordingIsNamedAndTheExportFails) {
    TempDir dir;
    const auto film = samplegen::WriteRecording(dir.Path(), "film", samplegen::MakeSample(recinfo::rkQuenWend, recinfo::tkSat));
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int exitCode = -1;
    {
        // No byte budget, but the third field makes the header read fail; the faults are cleared
        // right after, so later reads work normally.
        platform::SetReadFaultsForTesting({std::nullopt, {}, true});
        exitCode = RunExport(std::vector<std::string>{"--xlsx", dir.File("liste.xlsx"), film.RecordingName});
        platform::SetReadFaultsForTesting({});
    }
    ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, kExitFailure);
    EXPECT_EQ(err, "vudodu-cli: " + film.RecordingName + ": " +
                       platform::ErrorText(std::make_error_code(std::errc::io_error)) + "\n");
    // The workbook is still written, with the row for the unreadable recording.
    EXPECT_TRUE(platform::IsRegularFile(dir.File("liste.xlsx")));
}

}  // namespace
}  // namespace vudodu::cli
