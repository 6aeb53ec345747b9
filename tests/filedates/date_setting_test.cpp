#include "filedates/date_setting.h"

#include <gtest/gtest.h>

#include "base/utf.h"
#include "recinfo/recording_names.h"
#include "sample_epg.h"
#include "sample_recordings.h"
#include "scoped_env.h"
#include "support/temp_dir.h"
#include "support/under_wine.h"
#include "times/time_conversions.h"

namespace vudodu::filedates {
namespace {

using samplegen::UnixTime;
using testing::ScopedEnv;
using testing::TempDir;

constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
// An old, known time that no file of a fresh test folder has.
const platform::FileTime kOldTime = times::UnixToFileTime(UnixTime(2001, 2, 3, 4, 5, 6));

platform::FileTimes TimesOf(const std::string& path) {
    std::error_code error;
    return platform::GetFileTimes(path, error).value_or(platform::FileTimes{});
}

// Every file of a written recording gets the old time as access and write time.
void Age(const std::vector<std::string>& files) {
    std::error_code error;
    for (const std::string& file : files) ASSERT_TRUE(platform::SetFileTimes(file, {std::nullopt, kOldTime, kOldTime}, error));
}

samplegen::WrittenRecording WriteAged(const TempDir& dir, const std::string& base, const samplegen::SampleHeader& header,
                                      const std::vector<std::string>& extraExtensions = {}) {
    samplegen::WrittenRecording written = samplegen::WriteRecording(dir.Path(), base, header);
    for (const std::string& extension : extraExtensions) written.files.push_back(dir.Write(base + extension, "x"));
    Age(written.files);
    return written;
}

samplegen::SampleHeader Sample(recinfo::TRecInfoKind kind, std::uint32_t start) {
    samplegen::SampleHeader header = samplegen::MakeSample(kind, recinfo::tkSat);
    header.start = start;
    header.event.start = start;
    return header;
}

TEST(SetDatesFromHeaders, DatesEveryFileByTheStartOfItsKindAndTheZoneRulesOfThatDate) {
    const ScopedEnv tz("TZ", kCentralEurope);
    TempDir dir;
    struct Case {
        const char* base;
        recinfo::TRecInfoKind kind;
        std::uint32_t headerStart;
        std::uint32_t expectedUtc;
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
        written.push_back(WriteAged(dir, c.base, Sample(c.kind, c.headerStart), {".idx", ".001"}));
        names.push_back(written.back().recordingName);
    }
    // Reading a header may touch its access time; what dating itself does
    // to access times shows against the times after a first reading.
    DatingOptions dryRun;
    dryRun.dryRun = true;
    SetDatesFromHeaders(names, dryRun);
    std::vector<std::vector<platform::FileTimes>> before;
    for (const auto& recording : written) {
        before.emplace_back();
        for (const std::string& file : recording.files) before.back().push_back(TimesOf(file));
    }
    const std::vector<RecordingDating> results = SetDatesFromHeaders(names);
    ASSERT_EQ(results.size(), std::size(cases));
    for (std::size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(cases[i].base);
        EXPECT_EQ(results[i].outcome, DatingOutcome::Dated);
        const platform::FileTime expected = times::UnixToFileTime(cases[i].expectedUtc);
        EXPECT_EQ(results[i].lastWrite, expected);
        ASSERT_GE(written[i].files.size(), 3u);
        for (std::size_t f = 0; f < written[i].files.size(); ++f) {
            SCOPED_TRACE(written[i].files[f]);
            const platform::FileTimes after = TimesOf(written[i].files[f]);
            EXPECT_EQ(after.write, expected);
            EXPECT_EQ(after.access, before[i][f].access);
        }
    }
    EXPECT_EQ(DatingFailureText(results), u"");
}

TEST(SetDatesFromHeaders, KeepsTheCreationTime) {
    TempDir dir;
    const auto written = WriteAged(dir, "film", Sample(recinfo::rkQuenWend, UnixTime(2020, 7, 1, 20, 15)));
    const platform::FileTimes before = TimesOf(written.files.front());
    if (!before.creation || vudodu::testing::RunsUnderWine())
        GTEST_SKIP() << "this file system keeps no creation time";
    SetDatesFromHeaders(std::vector{written.recordingName});
    EXPECT_EQ(TimesOf(written.files.front()).creation, before.creation);
}

TEST(SetDatesFromHeaders, SkipsRecordingsWithoutAStartTime) {
    TempDir dir;
    const auto zero = WriteAged(dir, "ohne", Sample(recinfo::rkQuenWend, 0));
    const auto tavi = WriteAged(dir, "tavi", Sample(recinfo::rkTavi, 0));
    samplegen::EitEvent event = samplegen::GuideEvent(7, UnixTime(2020, 7, 1, 20, 15), 90, "\x15" "Film", "", "");
    const std::string eit = dir.Write("enigma.eit", samplegen::EnigmaEventFile(event));
    Age({eit});
    const std::vector<std::string> names = {zero.recordingName, tavi.recordingName, dir.File("enigma.ts"),
                                            dir.File("fehlt.rec")};
    const std::vector<RecordingDating> results = SetDatesFromHeaders(names);
    ASSERT_EQ(results.size(), names.size());
    for (const RecordingDating& dating : results) {
        SCOPED_TRACE(dating.name);
        EXPECT_EQ(dating.outcome, DatingOutcome::NoStartTime);
        EXPECT_FALSE(dating.lastWrite);
    }
    for (const std::string& file : {zero.files.front(), tavi.files.front(), eit}) EXPECT_EQ(TimesOf(file).write, kOldTime);
    EXPECT_EQ(DatingFailureText(results), u"");
}

TEST(SetDatesFromHeaders, AFileThatRefusesTheTimeIsReportedAndTheOthersStillChange) {
    TempDir dir;
    const auto locked = WriteAged(dir, "gesperrt", Sample(recinfo::rkQuenWend, UnixTime(2020, 7, 1, 20, 15)), {".idx"});
    const auto next = WriteAged(dir, "danach", Sample(recinfo::rkQuenWend, UnixTime(2020, 7, 2, 20, 15)));
    const std::string lockedFile = dir.File("gesperrt.rec.inf");
    DatingOptions options;
    options.setter = [&](const std::string& path, const platform::FileTimes& times, std::error_code& error) {
        if (path != lockedFile) return platform::SetFileTimes(path, times, error);
        error = std::make_error_code(std::errc::permission_denied);
        return false;
    };
    const std::vector<RecordingDating> results = SetDatesFromHeaders(std::vector{locked.recordingName, next.recordingName}, options);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].outcome, DatingOutcome::Failed);
    ASSERT_EQ(results[0].failures.size(), 1u);
    EXPECT_EQ(results[0].failures[0].path, lockedFile);
    EXPECT_EQ(results[1].outcome, DatingOutcome::Dated);

    EXPECT_EQ(TimesOf(lockedFile).write, kOldTime);
    for (const char* name : {"gesperrt.rec", "gesperrt.idx", "danach.rec", "danach.rec.inf"})
        EXPECT_NE(TimesOf(dir.File(name)).write, kOldTime) << name;

    const std::u16string text = DatingFailureText(results);
    const std::u16string errorText = Utf8ToUtf16(platform::ErrorText(std::make_error_code(std::errc::permission_denied)));
    EXPECT_NE(text.find(Utf8ToUtf16(locked.recordingName)), std::u16string::npos);
    EXPECT_NE(text.find(u"gesperrt.rec.inf: " + errorText), std::u16string::npos);
    EXPECT_EQ(text.find(u"danach"), std::u16string::npos);
}

TEST(SetDatesFromHeaders, ADryRunChangesNothing) {
    TempDir dir;
    const auto written = WriteAged(dir, "film", Sample(recinfo::rkQuenWend, UnixTime(2020, 7, 1, 20, 15)));
    DatingOptions options;
    options.dryRun = true;
    const RecordingDating dating = DateRecording(written.recordingName, options);
    EXPECT_EQ(dating.outcome, DatingOutcome::Dated);
    EXPECT_TRUE(dating.lastWrite);
    for (const std::string& file : written.files) EXPECT_EQ(TimesOf(file).write, kOldTime);
}

TEST(SetDatesFromHeaders, StopsBetweenRecordingsWhenAsked) {
    TempDir dir;
    const auto first = WriteAged(dir, "eins", Sample(recinfo::rkQuenWend, UnixTime(2020, 7, 1, 20, 15)));
    const auto second = WriteAged(dir, "zwei", Sample(recinfo::rkQuenWend, UnixTime(2020, 7, 1, 20, 15)));
    std::vector<std::size_t> asked;
    const auto results = SetDatesFromHeaders(std::vector{first.recordingName, second.recordingName}, {},
                                             [&](std::size_t done) {
                                                 asked.push_back(done);
                                                 return done < 1;
                                             });
    EXPECT_EQ(asked, (std::vector<std::size_t>{0, 1}));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NE(TimesOf(first.files.front()).write, kOldTime);
    EXPECT_EQ(TimesOf(second.files.front()).write, kOldTime);
}

}  // namespace
}  // namespace vudodu::filedates
