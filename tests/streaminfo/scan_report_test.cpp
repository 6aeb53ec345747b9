/*
 * Checks the scan-report text. DurationText formats milliseconds. DurationMilliseconds turns first
 * and last timestamps, with a wrap count, into milliseconds at 27,000 ticks each, rounded.
 * ScanReportLines builds the German report from ScanStatistics and PID counts. A negative wrap
 * count or a negative missing-packet count drops the matching lines, and a final flag adds the
 * abort line.
 */
#include "streaminfo/scan_report.h"

#include <gtest/gtest.h>

namespace vudodu::streaminfo {
namespace {

using ts::ScanStatistics;
using ts::PidCount;

TEST(ScanReport, DurationIsRoundedToTheMillisecondAndHoursRunOn) {
    const std::pair<std::uint64_t, const char*> texts[] = {
        {0, "0:00:00,000"}, {5'400'000, "1:30:00,000"}, {100'000'999, "27:46:40,999"}, {59'999, "0:00:59,999"}};
    for (const auto& [ms, text] : texts) EXPECT_EQ(DurationText(ms), text);

    ScanStatistics s;
    EXPECT_FALSE(DurationMilliseconds(s));  // no timestamp seen
    s.TimestampWraps = 0;
    s.FirstTimestamp = 1000;
    s.LastTimestamp = 1000 + 13'499;
    // 13,499 ticks is just under half of 27,000, so it rounds down to 0 ms. 13,500 rounds up to 1
    // ms.
    EXPECT_EQ(DurationMilliseconds(s), 0u);
    s.LastTimestamp = 1000 + 13'500;
    EXPECT_EQ(DurationMilliseconds(s), 1u);
    // Below the first timestamp after a wrap: one period minus the difference.
    s.TimestampWraps = 1;
    s.FirstTimestamp = 0x30000000;
    s.LastTimestamp = 0x10000000;
    // The period minus the gap is 0x20000000 = 536,870,912 ticks. Adding half a millisecond and
    // dividing by 27,000 gives 19,884 ms.
    EXPECT_EQ(DurationMilliseconds(s), (0x40000000u - 0x20000000u + 13'500) / 27'000);
}

TEST(ScanReport, CountersShowTheirFirstPacketAndPidsComeInAscendingOrder) {
    ScanStatistics s;
    s.PacketCount = 4711;
    s.SyncErrors = {3, 17};
    s.DataErrors = {1, 4711};
    const std::vector<PidCount> pids = {{8191, 5}, {0, 3}, {1068, 4703}};
    // The PIDs are given out of order and come out ascending. Counters above zero add "ab" with
    // the first packet concerned, zero counters show a bare 0, and true appends the abort line.
    EXPECT_EQ(ScanReportLines("12 µs", s, pids, true),
              (std::vector<std::string>{"Scandauer: 12 µs", "TS-Pakete: 4711", "Sync-Fehler: 3 ab 17",
                                        "Fehlerhaft: 0", "Verschlüsselt: 0", "Doppelt: 0", "Fehlend: 0",
                                        "Daten-Fehler: 1 ab 4711", "PID 0: 3", "PID 1068: 4703", "PID 8191: 5",
                                        "Abbruch durch Benutzer."}));
}

TEST(ScanReport, UnitsDroppedAtTheMemoryLimitShowAfterTheDataErrorsOnlyWhenThereAreAny) {
    ScanStatistics s;
    s.TimestampWraps = -1;
    // A wrap count of −1 hides the duration lines. With no dropped units the report ends at the
    // data-error line.
    EXPECT_EQ(ScanReportLines("1 µs", s, {}, false).back(), "Daten-Fehler: 0");
    s.DroppedUnits = {2, 300};
    EXPECT_EQ(ScanReportLines("1 µs", s, {}, false).back(), "Verworfen (Speichergrenze): 2 ab 300");
}

TEST(ScanReport, AProbingSearchLeavesOutDurationAndMissingPackets) {
    ScanStatistics s;
    s.PacketCount = 10;
    s.TimestampWraps = -1;
    // A missing-packet count of −1 hides the Fehlend line, and a wrap count of −1 hides the
    // duration.
    s.MissingPackets.Count = -1;
    EXPECT_EQ(ScanReportLines("1 µs", s, {}, false),
              (std::vector<std::string>{"Scandauer: 1 µs", "TS-Pakete: 10", "Sync-Fehler: 0", "Fehlerhaft: 0",
                                        "Verschlüsselt: 0", "Doppelt: 0", "Daten-Fehler: 0"}));
    s.TimestampWraps = 0;
    const auto lines = ScanReportLines("1 µs", s, {}, false);
    ASSERT_GE(lines.size(), 4u);
    // With a wrap count of 0 the duration and its indented follow-up line come right after the
    // packet count, even for a zero duration.
    EXPECT_EQ(lines[2], "Dauer: 0:00:00,000");
    EXPECT_EQ(lines[3], std::string(14, ' ') + "- 0..39,768 s pro Schnitt");
}

}  // namespace
}  // namespace vudodu::streaminfo
