// vudodu-cli dates, run as a user runs it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/cli_runner.h"
#include "platform/files.h"
#include "recinfo/recinfo_object.h"
#include "sample_epg.h"
#include "sample_recordings.h"
#include "scoped_env.h"
#include "support/temp_dir.h"
#include "times/time_conversions.h"

namespace vudodu {
namespace {

using samplegen::UnixTime;
using testing::JsonQuoted;
using testing::RunCli;
using testing::ScopedEnv;
using testing::TempDir;

// Every sample file is aged to this last-write time before a run. A file the command leaves alone
// still shows this value afterwards, and a file it dates shows the header's time instead.
const platform::FileTime kOldTime = times::UnixToFileTime(UnixTime(2001, 2, 3, 4, 5, 6));

// True when part occurs anywhere in text. The tests match single lines this way because other
// lines surround them.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Reads the last-write time of path. Yields nullopt when the times cannot be read or hold no write
// time, so a comparison with a time then simply fails.
std::optional<platform::FileTime> WriteTime(const std::string& path) {
    std::error_code error;
    const auto times = platform::GetFileTimes(path, error);
    return times ? times->Write : std::nullopt;
}

// Sets the second and third of the three file times to kOldTime and leaves the first unset. A
// failing call records a fatal failure and stops the loop.
void Age(const std::vector<std::string>& files) {
    std::error_code error;
    for (const std::string& file : files) ASSERT_TRUE(platform::SetFileTimes(file, {std::nullopt, kOldTime, kOldTime}, error));
}

// Writes a sample recording of the given kind under base in folder, with the header's start and
// its event's start both set to start. It then ages every file the writer produced.
samplegen::WrittenRecording WriteAged(const std::string& folder, const std::string& base, recinfo::TRecInfoKind kind,
                                      std::uint32_t start) {
    samplegen::SampleHeader header = samplegen::MakeSample(kind, recinfo::tkSat);
    header.Start = start;
    header.Event.Start = start;
    samplegen::WrittenRecording written = samplegen::WriteRecording(folder, base, header);
    Age(written.Files);
    return written;
}

TEST(DatesCommand, DatesEveryRecordingOfFilesAndFoldersByItsKindAndPrintsBothTimes) {
    // Central European zone: UTC+1 in winter and UTC+2 in summer, from the last Sunday of March to
    // the last Sunday of October. July therefore shows a two-hour offset and January a one-hour
    // offset.
    const ScopedEnv tz("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    TempDir dir;
    ASSERT_TRUE(platform::IsDirectory(dir.Path()));
    const std::string sub = dir.File("unter");
    ASSERT_TRUE(vudodu::testing::MakeFolder(sub));
    // One recording per kind and season. Start is the value stored in the header, and Utc is what
    // the command should make of it.
    struct Case {
        std::string Folder;
        const char* Base;
        recinfo::TRecInfoKind Kind;
        std::uint32_t Start;  // as the header keeps it
        std::uint32_t Utc;    // the files' new last-write time
        const char* Printed;  // that time in UTC, then in local time
    };
    // rkQuenWend and rkTavi keep local time, so 20:15 in July becomes 18:15 UTC and 20:15 in
    // January becomes 19:15 UTC. rkLumoB keeps UTC, so its 20:15 stays 20:15 UTC and prints as
    // 22:15 local. The Tavi case keeps its 30 seconds.
    const Case cases[] = {
        {dir.Path(), "sommer", recinfo::rkQuenWend, UnixTime(2020, 7, 1, 20, 15), UnixTime(2020, 7, 1, 18, 15),
         "\t2020-07-01 18:15:00 UTC\t2020-07-01 20:15:00 local"},
        {sub, "winter", recinfo::rkQuenWend, UnixTime(2020, 1, 15, 20, 15), UnixTime(2020, 1, 15, 19, 15),
         "\t2020-01-15 19:15:00 UTC\t2020-01-15 20:15:00 local"},
        {sub, "lumo", recinfo::rkLumoB, UnixTime(2020, 7, 1, 20, 15), UnixTime(2020, 7, 1, 20, 15),
         "\t2020-07-01 20:15:00 UTC\t2020-07-01 22:15:00 local"},
        {dir.Path(), "tavi", recinfo::rkTavi, UnixTime(2020, 1, 15, 20, 15, 30), UnixTime(2020, 1, 15, 19, 15, 30),
         "\t2020-01-15 19:15:30 UTC\t2020-01-15 20:15:30 local"},
    };
    std::vector<samplegen::WrittenRecording> written;
    for (const Case& c : cases) written.push_back(WriteAged(c.Folder, c.Base, c.Kind, c.Start));
    // An event file with no stream beside it. The run must report it as skipped and leave its time
    // at kOldTime.
    const std::string eit = dir.Write("enigma.eit", samplegen::EnigmaEventFile(samplegen::GuideEvent(
                                                        7, UnixTime(2020, 7, 1, 20, 15), 90, "Film", "", "")));
    Age({eit});

    // The dry run prints its report but must change no file's time.
    const auto dry = RunCli({"dates", "--dry-run", dir.Path()});
    EXPECT_EQ(dry.ExitCode, 0) << dry.Err;
    for (const auto& recording : written)
        for (const std::string& file : recording.Files) EXPECT_EQ(WriteTime(file), kOldTime) << file;

    const auto result = RunCli({"dates", dir.Path()});
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    // Identical output shows that the dry run reports each recording exactly as the real run dates
    // it.
    EXPECT_EQ(result.Out, dry.Out);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Each line is the recording's name followed by the tab-separated UTC and local times.
        EXPECT_TRUE(Contains(result.Out, written[i].RecordingName + cases[i].Printed)) << result.Out;
        for (const std::string& file : written[i].Files)
            EXPECT_EQ(WriteTime(file), times::UnixToFileTime(cases[i].Utc)) << file;
    }
    // The event file is reported under the stream name enigma.ts, together with the reason it was
    // skipped.
    EXPECT_TRUE(Contains(result.Out, dir.File("enigma.ts") + "\tskipped: the header names no start time"));
    EXPECT_EQ(WriteTime(eit), kOldTime);
}

// On Linux film.rec and FILM.rec are two recordings: each family is dated by
// its own header, and renaming one leaves the other.
TEST(DatesCommand, RecordingsWhoseNamesDifferOnlyInCaseAreDatedAndRenamedEachOnItsOwn) {
    // UTC0 makes local time and UTC equal, so the expected write times are the header starts as
    // written.
    const ScopedEnv tz("TZ", "UTC0");
    TempDir dir;
    // rkQuenWend writes film.rec with film.rec.inf, and rkTavi writes FILM.rec with FILM.add, four
    // names in all, as the listing after the rename shows.
    const auto small = WriteAged(dir.Path(), "film", recinfo::rkQuenWend, UnixTime(2020, 7, 1, 20, 15));
    const auto large = WriteAged(dir.Path(), "FILM", recinfo::rkTavi, UnixTime(2021, 3, 2, 6, 0));
    // On a file system that ignores case, FILM.rec lands on film.rec and fewer than four names
    // remain, so the families cannot be told apart.
    if (testing::FolderNames(dir.Path()).size() != 4) GTEST_SKIP() << "this file system takes FILM for film";

    const auto dated = RunCli({"dates", dir.Path()});
    EXPECT_EQ(dated.ExitCode, 0) << dated.Err;
    for (const std::string& file : small.Files) EXPECT_EQ(WriteTime(file), times::UnixToFileTime(UnixTime(2020, 7, 1, 20, 15))) << file;
    for (const std::string& file : large.Files) EXPECT_EQ(WriteTime(file), times::UnixToFileTime(UnixTime(2021, 3, 2, 6, 0))) << file;

    // Renaming by film's recording name must move only film.rec and film.rec.inf, while FILM's two
    // files keep their names.
    const auto renamed = RunCli({"rename", small.RecordingName, "neu"});
    EXPECT_EQ(renamed.ExitCode, 0) << renamed.Err;
    EXPECT_EQ(testing::FolderNames(dir.Path()), (std::vector<std::string>{"FILM.add", "FILM.rec", "neu.rec", "neu.rec.inf"}));
}

TEST(DatesCommand, JsonNamesTheTimesAndAMissingNameFails) {
    const ScopedEnv tz("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    TempDir dir;
    const auto film = WriteAged(dir.Path(), "film", recinfo::rkQuenWend, UnixTime(2020, 7, 1, 20, 15));
    // One of the recording's files, rather than its name, is enough to find the recording.
    const auto json = RunCli({"dates", "--json", film.Files.back()});
    EXPECT_EQ(json.ExitCode, 0) << json.Err;
    EXPECT_TRUE(Contains(json.Out, "\"name\": " + JsonQuoted(film.RecordingName))) << json.Out;
    EXPECT_TRUE(Contains(json.Out, "\"status\": \"dated\""));
    // The UTC time ends in Z and the local time carries no offset: 20:15 CEST appears as 18:15Z.
    EXPECT_TRUE(Contains(json.Out, "\"last_write_utc\": \"2020-07-01T18:15:00Z\""));
    EXPECT_TRUE(Contains(json.Out, "\"last_write_local\": \"2020-07-01T20:15:00\""));

    // A recording that does not exist fails with exit code 1 and its name on standard error. No
    // path at all is a usage error with code 2.
    const auto missing = RunCli({"dates", dir.File("fehlt.rec")});
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_TRUE(Contains(missing.Err, "fehlt.rec")) << missing.Err;
    EXPECT_EQ(RunCli({"dates"}).ExitCode, 2);
}

#ifndef _WIN32
// A chain of folders deeper than a path can name (more than 4096 bytes),
// made and removed through the folders' handles.
class DeepFolder {
public:
    // Each level is created and opened relative to the handle of the level above, so no call needs
    // the full path. The loop stops once the path passes 4200 bytes, about 17 levels of 251 bytes
    // below a short top folder, or as soon as an open fails and pushes -1.
    explicit DeepFolder(const std::string& top) {
        const std::string name(250, 'o');
        fds_.push_back(::open(top.c_str(), O_RDONLY | O_DIRECTORY));
        path_ = top;
        while (path_.size() < 4200 && fds_.back() >= 0) {
            ::mkdirat(fds_.back(), name.c_str(), 0700);
            fds_.push_back(::openat(fds_.back(), name.c_str(), O_RDONLY | O_DIRECTORY));
            path_ += "/" + name;
        }
    }
    // Removes the chain from the deepest level up, since only an empty folder can be removed.
    // Handle i is closed and its folder removed through its parent's handle fds_[i - 1], and the
    // top handle is closed last.
    ~DeepFolder() {
        const std::string name(250, 'o');
        for (std::size_t i = fds_.size(); i-- > 1;) {
            ::close(fds_[i]);
            ::unlinkat(fds_[i - 1], name.c_str(), AT_REMOVEDIR);
        }
        if (!fds_.empty()) ::close(fds_[0]);
    }
    DeepFolder(const DeepFolder&) = delete;
    DeepFolder& operator=(const DeepFolder&) = delete;
    // False when the top folder could not be opened or the last openat failed, leaving -1 at the
    // end.
    bool Made() const { return !fds_.empty() && fds_.back() >= 0; }

private:
    // fds_[0] is the top folder, and fds_[i] is the i-th level below it.
    std::vector<int> fds_;
    // The textual path, used only to measure how deep the chain has grown.
    std::string path_;
};

// What the walk through the folders cannot list is no success.
TEST(DatesCommand, AFolderThatCannotBeListedIsReportedAndTheRunFails) {
    const ScopedEnv tz("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    TempDir dir;
    ASSERT_TRUE(testing::MakeFolder(dir.File("videos")));
    const auto film = WriteAged(dir.File("videos"), "film", recinfo::rkQuenWend, UnixTime(2020, 7, 1, 20, 15));
    // The chain sits inside videos beside the recording, so the walk meets both.
    const DeepFolder deep(dir.File("videos"));
    ASSERT_TRUE(deep.Made());
    const auto result = RunCli({"dates", dir.File("videos")});
    // One folder that cannot be listed turns the run into exit code 1, even though the film is
    // still dated (20:15 CEST as 18:15 UTC). Standard error carries the system's text for a name
    // that is too long.
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_TRUE(Contains(result.Err, platform::ErrorText(std::make_error_code(std::errc::filename_too_long))))
        << result.Err;
    EXPECT_TRUE(Contains(result.Out, film.RecordingName + "\t2020-07-01 18:15:00 UTC")) << result.Out;
}
#endif

}  // namespace
}  // namespace vudodu
