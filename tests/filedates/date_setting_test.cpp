/*
 * Checks that SetDatesFromHeaders and DateRecording set every file of a recording to the start
 * time read from its header. Each kind's time is taken as local or UTC, and local times go through
 * the zone rules of that date. Each test writes sample recordings into a temporary folder and
 * first sets their files to kOldTime, so a file still at kOldTime afterwards was not touched.
 * Options choose a dry run and the function that sets times, and a progress callback can stop
 * between recordings. The results carry one outcome per recording and feed DatingProblems and
 * DatingFailureText.
 */
#include "filedates/date_setting.h"

#include <gtest/gtest.h>

#include "base/utf.h"
#include "recinfo/recording_names.h"
#include "sample_epg.h"
#include "sample_recordings.h"
#include "scoped_env.h"
#include "support/listing_count.h"
#include "support/temp_dir.h"
#include "support/under_wine.h"
#include "times/time_conversions.h"

namespace vudodu::filedates {
namespace {

using samplegen::UnixTime;
using testing::ScopedEnv;
using testing::TempDir;

// A POSIX TZ rule: standard time is UTC+1, and summer time is UTC+2 from the last Sunday of March
// to the last Sunday of October at 03:00. The expected times therefore depend on the date, not on
// the machine's zone.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
// An old, known time that no file of a fresh test folder has.
const platform::FileTime kOldTime = times::UnixToFileTime(UnixTime(2001, 2, 3, 4, 5, 6));

// A file whose times cannot be read gives empty FileTimes, so the comparison fails instead of the
// test stopping.
platform::FileTimes TimesOf(const std::string& path) {
    std::error_code error;
    return platform::GetFileTimes(path, error).value_or(platform::FileTimes{});
}

// Every file of a written recording gets the old time as access and write time.
void Age(const std::vector<std::string>& files) {
    std::error_code error;
    // The empty first member leaves the creation time as it was.
    for (const std::string& file : files) ASSERT_TRUE(platform::SetFileTimes(file, {std::nullopt, kOldTime, kOldTime}, error));
}

samplegen::WrittenRecording WriteAged(const TempDir& dir, const std::string& base, const samplegen::SampleHeader& header,
                                      const std::vector<std::string>& extraExtensions = {}) {
    samplegen::WrittenRecording written = samplegen::WriteRecording(dir.Path(), base, header);
    // The extra files share the base name and hold one byte each. Adding them to Files makes every
    // check cover files beside the header and the recording.
    for (const std::string& extension : extraExtensions) written.Files.push_back(dir.Write(base + extension, "x"));
    Age(written.Files);
    return written;
}

samplegen::SampleHeader Sample(recinfo::TRecInfoKind kind, std::uint32_t start) {
    samplegen::SampleHeader header = samplegen::MakeSample(kind, recinfo::tkSat);
    // The header start and the event start are set alike, so each kind sees the same instant
    // whichever of the two it reads.
    header.Start = start;
    header.Event.Start = start;
    return header;
}

TEST(SetDatesFromHeaders, DatesEveryFileByTheStartOfItsKindAndTheZoneRulesOfThatDate) {
    const ScopedEnv tz("TZ", kCentralEurope);
    TempDir dir;
    struct Case {
        const char* Base;
        recinfo::TRecInfoKind Kind;
        std::uint32_t HeaderStart;
        std::uint32_t ExpectedUtc;
    };
    const Case cases[] = {
        // Quen/Wend and Tavi keep local time: summer time is UTC+2, winter time UTC+1.
        {"sommer", recinfo::rkQuenWend, UnixTime(2020, 7, 1, 20, 15), UnixTime(2020, 7, 1, 18, 15)},
        {"winter", recinfo::rkQuenWend, UnixTime(2020, 1, 15, 20, 15), UnixTime(2020, 1, 15, 19, 15)},
        {"tavi", recinfo::rkTavi, UnixTime(2020, 7, 1, 20, 15, 30), UnixTime(2020, 7, 1, 18, 15, 30)},
        // Lumo keeps the start of its event in UTC.
        {"lumo", recinfo::rkLumoA, UnixTime(2020, 7, 1, 20, 15), UnixTime(2020, 7, 1, 20, 15)},
    };
    std::vector<std::string> names;
    std::vector<samplegen::WrittenRecording> written;
    for (const Case& c : cases) {
        // Each recording gets .idx and .001 files beside it, which dating must reach as well.
        written.push_back(WriteAged(dir, c.Base, Sample(c.Kind, c.HeaderStart), {".idx", ".001"}));
        names.push_back(written.back().RecordingName);
    }
    // Reading a header may touch its access time; what dating itself does
    // to access times shows against the times after a first reading.
    DatingOptions dryRun;
    // The dry run reads every header without setting any time. The access times captured next
    // therefore already include what reading did.
    dryRun.DryRun = true;
    SetDatesFromHeaders(names, dryRun);
    std::vector<std::vector<platform::FileTimes>> before;
    for (const auto& recording : written) {
        before.emplace_back();
        for (const std::string& file : recording.Files) before.back().push_back(TimesOf(file));
    }
    const std::vector<RecordingDating> results = SetDatesFromHeaders(names);
    ASSERT_EQ(results.size(), std::size(cases));
    for (std::size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(cases[i].Base);
        EXPECT_EQ(results[i].Outcome, DatingOutcome::Dated);
        const platform::FileTime expected = times::UnixToFileTime(cases[i].ExpectedUtc);
        // LastWrite reports the time that was set. Every file, extra ones included, must carry it
        // and keep the access time it had after the dry run.
        EXPECT_EQ(results[i].LastWrite, expected);
        // The header, the recording and the extra files make at least three.
        ASSERT_GE(written[i].Files.size(), 3u);
        for (std::size_t f = 0; f < written[i].Files.size(); ++f) {
            SCOPED_TRACE(written[i].Files[f]);
            const platform::FileTimes after = TimesOf(written[i].Files[f]);
            EXPECT_EQ(after.Write, expected);
            EXPECT_EQ(after.Access, before[i][f].Access);
        }
    }
    // When every recording is dated, the failure text is empty.
    EXPECT_EQ(DatingFailureText(results), u"");
}

TEST(SetDatesFromHeaders, KeepsTheCreationTime) {
    TempDir dir;
    const auto written = WriteAged(dir, "film", Sample(recinfo::rkQuenWend, UnixTime(2020, 7, 1, 20, 15)));
    const platform::FileTimes before = TimesOf(written.Files.front());
    // The test is skipped where the file system reports no creation time, and under Wine.
    if (!before.Creation || vudodu::testing::RunsUnderWine())
        GTEST_SKIP() << "this file system keeps no creation time";
    SetDatesFromHeaders(std::vector{written.RecordingName});
    EXPECT_EQ(TimesOf(written.Files.front()).Creation, before.Creation);
}

TEST(SetDatesFromHeaders, SkipsRecordingsWithoutAStartTime) {
    TempDir dir;
    // A start of 0 counts as no start time, for Quen/Wend and for Tavi alike.
    const auto zero = WriteAged(dir, "ohne", Sample(recinfo::rkQuenWend, 0));
    const auto tavi = WriteAged(dir, "tavi", Sample(recinfo::rkTavi, 0));
    samplegen::EitEvent event = samplegen::GuideEvent(7, UnixTime(2020, 7, 1, 20, 15), 90, "\x15" "Film", "", "");
    const std::string eit = dir.Write("enigma.eit", samplegen::EnigmaEventFile(event));
    Age({eit});
    // The names include the .ts of an event recording whose .eit exists, and a recording with no
    // files at all. Both end with no start time and no changed file.
    const std::vector<std::string> names = {zero.RecordingName, tavi.RecordingName, dir.File("enigma.ts"),
                                            dir.File("fehlt.rec")};
    const std::vector<RecordingDating> results = SetDatesFromHeaders(names);
    ASSERT_EQ(results.size(), names.size());
    for (const RecordingDating& dating : results) {
        SCOPED_TRACE(dating.Name);
        EXPECT_EQ(dating.Outcome, DatingOutcome::NoStartTime);
        EXPECT_FALSE(dating.LastWrite);
        // EventFile is true only for the .ts name of the event recording.
        EXPECT_EQ(dating.EventFile, dating.Name == dir.File("enigma.ts"));  // told apart in the summary
    }
    // HeaderFile names the header even when nothing was dated.
    EXPECT_EQ(results[0].HeaderFile, dir.File("ohne.rec.inf"));
    for (const std::string& file : {zero.Files.front(), tavi.Files.front(), eit}) EXPECT_EQ(TimesOf(file).Write, kOldTime);
    // Having no start time is not a failure, so no text comes out.
    EXPECT_EQ(DatingFailureText(results), u"");
}

TEST(SetDatesFromHeaders, AFileThatRefusesTheTimeIsReportedAndTheOthersStillChange) {
    TempDir dir;
    const auto locked = WriteAged(dir, "gesperrt", Sample(recinfo::rkQuenWend, UnixTime(2020, 7, 1, 20, 15)), {".idx"});
    const auto next = WriteAged(dir, "danach", Sample(recinfo::rkQuenWend, UnixTime(2020, 7, 2, 20, 15)));
    const std::string lockedFile = dir.File("gesperrt.rec.inf");
    DatingOptions options;
    // This setter passes every path to platform::SetFileTimes except the first recording's header,
    // which it refuses with permission_denied.
    options.Setter = [&](const std::string& path, const platform::FileTimes& times, std::error_code& error) {
        if (path != lockedFile) return platform::SetFileTimes(path, times, error);
        error = std::make_error_code(std::errc::permission_denied);
        return false;
    };
    const std::vector<RecordingDating> results = SetDatesFromHeaders(std::vector{locked.RecordingName, next.RecordingName}, options);
    ASSERT_EQ(results.size(), 2u);
    // The other files took the time: the recording is partly dated, which is no success.
    EXPECT_EQ(results[0].Outcome, DatingOutcome::PartlyDated);
    ASSERT_EQ(results[0].Failures.size(), 1u);
    EXPECT_EQ(results[0].Failures[0].Path, lockedFile);
    EXPECT_EQ(results[1].Outcome, DatingOutcome::Dated);

    // The refused header keeps the old time, while its sibling files and both files of the next
    // recording change.
    EXPECT_EQ(TimesOf(lockedFile).Write, kOldTime);
    for (const char* name : {"gesperrt.rec", "gesperrt.idx", "danach.rec", "danach.rec.inf"})
        EXPECT_NE(TimesOf(dir.File(name)).Write, kOldTime) << name;

    // The text names the partly dated recording with "(teilweise datiert)" and lists the refused
    // file with the platform's error text. A recording that was fully dated does not appear.
    const std::u16string text = DatingFailureText(results);
    const std::u16string errorText = Utf8ToUtf16(platform::ErrorText(std::make_error_code(std::errc::permission_denied)));
    EXPECT_NE(text.find(Utf8ToUtf16(locked.RecordingName) + u" (teilweise datiert)"), std::u16string::npos);
    EXPECT_NE(text.find(u"gesperrt.rec.inf: " + errorText), std::u16string::npos);
    EXPECT_EQ(text.find(u"danach"), std::u16string::npos);
}

TEST(SetDatesFromHeaders, ARecordingWhoseFilesAllRefuseTheTimeFailed) {
    TempDir dir;
    const auto written = WriteAged(dir, "gesperrt", Sample(recinfo::rkQuenWend, UnixTime(2020, 7, 1, 20, 15)));
    DatingOptions options;
    options.Setter = [](const std::string&, const platform::FileTimes&, std::error_code& error) {
        error = std::make_error_code(std::errc::permission_denied);
        return false;
    };
    // When every file refuses, the outcome is Failed with one failure per file, and the text does
    // not call the recording partly dated.
    const RecordingDating dating = DateRecording(written.RecordingName, options);
    EXPECT_EQ(dating.Outcome, DatingOutcome::Failed);
    EXPECT_EQ(dating.Failures.size(), written.Files.size());
    EXPECT_EQ(DatingFailureText(std::vector{dating}).find(u"teilweise"), std::u16string::npos);
}

// A header that cannot be read is named as the file it is, not as the
// recording it belongs to; with the folder where the name stands alone.
TEST(DatingProblems, NameTheFileThatFailed) {
    const std::error_code denied = std::make_error_code(std::errc::permission_denied);
    const std::string deniedText = platform::ErrorText(denied);
    RecordingDating unreadable;
    // ReadError marks a header that could not be read, and HeaderFile names that file.
    unreadable.Name = "/aufnahmen/film.rec";
    unreadable.Outcome = DatingOutcome::Failed;
    unreadable.ReadError = denied;
    unreadable.HeaderFile = "/aufnahmen/film.rec.inf";
    // By default the header is shown by its base name; passing true gives the full path.
    EXPECT_EQ(DatingProblems(unreadable), std::vector<std::string>{"film.rec.inf: " + deniedText});
    EXPECT_EQ(DatingProblems(unreadable, true), std::vector<std::string>{"/aufnahmen/film.rec.inf: " + deniedText});
    // In the failure text each problem line is indented by four spaces.
    EXPECT_NE(DatingFailureText(std::vector{unreadable}).find(Utf8ToUtf16("    film.rec.inf: " + deniedText)),
              std::u16string::npos);

    RecordingDating refused = unreadable;
    refused.ReadError = {};
    refused.HeaderFile = "/aufnahmen/film.rec";
    refused.Failures = {{"/aufnahmen/film.idx", denied}};
    // Without a read error, the problems are the per-file failures, each named by its own path.
    EXPECT_EQ(DatingProblems(refused, true), std::vector<std::string>{"/aufnahmen/film.idx: " + deniedText});
}

TEST(SetDatesFromHeaders, ADryRunChangesNothing) {
    TempDir dir;
    const auto written = WriteAged(dir, "film", Sample(recinfo::rkQuenWend, UnixTime(2020, 7, 1, 20, 15)));
    DatingOptions options;
    options.DryRun = true;
    // A dry run still reports Dated and the time it would set, yet every file keeps kOldTime.
    const RecordingDating dating = DateRecording(written.RecordingName, options);
    EXPECT_EQ(dating.Outcome, DatingOutcome::Dated);
    EXPECT_TRUE(dating.LastWrite);
    for (const std::string& file : written.Files) EXPECT_EQ(TimesOf(file).Write, kOldTime);
}

TEST(SetDatesFromHeaders, StopsBetweenRecordingsWhenAsked) {
    TempDir dir;
    const auto first = WriteAged(dir, "eins", Sample(recinfo::rkQuenWend, UnixTime(2020, 7, 1, 20, 15)));
    const auto second = WriteAged(dir, "zwei", Sample(recinfo::rkQuenWend, UnixTime(2020, 7, 1, 20, 15)));
    std::vector<std::size_t> asked;
    // The callback is asked before each recording with the number done so far. It is asked with 0
    // and then 1, and returning false at 1 stops the run. Only one result comes back, and the
    // second recording stays untouched.
    const auto results = SetDatesFromHeaders(std::vector{first.RecordingName, second.RecordingName}, {},
                                             [&](std::size_t done) {
                                                 asked.push_back(done);
                                                 return done < 1;
                                             });
    EXPECT_EQ(asked, (std::vector<std::size_t>{0, 1}));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NE(TimesOf(first.Files.front()).Write, kOldTime);
    EXPECT_EQ(TimesOf(second.Files.front()).Write, kOldTime);
}

// An archive keeps thousands of recordings in one folder: a run lists each
// folder once, not once or twice for every recording of it.
TEST(SetDatesFromHeaders, ListsEachFolderOnceForAllItsRecordings) {
    TempDir dir;
    std::vector<std::string> names;
    std::vector<std::string> files;
    for (const char* folder : {"a", "b"}) {
        ASSERT_TRUE(testing::MakeFolder(dir.File(folder)));
        for (const recinfo::TRecInfoKind kind : {recinfo::rkLumoA, recinfo::rkTavi, recinfo::rkQuenWend}) {
            // The recordings go into subfolders a and b, with three kinds in each.
            const std::string base = std::string(folder) + "/" + std::string(recinfo::KindName(kind));
            const auto written = WriteAged(dir, base, Sample(kind, UnixTime(2020, 7, 1, 20, 15)));
            names.push_back(written.RecordingName);
            files.insert(files.end(), written.Files.begin(), written.Files.end());
        }
    }
    for (const bool dryRun : {true, false}) {
        DatingOptions options;
        options.DryRun = dryRun;
        // Built inside the loop, the count covers one run at a time. Both the dry run and the
        // dating run must list each folder once.
        const testing::ScopedListingCount listings;
        const std::vector<RecordingDating> results = SetDatesFromHeaders(names, options);
        ASSERT_EQ(results.size(), names.size());
        for (const RecordingDating& dating : results) EXPECT_EQ(dating.Outcome, DatingOutcome::Dated) << dating.Name;
        EXPECT_EQ(listings.ByFolder(), (std::map<std::string, int>{{dir.File("a/"), 1}, {dir.File("b/"), 1}}))
            << (dryRun ? "dry run" : "dating");
    }
    // The dry run changed nothing, so these new write times come from the dating run.
    for (const std::string& file : files) EXPECT_NE(TimesOf(file).Write, kOldTime) << file;
}

}  // namespace
}  // namespace vudodu::filedates
