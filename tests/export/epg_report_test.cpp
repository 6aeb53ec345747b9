/*
 * Tests building an EPG report over a list of recordings: the report's bytes in Windows-1252 with
 * CRLF line ends, failures per recording, a single listing of the shared folder, filtering by
 * service, and cancelling through a progress callback. The fixture sets the time zone and creates
 * three recordings in list order: a guide recording whose name holds a non-ASCII letter, a file
 * too short to scan, and a missing file. Further tests cover the service id read from a
 * recording's header and saving a report over an existing file.
 */
#include "export/epg_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sample_epg.h"
#include "sample_recordings.h"
#include "support/listing_count.h"
#include "support/temp_dir.h"
#include "times/scoped_env.h"

namespace vudodu::exporting {
namespace {

using samplegen::Bytes;

// A POSIX TZ rule for central Europe, so the event times in the report match the expected lines
// whatever the host's zone.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

// Joins the chunks the sample writer hands out into one buffer.
Bytes GuideRecording(std::uint64_t packets) {
    Bytes stream;
    samplegen::WriteGuideRecording(samplegen::NewsEvening(packets), [&stream](std::span<const std::uint8_t> chunk) {
        stream.insert(stream.end(), chunk.begin(), chunk.end());
    });
    return stream;
}

// An empty input gives no lines. A tail without a final CRLF adds a test failure and is dropped.
std::vector<std::string> CrLfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "the report does not end with CR LF";
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The pointers do not own; the vector passed in must outlive them.
std::vector<recinfo::TRecInfoObject*> Pointers(std::vector<std::unique_ptr<recinfo::TRecInfoObject>>& objects) {
    std::vector<recinfo::TRecInfoObject*> pointers;
    for (auto& object : objects) pointers.push_back(object.get());
    return pointers;
}

class EpgReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The UTF-8 "ä" in the first name must come out as the single byte E4 in the report.
        for (const std::string& file : {dir_.Write("abend-\xC3\xA4.ts", GuideRecording(30'000)),
                                        dir_.Write("kurz.ts", std::string(10, 'x')), dir_.File("fehlt.ts")})
            objects_.push_back(std::make_unique<recinfo::TRecInfoObject>(file));
    }

    // Declared first, so TZ is set before the recordings are made and restored only after they are
    // destroyed.
    testing::ScopedEnv zone_{"TZ", kCentralEurope};
    testing::TempDir dir_;
    std::vector<std::unique_ptr<recinfo::TRecInfoObject>> objects_;
};

TEST_F(EpgReportTest, EveryRecordingInListOrderInTheCodePageWithCrLf) {
    const auto recordings = Pointers(objects_);
    const EpgReportOutcome outcome = CollectEpgReport(recordings, {});
    ASSERT_FALSE(outcome.Cancelled);
    // Only the missing file counts as a failure; the short file still gets its name in the report.
    ASSERT_EQ(outcome.Failures.size(), 1u);
    EXPECT_EQ(outcome.Failures[0].RecordingFile, dir_.File("fehlt.ts"));

    const std::string stars(41, '*');
    const std::vector<std::string> lines = CrLfLines(outcome.Report.Bytes());
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], stars);
    EXPECT_EQ(lines[1], dir_.Path() + "/abend-\xE4.ts");  // Windows-1252
    // The news and its extended text broken into two lines, as the EPG box shows it.
    const std::vector<std::string> news = {"29.03.2015 20:00-20:15, Event-ID: 1002", "Nachrichten", "Tagesschau",
                                           "Themen des Tages.", "Mit dem Wetter.", ""};
    EXPECT_NE(std::search(lines.begin(), lines.end(), news.begin(), news.end()), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Aussichten f\xFCr Sonntag"), lines.end());
    // A stream too short for a scan and a missing one: their names without a guide.
    const std::vector<std::string> tail = {stars, dir_.File("kurz.ts"), stars, dir_.File("fehlt.ts")};
    // Compared from the end: the last four lines are the short file's block and the missing file's
    // block, each a star line and a bare name.
    EXPECT_TRUE(std::equal(tail.rbegin(), tail.rend(), lines.rbegin()));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), stars), 3);
}

TEST_F(EpgReportTest, TheFolderIsListedOnceForTheHeadersOfAllItsRecordings) {
    const auto recordings = Pointers(objects_);
    const testing::ScopedListingCount listings;
    CollectEpgReport(recordings, {});
    // Three recordings in one folder must cause exactly one listing of it.
    EXPECT_EQ(listings.ByFolder(), (std::map<std::string, int>{{dir_.Path() + "/", 1}}));
}

TEST_F(EpgReportTest, TheServiceOfTheFilterOnlyCounts) {
    const auto recordings = Pointers(objects_);
    EpgReportSettings settings;
    settings.ServiceId = 999;  // not the service of the guide
    const EpgReportOutcome outcome = CollectEpgReport(std::span(recordings).first(1), settings);
    // With a filter service the guide lacks, only the star line and the file name remain.
    EXPECT_EQ(CrLfLines(outcome.Report.Bytes()).size(), 2u);
}

TEST_F(EpgReportTest, CancellingBetweenOrWithinRecordingsCancelsTheRun) {
    const auto recordings = Pointers(objects_);
    std::vector<std::size_t> asked;
    // Returning false stops the run. Here recording 0 goes on and recording 1 stops, so 1 is the
    // last index asked and the total is always 3.
    const EpgReportOutcome between = CollectEpgReport(recordings, {}, [&](std::size_t recording, std::size_t count) {
        EXPECT_EQ(count, 3u);
        asked.push_back(recording);
        return recording < 1;
    });
    EXPECT_TRUE(between.Cancelled);
    EXPECT_EQ(asked.back(), 1u);

    int blocks = 0;
    const EpgReportOutcome within =
        CollectEpgReport(recordings, {}, [&](std::size_t, std::size_t) { return ++blocks < 3; });
    EXPECT_TRUE(within.Cancelled);
}

TEST(HeaderServiceId, TheServiceRecordsIdOrZero) {
    testing::TempDir dir;
    const auto written =
        samplegen::WriteRecording(dir.Path(), "film", samplegen::MakeSample(recinfo::rkQuenWend, recinfo::tkSat));
    recinfo::TRecInfoObject film(written.RecordingName);
    ASSERT_FALSE(film.Load());
    EXPECT_EQ(HeaderServiceId(film), 28106);
    recinfo::TRecInfoObject none(dir.Write("leer.rec", std::string(10, 'x')));
    (void)none.Load();
    // A file that is no valid recording gives service id 0.
    EXPECT_EQ(HeaderServiceId(none), 0);
}

TEST(EpgReport, SavesItsBytesReplacingAnOldFile) {
    testing::TempDir dir;
    const std::string path = dir.Write("bericht.txt", std::string("alt"));
    EpgReport report;
    const std::vector<std::u16string> lines = {u"Grüße €", u""};
    report.Add("/a/b.ts", lines);
    ASSERT_TRUE(report.Save(path));
    const auto bytes = testing::ReadFile(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              std::string(41, '*') + "\r\n/a/b.ts\r\nGr\xFC\xDF" "e \x80\r\n\r\n");
    EXPECT_EQ(report.Save(dir.File("fehlt/bericht.txt")).Status, SaveStatus::Failed);
}

}  // namespace
}  // namespace vudodu::exporting
