/*
 * Runs vudodu-cli scan over generated transport streams, header files and, when present, a real
 * capture. It checks the German text report, the JSON form of the same report and the exit codes.
 * Lines splits the text, while ReportOfJson and CounterOfJson pick the JSON apart with regular
 * expressions, so the checks depend on the writer's exact layout. The facts that MakeSampleStream
 * fills in tell where its planted faults lie.
 */
#include <gtest/gtest.h>

#include <regex>

#include "sample_recordings.h"
#include "sample_streams.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace vudodu {
namespace {

using samplegen::MakeSampleStream;
using samplegen::SampleStreamFacts;
using samplegen::SampleStreamSpec;
using testing::RunCli;
using testing::TempDir;

// Splits at each '\n'; any text after the last newline is dropped, and an empty string gives no
// lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// The strings of the "report" array (the writer puts each on a line of its own).
std::vector<std::string> ReportOfJson(const std::string& json) {
    std::vector<std::string> report;
    // The array is taken to end at the first ']' after its key; without the key the result is
    // empty.
    const std::size_t begin = json.find("\"report\": [");
    if (begin == std::string::npos) return report;
    const std::size_t end = json.find(']', begin);
    // Each item is a quoted string at the start of a line, with backslash escapes kept as they
    // stand in the JSON; group 1 is the text between the quotes.
    const std::regex item("\\n\\s*\"((?:[^\"\\\\]|\\\\.)*)\"");
    const std::string array = json.substr(begin, end - begin);
    for (std::sregex_iterator it(array.begin(), array.end(), item), last; it != last; ++it)
        report.push_back((*it)[1]);
    return report;
}

// count and first of a counter object, -1 when absent.
std::pair<long long, long long> CounterOfJson(const std::string& json, const std::string& key) {
    std::smatch match;
    // The key goes into the pattern unescaped, so it must hold no regex characters; count may be
    // negative, first may not.
    const std::regex counter("\"" + key + "\": \\{\\s*\"count\": (-?\\d+),\\s*\"first\": (\\d+)\\s*\\}");
    if (!std::regex_search(json, match, counter)) return {-1, -1};
    return {std::stoll(match[1]), std::stoll(match[2])};
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ScanCommand, PrintsTheReportAndTheSameInJson) {
    TempDir dir;
    SampleStreamSpec spec;
    spec.Packets = 3000;
    spec.PacketSize = 192;
    // Plants one duplicated packet and one gap in the continuity counter; facts receives the
    // packet numbers where they were put.
    spec.Faults.Duplicate = true;
    spec.Faults.ContinuityGap = true;
    SampleStreamFacts facts;
    const std::string path = dir.Write("film.ts", MakeSampleStream(spec, &facts));

    const auto text = RunCli({"scan", path});
    ASSERT_EQ(text.ExitCode, 0) << text.Err;
    EXPECT_EQ(text.Err, "");  // no progress line when stderr is no terminal
    const std::vector<std::string> lines = Lines(text.Out);
    // At least the timing line, the nine fixed lines and one PID line, so the slices below stay in
    // range.
    ASSERT_GE(lines.size(), 11u);
    // The first line is the scan's own running time, which differs from run to run, so it is
    // matched by pattern and left out of every later comparison.
    EXPECT_TRUE(std::regex_match(lines[0], std::regex("Scandauer: \\d+ µs")));
    const std::vector<std::string> head(lines.begin() + 1, lines.begin() + 10);
    // 3000 packets 6750 ticks apart, give or take the repeated and the lost one: 0.75 s.
    EXPECT_EQ(head, (std::vector<std::string>{"TS-Pakete: 3000", "Dauer: 0:00:00,750",
                                              "              - 0..39,768 s pro Schnitt", "Sync-Fehler: 0",
                                              "Fehlerhaft: 0", "Verschlüsselt: 0",
                                              "Doppelt: 1 ab " + std::to_string(facts.Duplicate),
                                              "Fehlend: 1 ab " + std::to_string(facts.ContinuityGap),
                                              "Daten-Fehler: 0"}));
    // After the ten fixed lines comes one line for each PID that carries packets.
    EXPECT_EQ(lines.size(), 10 + facts.PidPackets.size());

    const auto json = RunCli({"scan", "--json", path});
    ASSERT_EQ(json.ExitCode, 0) << json.Err;
    const std::string& out = json.Out;
    EXPECT_TRUE(Contains(out, "\"file\": " + testing::JsonQuoted(path))) << out;
    EXPECT_TRUE(Contains(out, "\"packet_size\": 192"));
    EXPECT_TRUE(Contains(out, "\"stream_start\": 0"));
    EXPECT_TRUE(Contains(out, "\"packets\": 3000"));
    EXPECT_TRUE(Contains(out, "\"duration_ms\": 750"));
    EXPECT_TRUE(Contains(out, "\"aborted\": false"));
    // Each counter gives how often a fault occurred and the packet number of its first case;
    // faults that never occurred show count 0 and first 0.
    EXPECT_EQ(CounterOfJson(out, "duplicates"), (std::pair<long long, long long>{1, facts.Duplicate}));
    EXPECT_EQ(CounterOfJson(out, "missing"), (std::pair<long long, long long>{1, facts.ContinuityGap}));
    EXPECT_EQ(CounterOfJson(out, "sync_errors"), (std::pair<long long, long long>{0, 0}));
    EXPECT_EQ(CounterOfJson(out, "data_errors"), (std::pair<long long, long long>{0, 0}));
    // Every PID of the generated stream must have an object holding its packet count.
    for (const auto& [pid, packets] : facts.PidPackets) {
        const std::regex entry("\\{\\s*\"pid\": " + std::to_string(pid) + ",\\s*\"packets\": " +
                               std::to_string(packets) + "\\s*\\}");
        EXPECT_TRUE(std::regex_search(out, entry)) << "PID " << pid;
    }
    const std::vector<std::string> report = ReportOfJson(out);
    // The report array holds the same lines as the text output; only the first line, the running
    // time, is left out of the comparison.
    ASSERT_EQ(report.size(), lines.size());
    EXPECT_EQ(std::vector<std::string>(report.begin() + 1, report.end()),
              std::vector<std::string>(lines.begin() + 1, lines.end()));
}

TEST(ScanCommand, TheLimitCountsWholeBlocksAndABadOneIsAUsageError) {
    TempDir dir;
    SampleStreamSpec spec;
    spec.Packets = 2500;
    const std::string path = dir.Write("film.ts", MakeSampleStream(spec));
    // A limit of 1500 still reads 2000 packets, so the scan stops at the end of a whole block
    // rather than at the packet named. A limit of 0 sets no limit and reads all 2500 packets.
    EXPECT_TRUE(Contains(RunCli({"scan", "--limit", "1500", path}).Out, "\nTS-Pakete: 2000\n"));
    EXPECT_TRUE(Contains(RunCli({"scan", "--limit", "0", path}).Out, "\nTS-Pakete: 2500\n"));
    // Refused: letters, a sign, hex, an empty value, a leading space, and 2^64, which is one
    // beyond the largest accepted count 18446744073709551615.
    for (const char* limit : {"abc", "-5", "0x10", "", " 5", "18446744073709551616"}) {
        const auto wrong = RunCli({"scan", std::string("--limit=") + limit, path});
        EXPECT_EQ(wrong.ExitCode, 2) << limit;
        EXPECT_TRUE(Contains(wrong.Err, std::string("--limit braucht eine Anzahl von Paketen von 0 bis "
                                                    "18446744073709551615, nicht „") + limit + "“"))
            << wrong.Err;
        // A usage error writes nothing to stdout.
        EXPECT_EQ(wrong.Out, "") << limit;
    }
    // This default stream gives no duration, so duration_ms is null rather than 0.
    const auto json = RunCli({"scan", "--json", path});
    EXPECT_TRUE(Contains(json.Out, "\"duration_ms\": null")) << json.Out;
}

TEST(ScanCommand, AHeaderFileStandsForTheStreamOfItsRecording) {
    using namespace recinfo;
    TempDir dir;
    const auto tavi = samplegen::WriteRecording(dir.Path(), "tavi", samplegen::MakeSample(rkTavi, tkSat));
    // Scanning a Tavi .add header scans the stream of tavi.rec beside it, and the JSON names that
    // file.
    const auto result = RunCli({"scan", "--json", dir.File("tavi.add")});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_TRUE(Contains(result.Out, "\"file\": " + testing::JsonQuoted(dir.File("tavi.rec")))) << result.Out;
    EXPECT_TRUE(Contains(result.Out, "\"packets\": 1200"));

    samplegen::WriteRecording(dir.Path(), "lumo", samplegen::MakeSample(rkLumoB, tkCable));
    const auto lumo = RunCli({"scan", "--json", dir.File("lumo.rec")});
    // In a Lumo B .rec the stream begins at byte 3760 with 188-byte packets. The zero sync-error
    // count shows the scan starts there and not at byte 0.
    EXPECT_TRUE(Contains(lumo.Out, "\"stream_start\": 3760")) << lumo.Out;
    EXPECT_TRUE(Contains(lumo.Out, "\"packet_size\": 188"));
    EXPECT_EQ(CounterOfJson(lumo.Out, "sync_errors"), (std::pair<long long, long long>{0, 0}));
}

TEST(ScanCommand, ReportsUsageAndFileErrors) {
    TempDir dir;
    EXPECT_EQ(RunCli({"scan"}).ExitCode, 2);
    // Two recordings and a --limit without a value are both usage errors.
    EXPECT_EQ(RunCli({"scan", "a.ts", "b.ts"}).ExitCode, 2);
    EXPECT_EQ(RunCli({"scan", "--limit"}).ExitCode, 2);

    const auto missing = RunCli({"scan", dir.File("missing.ts")});
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_TRUE(Contains(missing.Err, "missing.ts")) << missing.Err;
    EXPECT_EQ(missing.Out, "");

    // Only 100 bytes, less than one 188-byte packet, are refused as too short, with nothing on
    // stdout.
    const auto tiny = RunCli({"scan", dir.Write("tiny.ts", std::string(100, 'G'))});
    EXPECT_EQ(tiny.ExitCode, 1);
    EXPECT_TRUE(Contains(tiny.Err, "too short")) << tiny.Err;
    EXPECT_EQ(tiny.Out, "");

    // A folder given as the recording is a file error, exit 1.
    EXPECT_EQ(RunCli({"scan", dir.Path()}).ExitCode, 1);
}

TEST(ScanCommand, ARealCapture) {
    const std::string data = testing::SharedTestData();
    // Skipped, not failed, when the shared test data folder is absent.
    if (data.empty()) GTEST_SKIP() << "../shared/testdata is absent: no real capture to scan";
    const auto result = RunCli({"scan", data + "/test-024.ts"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const std::vector<std::string> lines = Lines(result.Out);
    // This capture's report has no duration lines, and its single PID carries all 33 packets.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
              (std::vector<std::string>{"TS-Pakete: 33", "Sync-Fehler: 0", "Fehlerhaft: 0", "Verschlüsselt: 0",
                                        "Doppelt: 1 ab 31", "Fehlend: 2 ab 11", "Daten-Fehler: 0", "PID 210: 33"}));
}

}  // namespace
}  // namespace vudodu
