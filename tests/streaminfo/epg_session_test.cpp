/*
 * Exercises EpgSession's guide-event scan over recordings that samplegen builds in memory and
 * writes to temporary files. In the fast search a few chunks of the file are probed, and a new
 * file name is proposed from the events found. In the full scan every packet is read and the
 * events are listed without a name proposal. TZ is fixed to a central European rule, so local
 * times in names and listings are predictable. Further tests cover Method2Search's probe offsets
 * through a stream callback, EpgEntryLines' local-time formatting, and the parsing of a decimal
 * service id.
 */
#include "streaminfo/epg_session.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "sample_epg.h"
#include "sample_recordings.h"
#include "streaminfo/epg_listing.h"
#include "streaminfo/fast_epg_search.h"
#include "support/temp_dir.h"
#include "times/scoped_env.h"

namespace vudodu::streaminfo {
namespace {

using ts::TEventObject;
using ts::TTSInfoObject;
using ts::TEventInformationTableTimes;
using ts::kEitPresentFollowingActual;

using samplegen::Bytes;
using samplegen::GuideRecordingSpec;
using samplegen::NewsEvening;
using testing::ScopedEnv;
using testing::TempDir;

// POSIX TZ rule: standard time one hour ahead of UTC, and summer time from the last Sunday in
// March to the last Sunday in October, ending at 03:00.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr std::uint16_t kService = 28106;

// Appends each chunk that WriteGuideRecording hands to the callback, in order, so the result is
// the whole recording as one buffer.
Bytes GuideRecording(const GuideRecordingSpec& spec) {
    Bytes stream;
    samplegen::WriteGuideRecording(spec, [&stream](std::span<const std::uint8_t> chunk) {
        stream.insert(stream.end(), chunk.begin(), chunk.end());
    });
    return stream;
}

std::vector<std::u16string> Names(const std::vector<TEventObject>& events) {
    std::vector<std::u16string> names;
    for (const TEventObject& event : events) names.push_back(event.EventName);
    return names;
}

// Report lines carry counts after their label, so they are matched by prefix only.
bool HasLineStartingWith(const std::vector<std::string>& lines, std::string_view start) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(start); });
}

// Twelve chunks of 10 000 packets over 19:50 to 21:00: "Nachrichten"
// (20:00-20:15) lies in chunks 1 to 3 only.
class FastSearchTest : public ::testing::Test {
protected:
    // Twelve probe chunks, of which only chunks 1 to 3 hold the 20:00 event.
    static constexpr std::uint64_t kPackets = 12 * kProbeChunkPackets;

    // The recording is written once for the whole suite and shared by every test below. The
    // TempDir is held by a static pointer, so it outlives single tests until TearDownTestSuite
    // deletes it.
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        path_ = dir_->Write("abend.ts", GuideRecording(NewsEvening(kPackets)));
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }

    // Fills in only the search kind and service id, and passes an empty second argument. gtest's
    // ASSERT macros cannot be used in a function that returns a value, so a missing result throws
    // to end the test.
    EpgScanResult Scan(EpgSearch search, std::uint16_t serviceId) {
        EpgSettings epg;
        epg.Search = search;
        epg.ServiceId = serviceId;
        std::error_code error;
        auto result = epg_.Scan(path_, {}, epg, error);
        EXPECT_FALSE(error);
        if (!result) throw std::runtime_error("no scan result");
        return std::move(*result);
    }

    static inline TempDir* dir_ = nullptr;
    static inline std::string path_;
    // Members are built in declaration order. TZ is set before the sessions exist, and session_
    // exists before epg_ is built from it.
    ScopedEnv zone_{"TZ", kCentralEurope};
    ScanSession session_;
    EpgSession epg_{session_};
};

TEST_F(FastSearchTest, FindsTheEventBetweenTheFirstAndTheLastAndProposesItsName) {
    std::vector<std::u16string> announced;
    epg_.OnEvent = [&announced](const TEventObject& event) { announced.push_back(event.EventName); };
    // OnEvent receives each event as it is announced. The comparison below shows that the
    // announced order matches the sorted result.
    const EpgScanResult result = Scan(EpgSearch::Fast, kService);

    const std::vector<std::u16string> expected{u"Wetter", u"Nachrichten", u"Tatort"};
    EXPECT_EQ(Names(result.Events), expected);
    EXPECT_EQ(announced, expected);  // listed sorted once the search is done
    // The old name is the path's stem without directory or extension. The new name is the event
    // name, then its local start date and time with hyphens.
    EXPECT_EQ(result.OldFileName, u"abend");
    EXPECT_EQ(result.NewFileName, u"Nachrichten - 2015-03-29 20-00");
    EXPECT_EQ(result.Zone, times::ZoneRulesFromText(kCentralEurope));  // read at the start, for the listing
    // A handful of probes, not the whole file.
    EXPECT_LT(result.Scan.Statistics.PacketCount, kPackets / 3);
    // A probing search reads too little to report missing packets or a duration, so both lines are
    // left out. The packet-count line stays.
    EXPECT_FALSE(HasLineStartingWith(result.Scan.Lines, "Fehlend"));
    EXPECT_FALSE(HasLineStartingWith(result.Scan.Lines, "Dauer"));
    EXPECT_TRUE(HasLineStartingWith(result.Scan.Lines, "TS-Pakete: "));
}

TEST_F(FastSearchTest, WithoutAServiceTheFollowingEventsCountToo) {
    const EpgScanResult result = Scan(EpgSearch::Fast, 0);
    EXPECT_EQ(Names(result.Events), (std::vector<std::u16string>{u"Wetter", u"Nachrichten", u"Tatort"}));
    EXPECT_EQ(result.NewFileName, u"Nachrichten - 2015-03-29 20-00");
}

TEST_F(FastSearchTest, AbortKeepsTheEventsFoundSoFarAndEndsTheProbes) {
    // The first block of the second probe is the second block of the scan.
    session_.OnProgress = [this](std::uint64_t position, std::uint64_t) {
        // Progress positions count blocks across all probes. Position 2 is reached after the
        // second probe's first block, so that probe stops after one block.
        if (position == 2) session_.RequestAbort();
    };
    const EpgScanResult result = Scan(EpgSearch::Fast, kService);
    EXPECT_EQ(Names(result.Events), (std::vector<std::u16string>{u"Wetter", u"Tatort"}));
    // One block from each of the two probes.
    EXPECT_EQ(result.Scan.Statistics.PacketCount, 2 * kPacketsPerBlock);
    EXPECT_TRUE(result.Scan.Aborted);
    EXPECT_EQ(result.Scan.Lines.back(), "Abbruch durch Benutzer.");
    EXPECT_EQ(result.NewFileName, u"Tatort - 2015-03-29 20-15");  // of the two found, the longer
}

TEST_F(FastSearchTest, AFullScanListsEveryEventAsItComes) {
    EpgSettings epg;
    // Epg is switched on without a search kind, which gives the full scan: every packet is read
    // and no name is proposed, so NewFileName stays unset.
    epg.Epg = true;
    std::error_code error;
    const auto all = epg_.Scan(path_, {}, epg, error);
    ASSERT_TRUE(all);
    EXPECT_EQ(Names(all->Events), (std::vector<std::u16string>{u"Wetter", u"Nachrichten", u"Tatort"}));
    EXPECT_EQ(all->Scan.Statistics.PacketCount, kPackets);
    EXPECT_EQ(all->Scan.Statistics.DataErrors.Count, 0);
    EXPECT_FALSE(all->NewFileName);

    // With the EPG switch off no section is looked at.
    const auto none = epg_.Scan(path_, {}, {}, error);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->Events.empty());
}

TEST(FastEpgSearch, ReadsARecordingWithoutEventsOnce) {
    TempDir dir;
    // Six chunks with the events removed.
    GuideRecordingSpec spec = NewsEvening(6 * kProbeChunkPackets);
    spec.Events.clear();
    const std::string path = dir.Write("stumm.ts", GuideRecording(spec));
    ScanSession session;
    EpgSession epg(session);
    EpgSettings settings;
    settings.Search = EpgSearch::Fast;
    std::error_code error;
    const auto result = epg.Scan(path, {}, settings, error);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->Events.empty());
    // With no event found, the fast search ends up reading every packet exactly once instead of
    // probing the same parts again.
    EXPECT_EQ(result->Scan.Statistics.PacketCount, spec.Packets);
    // Unlike the full scan, the fast search sets the name to an empty string and gives the reason
    // in NoProposalNote.
    EXPECT_EQ(result->NewFileName, u"");
    EXPECT_EQ(result->NoProposalNote, u"Kein Namensvorschlag: Die schnelle EPG-Suche hat keine Sendung gefunden.");
}

// The name comes from the recording's own service only: the one its header
// names, else the program of the stream's PMT, else of its PAT, else the
// service with the most events.
TEST(FastSearchProposal, TakesTheEventsOfTheRecordingsServiceOnly) {
    TempDir dir;
    ScopedEnv zone("TZ", kCentralEurope);
    struct Case {
        const char* What;
        samplegen::MultiplexPrograms Stream;
        std::uint16_t HeaderService;
        std::uint16_t Service;
        std::u16string Proposal;
    };
    // Stream gives the programs listed in the PAT, then those in the PMT. With a header service of
    // 0, a single PMT program wins, then a single PAT program. In the fourth case both lists name
    // two programs, and the choice falls to service 300, the one with the most events.
    const Case cases[] = {
        {"the header's service", {{200}, {200}}, 100, 100, u"Film A - 2026-03-14 20-00"},
        {"the PMT's program", {{100, 200}, {200}}, 0, 200, u"Film B - 2026-03-14 20-00"},
        {"the PAT's only program", {{100}, {}}, 0, 100, u"Film A - 2026-03-14 20-00"},
        {"the service with the most events", {{100, 200}, {100, 200}}, 0, 300, u"Nacht C - 2026-03-14 21-30"},
        {"without PAT and PMT", {{}, {}}, 0, 300, u"Nacht C - 2026-03-14 21-30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The same file name is rewritten for each case, and each case gets a fresh session.
        const std::string path = dir.Write("multi.ts", samplegen::ThreeServiceMultiplex(c.Stream));
        ScanSession session;
        EpgSession epg(session);
        EpgSettings settings;
        settings.Search = EpgSearch::Fast;
        settings.ServiceId = c.HeaderService;
        std::error_code error;
        const auto result = epg.Scan(path, {}, settings, error);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->ProposalServiceId, c.Service);
        EXPECT_EQ(result->NewFileName, c.Proposal);
        EXPECT_EQ(result->NoProposalNote, u"");
        if (c.HeaderService == 0) {
            // The choice of service affects only the name proposal, not the event list.
            EXPECT_EQ(result->Events.size(), 7u);  // the listing keeps every service
        }
    }

    // A service without events in the stream: no name, and the reason.
    const std::string path = dir.Write("multi.ts", samplegen::ThreeServiceMultiplex({}));
    ScanSession session;
    EpgSession epg(session);
    EpgSettings settings;
    settings.Search = EpgSearch::Fast;
    settings.ServiceId = 999;
    std::error_code error;
    const auto result = epg.Scan(path, {}, settings, error);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->NewFileName, u"");
    EXPECT_EQ(result->NoProposalNote, u"Kein Namensvorschlag: Die schnelle EPG-Suche hat keine Sendung gefunden.");
}

TEST(Method2Search, ProbesTheStartAndEveryMillionthPacketUntilAnEvent) {
    TempDir dir;
    // A 3000-packet piece whose first block already holds three events.
    const Bytes piece = GuideRecording(NewsEvening(3000));
    std::vector<std::uint64_t> offsets;
    TTSInfoObject scanner;
    scanner.SectionProcessing = true;
    TEventInformationTableTimes table;
    // Present/following sections are routed to the table's handler, so the table collects the
    // events while the scanner reads blocks.
    scanner.SectionHandlers[kEitPresentFollowingActual] = [&table](std::span<const std::uint8_t> section) {
        return Code(table.EventSectionHandler(section));
    };
    // One reusable block buffer of kPacketsPerBlock 188-byte packets, shared by every probe.
    std::vector<std::uint8_t> block(kPacketsPerBlock * 188);
    // The stream claims 2,500,000 packets of 188 bytes. The read callback records each probe's
    // byte offset. It then feeds the same piece from its start whatever the offset, so every probe
    // sees the same events. The last callback reports that no abort was requested.
    const ScanStream stream{2'500'000 * 188, 188,
                             [&](std::uint64_t offset, std::uint64_t limit) {
                                 offsets.push_back(offset);
                                 std::size_t position = 0;
                                 scanner.ScanBlocks(
                                     [&](std::span<std::uint8_t> into) {
                                         // Copies at most what is left of the piece. Once the
                                         // piece is used up the reader returns 0, which ends that
                                         // probe's reads.
                                         const std::size_t n = std::min(into.size(), piece.size() - position);
                                         std::copy_n(piece.begin() + static_cast<std::ptrdiff_t>(position), n,
                                                     into.begin());
                                         position += n;
                                         return n;
                                     },
                                     kPacketsPerBlock, limit, 188, block);
                             },
                             [] { return false; }};
    // Statistics are cleared first, so PacketCount below counts only the probes' packets.
    scanner.ResetStatistics();
    Method2Search(stream, scanner, table);
    // Probes start at packet 0, 1,000,000 and 2,000,000. Each offset is in bytes, which is packets
    // times 188.
    EXPECT_EQ(offsets, (std::vector<std::uint64_t>{0, 1'000'000 * 188, 2'000'000 * 188}));
    EXPECT_EQ(scanner.Statistics.PacketCount, 3 * kPacketsPerBlock);  // one block each
    // The first block reaches from 17:50 to 18:13: "Wetter", "Nachrichten" and "Tatort".
    EXPECT_EQ(table.Events().size(), 3u);
}

TEST(EpgEntryLines, ShowsLocalTimesTheIdAndTheTexts) {
    const times::ZoneRules zone = times::ZoneRulesFromText(kCentralEurope);
    TEventObject event;
    event.EventId = 1002;
    event.StartTime = samplegen::UnixTime(2015, 3, 29, 18, 0);
    event.Duration = 15 * 60;
    event.EventName = u"Nachrichten";
    event.ShortText = u"Tagesschau";
    event.ExtendedText = u"Themen des Tages.\r\nMit dem Wetter.";
    const DateTimeFormat format;
    // On the day summer time begins, 18:00 UTC is already summer time at UTC+2, so the entry shows
    // 20:00-20:15. The list has a header line, the name, the short text, the extended text with
    // its line break kept, and a closing empty line.
    EXPECT_EQ(EpgEntryLines(event, format, zone),
              (std::vector<std::u16string>{u"29.03.2015 20:00-20:15, Event-ID: 1002", u"Nachrichten", u"Tagesschau",
                                           u"Themen des Tages.\r\nMit dem Wetter.", u""}));

    // Across the change to summer time the end is local by the rule of its own moment.
    event.StartTime = samplegen::UnixTime(2015, 3, 29, 0, 30);
    event.Duration = 60 * 60;
    event.ShortText.clear();
    event.ExtendedText.clear();
    // 00:30 UTC is 01:30 at UTC+1. The end, one hour later at 01:30 UTC, falls after the switch
    // and is shown at UTC+2 as 03:30. With both texts empty the list is one line shorter.
    EXPECT_EQ(EpgEntryLines(event, format, zone), (std::vector<std::u16string>{u"29.03.2015 01:30-03:30, Event-ID: 1002",
                                                                         u"Nachrichten", u"", u""}));
}

TEST(ServiceIdFromText, TakesDecimalServiceIdsOnly) {
    // Only plain decimal text within 16 bits counts as a service id. Empty text, letters, trailing
    // characters and 65536 all give 0, which stands for no service.
    EXPECT_EQ(ServiceIdFromText("28106"), 28106);
    EXPECT_EQ(ServiceIdFromText(""), 0);
    EXPECT_EQ(ServiceIdFromText("abc"), 0);
    EXPECT_EQ(ServiceIdFromText("12a"), 0);
    EXPECT_EQ(ServiceIdFromText("65536"), 0);
    // A service id selects filter 4, and no service (0) selects 0.
    EXPECT_EQ(RunningStatusFilterFor(28106), 4);
    EXPECT_EQ(RunningStatusFilterFor(0), 0);
}

}  // namespace
}  // namespace vudodu::streaminfo
