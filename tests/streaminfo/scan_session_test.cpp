/*
 * Runs ScanSession over generated streams, recordings with a receiver header, files that fail on
 * read, and real captures, and compares the report lines and counters. The covered ground is
 * packet-size detection, where the stream starts, the packet limit parsed from text, each error
 * counter with its first packet, abort, read errors, and short files or files that cannot be
 * opened. The helpers build the expected lines: PID lines in ascending order, joined lists, and
 * the report without its first line, which holds a measured time.
 */
#include "streaminfo/scan_session.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "platform/file_reader.h"
#include "platform/files.h"
#include "sample_recordings.h"
#include "sample_streams.h"
#include "support/temp_dir.h"

namespace vudodu::streaminfo {
namespace {

using ts::PidCount;

using samplegen::Bytes;
using samplegen::MakeSampleStream;
using samplegen::SampleStreamFacts;
using samplegen::SampleStreamSpec;
using vudodu::testing::TempDir;

// std::map iterates in ascending PID order, which is the order the report uses.
std::vector<std::string> PidLines(const std::map<std::uint16_t, std::uint64_t>& counts) {
    std::vector<std::string> lines;
    for (const auto& [pid, packets] : counts) lines.push_back("PID " + std::to_string(pid) + ": " + std::to_string(packets));
    return lines;
}

// Takes the first list by value, so it can be extended and returned without touching the caller's
// copy.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The report without its first line, after checking that line's form.
std::vector<std::string> ReportAfterScanTime(const ScanResult& result) {
    EXPECT_FALSE(result.Lines.empty());
    if (result.Lines.empty()) return {};
    // The scan time varies from run to run, so only the line's form is checked before the line is
    // dropped.
    EXPECT_TRUE(std::regex_match(result.Lines[0], std::regex("Scandauer: [0-9]+ µs"))) << result.Lines[0];
    return std::vector<std::string>(result.Lines.begin() + 1, result.Lines.end());
}

ScanSettings Settings(const char* packetLimitText, bool sectionProcessing) {
    ScanSettings settings;
    settings.PacketLimitText = packetLimitText;
    settings.SectionProcessing = sectionProcessing;
    return settings;
}

// Each call gets a fresh session. On failure the expectations are recorded, and a default
// ScanResult is returned so that the caller's checks fail instead of crashing.
ScanResult ScanFile(const std::string& path, const ScanSettings& settings = {}) {
    ScanSession session;
    std::error_code error;
    auto result = session.Scan(path, settings, error);
    EXPECT_FALSE(error) << error.message();
    EXPECT_TRUE(result.has_value());
    return result.value_or(ScanResult{});
}

TEST(DetectPacketSize, SyncBytesAtZeroAndFourDecide) {
    struct Case {
        bool At0, At4, Header;
        std::size_t Size;
    };
    // 0x47 is the transport-stream sync byte. A sync byte at 0 alone gives 188, and one at 4 alone
    // gives 192. When both or neither are present, the header flag decides: 188 with a header, 192
    // without.
    const Case cases[] = {
        {true, false, false, 188}, {false, true, false, 192}, {true, false, true, 188}, {false, true, true, 192},
        {true, true, true, 188},   {true, true, false, 192},  {false, false, true, 188}, {false, false, false, 192},
    };
    for (const Case& c : cases) {
        Bytes start(188, 0);
        start[0] = c.At0 ? 0x47 : 0x00;
        start[4] = c.At4 ? 0x47 : 0x00;
        EXPECT_EQ(DetectPacketSize(start, c.Header), c.Size) << c.At0 << c.At4 << c.Header;
    }
}

TEST(PacketLimitFromText, NumbersCountAndEverythingElseIsZero) {
    // Surrounding spaces are allowed. Signs, hex, fractions and trailing letters give 0. The
    // largest 64-bit value is accepted, and one more overflows to 0.
    const std::pair<const char*, std::uint64_t> cases[] = {
        {"0", 0},  {"1500", 1500}, {" 1500 ", 1500}, {"abc", 0},  {"", 0},
        {"-5", 0}, {"15x", 0},     {"0x10", 0},      {"1.5", 0}, {"18446744073709551615", 18446744073709551615u},
        {"18446744073709551616", 0},
    };
    for (const auto& [text, limit] : cases) EXPECT_EQ(PacketLimitFromText(text), limit) << '"' << text << '"';
}

TEST(ScanSession, A188ByteFileWithoutHeaderHasNoDuration) {
    TempDir dir;
    SampleStreamFacts facts;
    SampleStreamSpec spec;
    spec.Packets = 2500;
    const std::string path = dir.Write("film.ts", MakeSampleStream(spec, &facts));
    // A plain stream starts at byte 0, and its report has no Dauer line.
    const ScanResult result = ScanFile(path);
    EXPECT_EQ(result.StreamStart, 0u);
    EXPECT_EQ(result.PacketSize, 188u);
    EXPECT_FALSE(result.Aborted);
    EXPECT_EQ(ReportAfterScanTime(result),
              Concat({"TS-Pakete: 2500", "Sync-Fehler: 0", "Fehlerhaft: 0", "Verschlüsselt: 0", "Doppelt: 0",
                      "Fehlend: 0", "Daten-Fehler: 0"},
                     PidLines(facts.PidPackets)));
}

TEST(ScanSession, A192ByteFileSpanningNinetyMinutes) {
    TempDir dir;
    SampleStreamFacts facts;
    SampleStreamSpec spec;
    spec.Packets = 1001;
    spec.PacketSize = 192;
    // Each packet advances by 145,800,000 ticks. 1001 packets give 1000 steps, which is 145.8e9
    // ticks or 5,400,000 ms, so the duration reads 1:30:00,000.
    spec.TicksPerPacket = 90ull * 60 * 27'000'000 / 1000;  // below one wrap period per packet
    const std::string path = dir.Write("film.ts", MakeSampleStream(spec, &facts));
    // A limit of 0 means no limit.
    const ScanResult result = ScanFile(path, Settings("0", true));
    EXPECT_EQ(result.PacketSize, 192u);
    EXPECT_EQ(ReportAfterScanTime(result),
              Concat({"TS-Pakete: 1001", "Dauer: 1:30:00,000", "              - 0..39,768 s pro Schnitt",
                      "Sync-Fehler: 0", "Fehlerhaft: 0", "Verschlüsselt: 0", "Doppelt: 0", "Fehlend: 0",
                      "Daten-Fehler: 0"},
                     PidLines(facts.PidPackets)));
}

TEST(ScanSession, ARecordingWithTheReceiverHeaderStartsAfterIt) {
    TempDir dir;
    // The first packet's payload begins with 0x47, so bytes 0 and 4 of the
    // stream both look like sync bytes.
    Bytes file(kEmbeddedHeaderSize, 0xAA);
    // The magic at the start marks a header of kEmbeddedHeaderSize bytes, filled here with 0xAA.
    // Without it, the 0x47 at byte 4 of the first packet would make the start look like 192-byte
    // packets.
    std::copy(kHeaderMagic.begin(), kHeaderMagic.end(), file.begin());
    const Bytes first = samplegen::BuildPacket(samplegen::PayloadPacket(0x1FFF, false, 0, Bytes{0x47}));
    file.insert(file.end(), first.begin(), first.end());
    SampleStreamSpec spec;
    spec.Packets = 1200;
    const Bytes stream = MakeSampleStream(spec);
    file.insert(file.end(), stream.begin(), stream.end());
    const ScanResult result = ScanFile(dir.Write("film.rec", file));
    // The stream begins right after the header. Its 1201 packets are the hand-built packet plus
    // the 1200 generated ones.
    EXPECT_EQ(result.StreamStart, 3760u);
    EXPECT_EQ(result.PacketSize, 188u);
    EXPECT_EQ(result.Statistics.PacketCount, 1201u);
    EXPECT_EQ(result.Statistics.SyncErrors.Count, 0);

    // Without the magic the same bytes are scanned from 0: no sync byte at 0
    // and none at 4 means 192-byte packets.
    file[0] = 'X';
    const ScanResult plain = ScanFile(dir.Write("plain.rec", file));
    EXPECT_EQ(plain.StreamStart, 0u);
    // This follows the no-sync, no-header row of DetectPacketSize.
    EXPECT_EQ(plain.PacketSize, 192u);
}

TEST(ScanSession, GeneratedRecordingsOfEveryKindScanCleanly) {
    using namespace recinfo;
    TempDir dir;
    for (const auto kind : {rkLumoA, rkLumoB, rkTavi, rkQuenWend}) {
        const auto written = samplegen::WriteRecording(dir.Path(), "film", samplegen::MakeSample(kind, tkSat));
        const ScanResult result = ScanFile(written.RecordingName);
        const bool lumo = kind == rkLumoA || kind == rkLumoB;
        // Only the two Lumo kinds carry the receiver header, so only they start at 3760.
        EXPECT_EQ(result.StreamStart, lumo ? 3760u : 0u) << KindName(kind);
        EXPECT_EQ(result.PacketSize, 188u);
        EXPECT_EQ(result.Statistics.PacketCount, 1200u);
        EXPECT_EQ(result.Statistics.SyncErrors.Count + result.Statistics.MissingPackets.Count +
                      result.Statistics.DataErrors.Count,
                  0);
        // PID 0 comes first because the PIDs are listed ascending.
        EXPECT_EQ(result.Pids.front().Pid, 0);
    }
}

TEST(ScanSession, ThePacketLimitComesFromItsText) {
    TempDir dir;
    SampleStreamSpec spec;
    spec.Packets = 2500;
    const std::string path = dir.Write("film.ts", MakeSampleStream(spec));
    // The limit is checked only between whole blocks of 1000 packets. A limit of 1500 lets the
    // second block finish, giving 2000. Text that is not a number gives a limit of 0, so the whole
    // file is scanned.
    EXPECT_EQ(ScanFile(path, Settings("1500", false)).Statistics.PacketCount, 2000u);
    EXPECT_EQ(ScanFile(path, Settings("abc", false)).Statistics.PacketCount, 2500u);
}

TEST(ScanSession, InjectedFaultsAppearWithTheirFirstPackets) {
    TempDir dir;
    SampleStreamSpec spec;
    spec.Packets = 3000;
    spec.Faults = {true, true, true, true, true, true, true};
    SampleStreamFacts facts;
    const std::string path = dir.Write("film.ts", MakeSampleStream(spec, &facts));
    for (const std::uint64_t at : {facts.SyncLoss, facts.TransportError, facts.Scrambled, facts.Duplicate,
                                   facts.ContinuityGap, facts.BadCrc, facts.PointerBeyondPayload})
        ASSERT_NE(at, 0u);
    const auto ab = [](std::uint64_t packet) { return " ab " + std::to_string(packet); };
    const std::vector<std::string> common = {
        "TS-Pakete: 3000",
        "Sync-Fehler: 1" + ab(facts.SyncLoss),
        "Fehlerhaft: 1" + ab(facts.TransportError),
        "Verschlüsselt: 1" + ab(facts.Scrambled),
        "Doppelt: 1" + ab(facts.Duplicate),
        "Fehlend: 1" + ab(facts.ContinuityGap),
    };
    // The broken PAT and the stray pointer_field count only where sections are analysed.
    EXPECT_EQ(ReportAfterScanTime(ScanFile(path, Settings("0", true))),
              Concat(Concat(common, {"Daten-Fehler: 2" + ab(std::min(facts.BadCrc, facts.PointerBeyondPayload))}),
                     PidLines(facts.PidPackets)));
    EXPECT_EQ(ReportAfterScanTime(ScanFile(path, Settings("0", false))),
              Concat(Concat(common, {"Daten-Fehler: 0"}), PidLines(facts.PidPackets)));
}

TEST(ScanSession, AnAbortEndsTheScanAfterItsBlockAndIsReported) {
    TempDir dir;
    SampleStreamSpec spec;
    spec.Packets = 2500;
    const std::string path = dir.Write("film.ts", MakeSampleStream(spec));
    ScanSession session;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> steps;
    // Progress reports blocks done and total blocks after each block. Asking for an abort at the
    // first report ends the scan after 1000 packets.
    session.OnProgress = [&](std::uint64_t position, std::uint64_t maximum) {
        steps.emplace_back(position, maximum);
        session.RequestAbort();
    };
    std::error_code error;
    const auto result = session.Scan(path, {}, error);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->Aborted);
    EXPECT_EQ(result->Statistics.PacketCount, 1000u);
    EXPECT_EQ(result->Lines.back(), "Abbruch durch Benutzer.");
    EXPECT_EQ(steps, (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{1, 3}}));  // 2500 packets: 3 blocks

    // The next scan starts without the abort.
    session.OnProgress = nullptr;
    const auto again = session.Scan(path, {}, error);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->Aborted);
    EXPECT_EQ(again->Statistics.PacketCount, 2500u);
}

// The disk fails in the fourth block: the scan ends there and the report
// says where and why, instead of passing for a whole scan.
TEST(ScanSession, AReadErrorInTheStreamEndsTheReport) {
    TempDir dir;
    SampleStreamSpec spec;
    spec.Packets = 5000;
    const std::string path = dir.Write("film.ts", MakeSampleStream(spec));
    const std::uint64_t probed = kHeaderMagic.size() + 188;  // the start is read to find the packet size
    // Byte 564,100 lies 100 bytes into the fourth 188,000-byte block. Three full blocks, or 3000
    // packets, are counted, and the position is reported relative to the stream.
    const std::uint64_t failAt = 3 * 188'000 + 100;
    platform::SetReadFaultsForTesting({probed + failAt, {}});
    ScanSession session;
    std::error_code error;
    const auto result = session.Scan(path, {}, error);
    // Faults are cleared before the ASSERT below, so an early return cannot leave them active for
    // later scans.
    platform::SetReadFaultsForTesting({});
    ASSERT_TRUE(result);
    // The error code reports only failures to open the file. A read error goes into the result and
    // its last report line.
    EXPECT_FALSE(error) << "the file was opened";
    EXPECT_EQ(result->ReadError, std::errc::io_error);
    EXPECT_EQ(result->ReadErrorPosition, failAt);
    EXPECT_FALSE(result->Complete());
    EXPECT_FALSE(result->Aborted);
    EXPECT_EQ(result->Statistics.PacketCount, 3000u);
    EXPECT_EQ(result->Lines.back(), "Lesefehler bei Byte 564100: " +
                                        platform::ErrorText(std::make_error_code(std::errc::io_error)));

    const auto whole = session.Scan(path, {}, error);
    ASSERT_TRUE(whole);
    EXPECT_TRUE(whole->Complete());
    // A complete scan ends with the highest PID's line and no error line.
    EXPECT_EQ(whole->Lines.back(), "PID 8191: " + std::to_string(whole->Pids.back().Packets));
}

TEST(ScanSession, ShortFilesEndWithoutAReportAndMissingOnesWithAnError) {
    TempDir dir;
    Bytes header(kEmbeddedHeaderSize + 100, 0x47);
    std::copy(kHeaderMagic.begin(), kHeaderMagic.end(), header.begin());
    for (const auto& [name, bytes] : std::vector<std::pair<std::string, Bytes>>{
             {"empty.ts", {}}, {"three.ts", Bytes(3, 0x47)}, {"short.ts", Bytes(187, 0x47)}, {"header.rec", header}}) {
        ScanSession session;
        std::error_code error;
        EXPECT_FALSE(session.Scan(dir.Write(name, bytes), {}, error)) << name;
        EXPECT_FALSE(error) << name;
    }
    ScanSession session;
    std::error_code error;
    EXPECT_FALSE(session.Scan(dir.File("missing.ts"), {}, error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    // A directory path fails with an error of some kind.
    EXPECT_FALSE(session.Scan(dir.Path(), {}, error));
    EXPECT_TRUE(error);
}

// A plain count of the PIDs of a 188-byte capture.
std::vector<PidCount> PlainPidCounts(const Bytes& file) {
    std::map<std::uint16_t, std::uint64_t> counts;
    // Steps in 188-byte packets and ignores a partial tail. The PID is the low 5 bits of byte 1
    // followed by byte 2, 13 bits in all.
    for (std::size_t at = 0; at + 188 <= file.size(); at += 188)
        ++counts[static_cast<std::uint16_t>((file[at + 1] & 0x1F) << 8 | file[at + 2])];
    std::vector<PidCount> list;
    for (const auto& [pid, packets] : counts) list.push_back({pid, packets});
    return list;
}

TEST(ScanSession, RealCapturesGiveTheirCountsByTheScannersRules) {
    const std::string data = vudodu::testing::SharedTestData();
    // The real captures live outside the repository, so the test is skipped when they are absent.
    if (data.empty()) GTEST_SKIP() << "../shared/testdata is absent: no real captures to scan";
    struct Case {
        const char* File;
        std::vector<std::string> Counters;
    };
    const Case cases[] = {
        // PID 210: counter 4 then 8 (3 packets missing), 1 then 9 (7
        // missing), and packet 31 repeats packet 30.
        {"test-024.ts",
         {"TS-Pakete: 33", "Sync-Fehler: 0", "Fehlerhaft: 0", "Verschlüsselt: 0", "Doppelt: 1 ab 31",
          "Fehlend: 2 ab 11", "Daten-Fehler: 0"}},
        // Every packet of PID 7631 has counter 15: each second packet is a
        // duplicate of the one before, and the packet after a duplicate is
        // a third copy, counted as missing.
        {"test-049.ts",
         {"TS-Pakete: 350", "Sync-Fehler: 0", "Fehlerhaft: 0", "Verschlüsselt: 0", "Doppelt: 175 ab 2",
          "Fehlend: 174 ab 3", "Daten-Fehler: 0"}},
        // A clean capture: PAT, PMT and teletext PES packets of 368 bytes.
        {"test-012.ts",
         {"TS-Pakete: 1987", "Sync-Fehler: 0", "Fehlerhaft: 0", "Verschlüsselt: 0", "Doppelt: 0", "Fehlend: 0",
          "Daten-Fehler: 0"}},
    };
    for (const Case& c : cases) {
        const std::string path = data + "/" + c.File;
        const std::vector<PidCount> plain = PlainPidCounts(vudodu::testing::ReadFile(path));
        std::vector<std::string> pidLines;
        for (const PidCount& count : plain)
            pidLines.push_back("PID " + std::to_string(count.Pid) + ": " + std::to_string(count.Packets));
        // These captures hold no data errors, so both section settings must give the same
        // counters.
        for (const bool sections : {true, false}) {
            const ScanResult result = ScanFile(path, Settings("0", sections));
            EXPECT_EQ(result.PacketSize, 188u) << c.File;
            // The scanner's PID counts must equal the plain count, packet for packet.
            EXPECT_EQ(result.Pids, plain) << c.File;
            EXPECT_EQ(ReportAfterScanTime(result), Concat(c.Counters, pidLines)) << c.File;
        }
    }
}

}  // namespace
}  // namespace vudodu::streaminfo
