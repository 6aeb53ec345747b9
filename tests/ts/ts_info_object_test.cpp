#include "ts/ts_info_object.h"

#include <gtest/gtest.h>

#include "sample_streams.h"
#include "scan_fixture.h"
#include "streaminfo/scan_report.h"
#include "ts/section_crc.h"

namespace vudodu::ts {
namespace {

using samplegen::BuildPacket;
using samplegen::Bytes;
using samplegen::PayloadPacket;
using samplegen::PesPacket;
using samplegen::TsMux;
using samplegen::TsPacketSpec;

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

Bytes Packet(std::uint16_t pid, bool unitStart, std::uint8_t continuity, const Bytes& payload) {
    return BuildPacket(PayloadPacket(pid, unitStart, continuity, payload));
}

// A packet whose payload ends exactly with the bytes given: adaptation
// stuffing fills the rest, as multiplexers send the end of a PES packet.
Bytes Fitted(std::uint16_t pid, bool unitStart, std::uint8_t continuity, const Bytes& payload,
             bool discontinuity = false) {
    TsPacketSpec spec = PayloadPacket(pid, unitStart, continuity, payload);
    if (payload.size() < 184) spec.AdaptationLength = static_cast<std::uint8_t>(183 - payload.size());
    spec.Discontinuity = discontinuity;
    return BuildPacket(spec);
}

Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t count) {
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                 bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), from + count)));
}

Bytes Filler(std::size_t n, std::uint8_t seed = 0) {
    Bytes bytes(n);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    return bytes;
}

// Records every unit a handler is given.
struct Recorder {
    std::vector<Bytes> Units;
    std::vector<std::uint16_t> Pids;
    int Result = 0;
    TTSInfoObject::SectionHandler Sections() {
        return [this](std::span<const std::uint8_t> s) {
            Units.emplace_back(s.begin(), s.end());
            return Result;
        };
    }
    TTSInfoObject::PesHandler Pes() {
        return [this](std::uint16_t pid, std::span<const std::uint8_t> p) {
            Units.emplace_back(p.begin(), p.end());
            Pids.push_back(pid);
            return Result;
        };
    }
};

TEST(TTSInfoObject, DefaultsBeforeAnyScan) {
    TTSInfoObject scanner;
    EXPECT_EQ(scanner.PidKinds[0], pkSection);
    EXPECT_EQ(scanner.PidKinds[2], pkSection);
    EXPECT_EQ(scanner.PidKinds[3], pkUndecided);
    EXPECT_EQ(scanner.PidKinds[kNullPid], pkUndecided);
    for (int id = 0; id < 256; ++id) {
        const bool installed = id == 0x00 || id == 0x02 || id == 0x42 || id == 0x46 || id == 0x73;
        EXPECT_EQ(static_cast<bool>(scanner.SectionHandlers[id]), installed) << "table_id " << id;
        EXPECT_EQ(static_cast<bool>(scanner.PesHandlers[id]), id == 0xBD) << "stream_id " << id;
    }
    scanner.ResetStatistics();
    EXPECT_EQ(scanner.Statistics.TimestampWraps, -1);
    EXPECT_TRUE(scanner.PidCounts().empty());
}

TEST(TTSInfoObject, MisalignedPacketsCountOneSyncErrorEachAndAreAnalysedAllTheSame) {
    TsMux mux;
    for (int i = 0; i < 10; ++i) mux.Null();
    const Bytes stream = Join({{0x00}, mux.Stream()});  // one stray byte shifts every packet
    TTSInfoObject scanner;
    const ScanStatistics s = ScanFresh(scanner, stream);
    EXPECT_EQ(s.PacketCount, 10u);  // the last, partial packet is ignored
    EXPECT_EQ(s.SyncErrors, (ErrorCounter{10, 1}));
    // Every shifted packet starts with the last byte of a null packet: its
    // header is "FF 47 1F FF", read as PID 0x071F with scrambling bits set.
    EXPECT_EQ(s.ScrambledPackets, (ErrorCounter{10, 1}));
    EXPECT_EQ(scanner.PidCounts(), (std::vector<PidCount>{{0x071F, 10}}));
}

TEST(TTSInfoObject, TimestampsOf192BytePacketsCountTheirWraps) {
    TsMux mux(192);
    for (const std::uint32_t t : {0x3FFFFFF0u, 0x00000010u, 0x20000000u, 0x10000000u}) {
        mux.SetClock(t);
        mux.Null();
    }
    Bytes stream = mux.Take();
    stream[192] |= 0xC0;  // the two top bits of the prefix are not part of the timestamp

    TTSInfoObject scanner;
    scanner.ResetStatistics();
    Scan(scanner, Slice(stream, 0, 2 * 192), 192);
    EXPECT_EQ(scanner.Statistics.TimestampWraps, 1);
    EXPECT_EQ(scanner.Statistics.FirstTimestamp, 0x3FFFFFF0u);
    EXPECT_EQ(scanner.Statistics.LastTimestamp, 0x10u);
    // One whole period and 32 ticks.
    EXPECT_EQ(streaminfo::DurationMilliseconds(scanner.Statistics), 0u);

    // A later call starts without a previous timestamp: its first packet
    // counts one wrap, as the stream may continue anywhere.
    Scan(scanner, Slice(stream, 2 * 192, 2 * 192), 192);
    EXPECT_EQ(scanner.Statistics.TimestampWraps, 3);
    EXPECT_EQ(scanner.Statistics.LastTimestamp, 0x10000000u);
    EXPECT_EQ(streaminfo::DurationMilliseconds(scanner.Statistics),
              ((std::uint64_t{3} << 30) + 0x10000000u - 0x3FFFFFF0u + 13500) / 27000);
}

TEST(TTSInfoObject, AnImmediateRepeatIsADuplicateAndAThirdCopyIsMissing) {
    // Each packet carries a PES packet of its own.
    const Bytes pes = PesPacket(0xC0, Filler(184 - 14));
    ASSERT_EQ(pes.size(), 184u);
    const Bytes stream = Join({Packet(0x100, true, 0, pes), Packet(0x100, true, 1, pes), Packet(0x100, true, 1, pes),
                               Packet(0x100, true, 1, pes), Packet(0x100, true, 2, pes), BuildPacket({}),
                               Packet(0x100, true, 2, pes)});
    TTSInfoObject scanner;
    Recorder audio;
    scanner.PesHandlers[0xC0] = audio.Pes();
    const ScanStatistics s = ScanFresh(scanner, stream);
    EXPECT_EQ(s.DuplicatePackets, (ErrorCounter{1, 3}));
    // The third copy, and a repeat that is not adjacent, are gaps.
    EXPECT_EQ(s.MissingPackets, (ErrorCounter{2, 4}));
    EXPECT_EQ(s.DataErrors.Count, 0);
    EXPECT_EQ(audio.Units.size(), 5u);  // the duplicate's payload is skipped
    EXPECT_EQ(audio.Pids, std::vector<std::uint16_t>(5, 0x100));
    EXPECT_EQ(scanner.PidCounts(), (std::vector<PidCount>{{0x100, 6}, {kNullPid, 1}}));
}

// A unit that spans two packets, then a new unit on the same PID.
struct ContinuityCase {
    const char* What;
    bool SendSecondHalf;
    std::uint8_t NextContinuity;
    bool Discontinuity;
    std::int64_t Missing;
    std::int64_t DataErrors;
};

void CheckContinuityCases(const Bytes& first, const Bytes& second, bool pes) {
    const ContinuityCase cases[] = {
        {"complete", true, 2, false, 0, 0},
        {"second half lost", false, 2, false, 1, 0},
        {"second half left out, counter in order", false, 1, false, 0, 1},
        {"discontinuity indicated", false, 9, true, 0, 0},
    };
    for (const ContinuityCase& c : cases) {
        const Bytes header = pes ? Bytes{} : Bytes{0};  // pointer_field
        Bytes stream = Packet(0x30, true, 0, Join({header, Slice(first, 0, 184 - header.size())}));
        if (c.SendSecondHalf) stream = Join({stream, Fitted(0x30, false, 1, Slice(first, 184 - header.size(), 184))});
        stream = Join({stream, Fitted(0x30, true, c.NextContinuity, Join({header, second}), c.Discontinuity)});

        TTSInfoObject scanner;
        Recorder handler;
        if (pes) scanner.PesHandlers[0xC0] = handler.Pes();
        else scanner.SectionHandlers[0x42] = handler.Sections();
        const ScanStatistics s = ScanFresh(scanner, stream);
        EXPECT_EQ(s.MissingPackets.Count, c.Missing) << c.What;
        EXPECT_EQ(s.DataErrors.Count, c.DataErrors) << c.What;
        ASSERT_EQ(handler.Units.size(), c.SendSecondHalf ? 2u : 1u) << c.What;
        if (c.SendSecondHalf) {
            EXPECT_EQ(handler.Units[0], first) << c.What;
        }
        EXPECT_EQ(handler.Units.back(), second) << c.What;
    }
}

TEST(TTSInfoObject, AContinuityGapDropsAPartialSectionWithoutADataError) {
    const Bytes first = samplegen::LongSection({0x42, 1, 0, true, 0, 0}, Filler(250));
    const Bytes second = samplegen::LongSection({0x42, 1, 0, true, 0, 0}, Filler(20, 9));
    CheckContinuityCases(first, second, false);
}

TEST(TTSInfoObject, AContinuityGapDropsAPartialPesPacketWithoutADataError) {
    CheckContinuityCases(PesPacket(0xC0, Filler(300)), PesPacket(0xC0, Filler(40, 3)), true);
}

TEST(TTSInfoObject, BadCrcsCountWhereAHandlerChecksThem) {
    samplegen::LocalTimeOffset germany;
    struct Case {
        const char* What;
        std::uint16_t Pid;
        Bytes Section;
        bool InstallEventHandler;
        std::int64_t DataErrors;
    };
    const samplegen::EitService service{28106, 1019, 1};
    const Case cases[] = {
        {"PAT", 0, samplegen::PatSection(1019, {{28106, 100}}), false, 1},
        {"TOT", 0x14, samplegen::TotSection(1773515700, {germany}), false, 1},
        {"EIT with the event handler", 0x12, samplegen::EitSection(service, 0, {}), true, 1},
        {"EIT without a handler", 0x12, samplegen::EitSection(service, 0, {}), false, 0},
        {"PMT, accepted unchecked", 100, samplegen::PmtSection(28106, 101, {}), false, 0},
    };
    for (const Case& c : cases) {
        for (const bool sections : {true, false}) {
            Bytes broken = c.Section;
            broken[broken.size() - 2] ^= 0x40;
            TsMux mux;
            mux.Section(c.Pid, broken);
            TTSInfoObject scanner;
            if (c.InstallEventHandler)
                scanner.SectionHandlers[0x4E] = [](std::span<const std::uint8_t> s) { return SectionCrcOk(s) ? 0 : 1; };
            scanner.SectionProcessing = sections;
            const ScanStatistics s = ScanFresh(scanner, mux.Stream());
            EXPECT_EQ(s.DataErrors, sections ? (ErrorCounter{c.DataErrors, c.DataErrors > 0 ? 1u : 0u})
                                             : ErrorCounter{})
                << c.What << (sections ? "" : ", sections off");
        }
    }
}

TEST(TTSInfoObject, APointerFieldBeyondThePayloadDropsTheNewSection) {
    const samplegen::EitService service{28106, 1019, 1};
    const Bytes eit = samplegen::EitSection(service, 0, {});
    const Bytes stream = Join({Packet(0x12, true, 0, Join({{200}, eit})), Packet(0x12, true, 1, Join({{0}, eit}))});
    TTSInfoObject scanner;
    Recorder events;
    scanner.SectionHandlers[0x4E] = events.Sections();
    const ScanStatistics s = ScanFresh(scanner, stream);
    EXPECT_EQ(s.DataErrors, (ErrorCounter{1, 1}));
    ASSERT_EQ(events.Units.size(), 1u);  // only the section of the second packet
    EXPECT_EQ(events.Units[0], eit);
}

TEST(TTSInfoObject, SectionsAreCutFromPacketsWhereverTheyStartAndEnd) {
    const Bytes long1 = samplegen::LongSection({0x42, 7, 0, true, 0, 0}, Filler(400, 1));  // 412 bytes
    const Bytes short1 = samplegen::LongSection({0x42, 7, 0, true, 0, 0}, Filler(10, 2));
    const Bytes short2 = samplegen::LongSection({0x46, 7, 0, true, 0, 0}, Filler(30, 3));
    // Packet 1: the first 183 bytes of long1. Packet 2: its next 184 bytes.
    // Packet 3: pointer_field 45 over its last 45 bytes, then two whole
    // sections and stuffing.
    const Bytes stream = Join({Packet(0x40, true, 0, Join({{0}, Slice(long1, 0, 183)})),
                               Packet(0x40, false, 1, Slice(long1, 183, 184)),
                               Packet(0x40, true, 2, Join({{45}, Slice(long1, 367, 45), short1, short2}))});
    TTSInfoObject scanner;
    Recorder tables;
    scanner.SectionHandlers[0x42] = tables.Sections();
    scanner.SectionHandlers[0x46] = tables.Sections();
    const ScanStatistics s = ScanFresh(scanner, stream);
    EXPECT_EQ(s.DataErrors.Count, 0);
    EXPECT_EQ(tables.Units, (std::vector<Bytes>{long1, short1, short2}));
    EXPECT_EQ(scanner.PidStatistics(0x40)->State, asReady);
}

TEST(TTSInfoObject, AHandlerRejectingASectionCountsADataErrorAndDropsTheRestOfThePacket) {
    const Bytes a = samplegen::LongSection({0x42, 7, 0, true, 0, 0}, Filler(10));
    const Bytes stream = Packet(0x40, true, 0, Join({{0}, a, a}));
    TTSInfoObject scanner;
    Recorder tables;
    tables.Result = 4;
    scanner.SectionHandlers[0x42] = tables.Sections();
    EXPECT_EQ(ScanFresh(scanner, stream).DataErrors, (ErrorCounter{1, 1}));
    EXPECT_EQ(tables.Units.size(), 1u);
    EXPECT_EQ(scanner.PidStatistics(0x40)->State, asIdle);
}

TEST(TTSInfoObject, APesPacketOfExactly184BytesIsHandedOverInPlaceAndLeavesNothingPending) {
    const Bytes pes = PesPacket(0xBD, Filler(178));
    const Bytes stream = Join({Packet(0x66, true, 0, pes), Packet(0x66, true, 1, pes)});
    TTSInfoObject scanner;
    std::vector<std::size_t> sizes;
    std::vector<const std::uint8_t*> where;
    scanner.PesHandlers[0xBD] = [&](std::uint16_t, std::span<const std::uint8_t> p) {
        sizes.push_back(p.size());
        where.push_back(p.data());
        return 0;
    };
    std::vector<std::uint8_t> block(1000 * 188);
    MemoryStream source(stream);
    scanner.ResetStatistics();
    scanner.ScanBlocks(std::ref(source), 1000, 0, 188, block);
    EXPECT_EQ(scanner.Statistics.DataErrors.Count, 0);
    EXPECT_EQ(sizes, (std::vector<std::size_t>{184, 184}));
    EXPECT_EQ(where[1], block.data() + 188 + 4);  // inside the block, not a copy
    const TPidStatistics* record = scanner.PidStatistics(0x66);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Kind, pkPes);
    EXPECT_EQ(record->State, asReady);
    EXPECT_EQ(record->Buffer.capacity(), 0u);
}

TEST(TTSInfoObject, APesPacketWithoutLengthRunsToTheNextUnitStart) {
    const Bytes first = PesPacket(0xE0, Filler(1000, 5), true);
    const Bytes second = PesPacket(0xE0, Filler(700, 6), true);
    TsMux mux;
    mux.Pes(0x101, first);
    mux.Pes(0x101, second);
    mux.Pes(0x101, first);
    for (const bool handled : {false, true}) {
        TTSInfoObject scanner;
        Recorder video;
        if (handled) scanner.PesHandlers[0xE0] = video.Pes();
        const ScanStatistics s = ScanFresh(scanner, mux.Stream());
        EXPECT_EQ(s.DataErrors.Count, 0) << handled;
        const TPidStatistics* record = scanner.PidStatistics(0x101);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->State, asBody);  // the last one runs on
        if (handled) {
            // The last packet has no successor yet and is not handed over.
            EXPECT_EQ(video.Units, (std::vector<Bytes>{first, second}));
        } else {
            EXPECT_EQ(record->Buffer.capacity(), 0u);  // nobody wants it, nothing is copied
        }
    }
}

TEST(TTSInfoObject, ALengthOfZeroWithoutAStartCodeIsStillADataError) {
    // A PID known to carry PES packets, then a unit start whose start code is
    // broken: its length 0 makes no unbounded packet of it.
    const Bytes stream = Join({Packet(0x102, true, 0, PesPacket(0xC0, Filler(184 - 14))),
                               Fitted(0x102, true, 1, {0x00, 0x00, 0x02, 0xE0, 0x00, 0x00})});
    TTSInfoObject scanner;
    EXPECT_EQ(ScanFresh(scanner, stream).DataErrors, (ErrorCounter{1, 2}));
}

TEST(TTSInfoObject, ThePacketLimitIsTestedAtBlockEnds) {
    TsMux mux;
    for (int i = 0; i < 3000; ++i) mux.Null();
    TTSInfoObject scanner;
    std::vector<std::uint64_t> progress;
    scanner.OnProgress = [&](TTSInfoObject& s, std::uint64_t limit, std::uint64_t count) {
        EXPECT_EQ(&s, &scanner);
        EXPECT_EQ(limit, 1500u);
        progress.push_back(count);
    };
    scanner.ResetStatistics();
    Scan(scanner, mux.Stream(), 188, 1500);
    EXPECT_EQ(scanner.Statistics.PacketCount, 2000u);
    EXPECT_EQ(progress, (std::vector<std::uint64_t>{1000, 2000}));
}

TEST(TTSInfoObject, AnAbortEndsTheScanAfterTheCurrentBlock) {
    TsMux mux;
    for (int i = 0; i < 2500; ++i) mux.Null();
    TTSInfoObject scanner;
    scanner.RequestAbort();  // cleared when a scan starts
    std::vector<std::uint64_t> progress;
    scanner.OnProgress = [&](TTSInfoObject& s, std::uint64_t, std::uint64_t count) {
        progress.push_back(count);
        if (count >= 2000) s.RequestAbort();
    };
    scanner.ResetStatistics();
    Scan(scanner, mux.Stream());
    EXPECT_EQ(progress, (std::vector<std::uint64_t>{1000, 2000}));
    EXPECT_TRUE(scanner.AbortRequested());

    // Without an abort, the short last block ends the scan; a stream that
    // ends with a block boundary gets one more call for its empty block.
    progress.clear();
    scanner.OnProgress = [&](TTSInfoObject&, std::uint64_t, std::uint64_t count) { progress.push_back(count); };
    scanner.ResetStatistics();
    Scan(scanner, Slice(mux.Stream(), 0, 2000 * 188 + 100));
    EXPECT_EQ(progress, (std::vector<std::uint64_t>{1000, 2000, 2000}));
}

TEST(TTSInfoObject, IgnoredPidsAreCountedButNotLookedInto) {
    const Bytes stream = Join({Packet(0x200, true, 0, {0x00, 0x00, 0x02, 0xE0, 0x00, 0x10}),
                               Packet(0x200, true, 1, {0x00, 0x00, 0x02, 0xE0, 0x00, 0x10})});
    TTSInfoObject scanner;
    scanner.PidKinds[0x200] = pkIgnore;
    const ScanStatistics s = ScanFresh(scanner, stream);
    EXPECT_EQ(s.DataErrors.Count, 0);
    EXPECT_EQ(scanner.PidCounts(), (std::vector<PidCount>{{0x200, 2}}));
}

TEST(TTSInfoObject, EveryPidBeginningALongPesPacketCostsOnlyWhatItReceived) {
    // 8192 PIDs, each starting a teletext PES packet that claims 64 kB.
    Bytes stream;
    const Bytes start = PesPacket(0xBD, Filler(184 - 6));
    Bytes claimsMore = start;
    claimsMore[4] = claimsMore[5] = 0xFF;
    for (std::uint16_t pid = 0; pid < kPidCount; ++pid) {
        const Bytes packet = Packet(pid, true, 0, claimsMore);
        stream.insert(stream.end(), packet.begin(), packet.end());
    }
    TTSInfoObject scanner;
    scanner.ResetStatistics();
    Scan(scanner, stream);
    std::size_t buffered = 0;
    for (std::uint16_t pid = 0; pid < kPidCount; ++pid) {
        const TPidStatistics* record = scanner.PidStatistics(pid);
        ASSERT_NE(record, nullptr);
        buffered += record->Buffer.capacity();
    }
    // Each PID holds at most the payload it got, not a 64 kB buffer each.
    EXPECT_LE(buffered, kPidCount * 256);
    EXPECT_EQ(scanner.PidCounts().size(), kPidCount);
    scanner.ReleaseStatistics();
    EXPECT_EQ(scanner.PidStatistics(0x100), nullptr);
}

// Private stream 1 without a decoder has only the default handler, which
// never looks at a packet: nothing is collected for it, so however many
// PIDs open one at once, none is dropped for memory.
TEST(TTSInfoObject, PrivateStream1WithoutADecoderIsNeitherCollectedNorDropped) {
    const std::size_t opened = TTSInfoObject::kCollectBudget / kMaxPesSize + 3;
    Bytes claimsMore = PesPacket(0xBD, Filler(184 - 6));
    claimsMore[4] = claimsMore[5] = 0xFF;
    TsMux mux;
    for (std::uint16_t pid = 0x20; pid < 0x20 + opened; ++pid) mux.Pes(pid, claimsMore);
    const Bytes openings = mux.Take();
    for (std::uint16_t pid = 0x20; pid < 0x20 + opened; ++pid) mux.Pes(pid, PesPacket(0xBD, Filler(300)));
    TTSInfoObject scanner;
    ScanFresh(scanner, openings);
    for (std::uint16_t pid = 0x20; pid < 0x20 + opened; ++pid)
        EXPECT_EQ(scanner.PidStatistics(pid)->Buffer.capacity(), 0u) << pid;
    Scan(scanner, mux.Stream());
    EXPECT_EQ(scanner.Statistics.DroppedUnits.Count, 0);
    // Each long packet is cut short by the next start, as with any handler.
    EXPECT_EQ(scanner.Statistics.DataErrors.Count, static_cast<std::int64_t>(opened));
}

// Records what a piece handler is given: the pieces of each packet joined,
// and the flags in the order they came.
struct PieceRecorder {
    std::vector<Bytes> Packets;
    std::string Flags;  // F first, L last, B both, - neither
    TTSInfoObject::PesPieceHandler Handler() {
        return [this](std::uint16_t, std::span<const std::uint8_t> piece, bool first, bool last) {
            if (first) Packets.emplace_back();
            Packets.back().insert(Packets.back().end(), piece.begin(), piece.end());
            Flags += first && last ? 'B' : first ? 'F' : last ? 'L' : '-';
            return 0;
        };
    }
};

TEST(TTSInfoObject, APieceHandlerGetsEachPesPacketAsItArrivesAndNothingIsCollected) {
    struct Case {
        const char* What;
        Bytes First;
        Bytes Second;
        std::vector<Bytes> Expected;
        const char* Flags;
    };
    const Bytes small = PesPacket(0xBD, Filler(100));
    const Bytes large = PesPacket(0xBD, Filler(400, 1));
    const Bytes open = PesPacket(0xBD, Filler(300, 2), true);
    const Case cases[] = {
        {"each in one packet", small, small, {small, small}, "BB"},
        {"spanning three packets", large, small, {large, small}, "F--LB"},
        // The header alone comes first, then each packet's payload.
        {"without a length", open, small, {open, small}, "F--LB"},
    };
    for (const Case& c : cases) {
        TsMux mux;
        mux.Pes(0x300, c.First);
        mux.Pes(0x300, c.Second);
        TTSInfoObject scanner;
        PieceRecorder pieces;
        Recorder whole;
        scanner.PesPieceHandlers[0xBD] = pieces.Handler();
        scanner.PesHandlers[0xBD] = whole.Pes();
        const ScanStatistics s = ScanFresh(scanner, mux.Stream());
        EXPECT_EQ(s.DataErrors.Count, 0) << c.What;
        EXPECT_EQ(pieces.Packets, c.Expected) << c.What;
        EXPECT_EQ(pieces.Flags, c.Flags) << c.What;
        EXPECT_TRUE(whole.Units.empty()) << c.What;
        EXPECT_EQ(scanner.PidStatistics(0x300)->Buffer.capacity(), 0u) << c.What;
    }
}

// The starts of PES packets reach the listener only on the PIDs it marked,
// whatever their stream_id and whether or not a handler takes the packets.
TEST(TTSInfoObject, ThePesStartListenerHearsOnlyTheMarkedPids) {
    const Bytes video = PesPacket(0xE0, Filler(500, 3), true, 900000);
    const Bytes audio = PesPacket(0xC0, Filler(300, 4), false, 905000);
    const Bytes teletext = PesPacket(0xBD, Filler(100));
    TsMux mux;
    for (int round = 0; round < 2; ++round) {
        mux.Pes(0x101, video);
        mux.Pes(0x102, audio);
        mux.Pes(0x103, teletext);
    }
    TTSInfoObject scanner;
    PieceRecorder pieces;
    scanner.PesPieceHandlers[0xBD] = pieces.Handler();
    std::vector<std::pair<std::uint16_t, Bytes>> starts;
    scanner.OnPesStart = [&starts](std::uint16_t pid, std::span<const std::uint8_t> start) {
        starts.emplace_back(pid, Bytes(start.begin(), start.begin() + 19));
    };
    scanner.PesStartPids.set(0x101);
    scanner.PesStartPids.set(0x103);
    EXPECT_EQ(ScanFresh(scanner, mux.Stream()).DataErrors.Count, 0);
    const Bytes videoHead(video.begin(), video.begin() + 19), teletextHead(teletext.begin(), teletext.begin() + 19);
    EXPECT_EQ(starts, (std::vector<std::pair<std::uint16_t, Bytes>>{
                          {0x101, videoHead}, {0x103, teletextHead}, {0x101, videoHead}, {0x103, teletextHead}}));
    EXPECT_EQ(pieces.Packets, (std::vector<Bytes>{teletext, teletext}));  // the handler gets its packets all the same
}

TEST(TTSInfoObject, APieceHandlerRefusingAPacketCountsADataErrorAndSkipsItsRest) {
    TsMux mux;
    mux.Pes(0x300, PesPacket(0xBD, Filler(400)));
    mux.Pes(0x300, PesPacket(0xBD, Filler(400)));
    TTSInfoObject scanner;
    int calls = 0;
    scanner.PesPieceHandlers[0xBD] = [&](std::uint16_t, std::span<const std::uint8_t>, bool first, bool) {
        ++calls;
        return first ? 0 : 4;
    };
    EXPECT_EQ(ScanFresh(scanner, mux.Stream()).DataErrors, (ErrorCounter{2, 1}));
    EXPECT_EQ(calls, 4);  // header and first payload piece of each packet
}

// A handler whose own store is full keeps nothing more, but the unit was
// sound: it counts as a drop, and the PID goes on with its next units.
TEST(TTSInfoObject, AHandlerOutOfItsOwnBudgetCountsADropNotADataError) {
    const Bytes a = samplegen::LongSection({0x42, 7, 0, true, 0, 0}, Filler(10));
    TTSInfoObject scanner;
    Recorder tables;
    tables.Result = TTSInfoObject::kDroppedForMemory;
    scanner.SectionHandlers[0x42] = tables.Sections();
    const ScanStatistics sections = ScanFresh(scanner, Packet(0x40, true, 0, Join({{0}, a, a})));
    EXPECT_EQ(sections.DroppedUnits, (ErrorCounter{2, 1}));
    EXPECT_EQ(sections.DataErrors.Count, 0);
    EXPECT_EQ(tables.Units.size(), 2u);

    TsMux mux;
    mux.Pes(0x300, PesPacket(0xBD, Filler(400)));
    mux.Pes(0x300, PesPacket(0xBD, Filler(400)));
    TTSInfoObject pesScanner;
    int calls = 0;
    pesScanner.PesPieceHandlers[0xBD] = [&](std::uint16_t, std::span<const std::uint8_t>, bool first, bool) {
        ++calls;
        return first ? 0 : TTSInfoObject::kDroppedForMemory;
    };
    const ScanStatistics pes = ScanFresh(pesScanner, mux.Stream());
    EXPECT_EQ(pes.DroppedUnits.Count, 6);
    EXPECT_EQ(pes.DataErrors.Count, 0);
    EXPECT_EQ(calls, 8);  // every piece of both packets
}

TEST(TTSInfoObject, UnitsBeyondTheSharedBudgetAreDroppedAndCountedUntilTheBudgetIsFreeAgain) {
    const std::size_t fitting = TTSInfoObject::kCollectBudget / kMaxPesSize;
    const std::size_t opened = fitting + 3;
    Bytes claimsMore = PesPacket(0xC0, Filler(184 - 14));  // one TS packet each
    claimsMore[4] = claimsMore[5] = 0xFF;
    const Bytes complete = PesPacket(0xC0, Filler(300, 4));
    TsMux mux;
    for (std::uint16_t pid = 0x20; pid < 0x20 + opened; ++pid) mux.Pes(pid, claimsMore);
    for (std::uint16_t pid = 0x20; pid < 0x20 + opened; ++pid) mux.Pes(pid, complete);
    TTSInfoObject scanner;
    Recorder audio;
    scanner.PesHandlers[0xC0] = audio.Pes();
    const ScanStatistics s = ScanFresh(scanner, mux.Stream());
    EXPECT_EQ(s.DroppedUnits, (ErrorCounter{3, fitting + 1}));
    // Each long packet is cut short by the next start; the budget it held is
    // free again, so every complete packet is handed over.
    EXPECT_EQ(s.DataErrors.Count, static_cast<std::int64_t>(opened));
    EXPECT_EQ(audio.Units, std::vector<Bytes>(opened, complete));
}

TEST(TTSInfoObject, AdaptationFieldsThatFillThePacketLeaveNoPayload) {
    TsPacketSpec full = PayloadPacket(0x50, true, 0, {});
    full.AdaptationLength = 183;
    TsPacketSpec over = PayloadPacket(0x50, true, 1, {});
    over.AdaptationLength = 183;
    Bytes overBytes = BuildPacket(over);
    overBytes[4] = 0xFF;  // an adaptation field longer than the packet
    TTSInfoObject scanner;
    const ScanStatistics s = ScanFresh(scanner, Join({BuildPacket(full), overBytes}));
    EXPECT_EQ(s.PacketCount, 2u);
    EXPECT_EQ(s.DataErrors.Count, 0);
    EXPECT_EQ(scanner.PidStatistics(0x50)->Kind, pkUndecided);
}

}  // namespace
}  // namespace vudodu::ts
