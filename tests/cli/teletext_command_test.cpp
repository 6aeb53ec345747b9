/*
 * Runs the teletext command end to end through RunCli, which reports the exit code, standard
 * output and standard error, against streams made by samplegen and, when it is present, a real
 * capture from the shared test data folder. Each test writes its input into a fresh TempDir, runs
 * one or more argument lists and checks substrings rather than whole outputs, so lines that are
 * not checked can change without breaking a test. The cases cover listing pages and PIDs as text
 * and JSON, reaching the stream through another file of the recording, argument errors, export as
 * text or RTF, the two-pass search and the subtitle monitor.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/files.h"
#include "sample_epg.h"
#include "sample_teletext.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace vudodu {
namespace {

using testing::RunCli;
using testing::SharedTestData;
using testing::TempDir;

// Substring test used by every check below; an empty part always matches, because find of an empty
// string returns 0.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(TeletextCommand, ListsThePagesAndPidsOfTheSampleService) {
    TempDir dir;
    // With SecondPid set the stream carries two teletext PIDs, so the listing below has both 512
    // and 513 to show.
    const std::string file = dir.Write("teletext.ts", samplegen::MakeTeletextStream({.SecondPid = true}));

    const auto text = RunCli({"teletext", "--list", file});
    ASSERT_EQ(text.ExitCode, 0) << text.Err;
    // Without --pid the first PID is the decoded one and the second is only named.
    EXPECT_TRUE(Contains(text.Out, "PID 512 (dekodiert)\nPID 513\n")) << text.Out;
    EXPECT_TRUE(Contains(text.Out, "Seite 101/0002  Zeilen  2\n")) << text.Out;
    EXPECT_TRUE(Contains(text.Out, "Seite 150/0000  Zeilen  1  Schlagzeile\n")) << text.Out;
    EXPECT_TRUE(Contains(text.Out, "Seite 888/0000  Zeilen  1  Untertitel\n")) << text.Out;

    // --pid 513 moves decoding to the second PID: the JSON still names both PIDs, but its pages
    // come from 513.
    const auto json = RunCli({"teletext", "--list", "--json", "--pid", "513", file});
    ASSERT_EQ(json.ExitCode, 0) << json.Err;
    EXPECT_TRUE(Contains(json.Out, "\"pids\": [\n    512,\n    513\n  ]")) << json.Out;
    EXPECT_TRUE(Contains(json.Out, "\"selected_pid\": 513")) << json.Out;
    // These strings fix the JSON indentation and field order, so changing the serializer's layout
    // fails the test even when the data stay the same.
    EXPECT_TRUE(Contains(json.Out, "\"page\": \"400\",\n      \"subcode\": \"0002\",\n      \"subtitle\": false,\n"
                                   "      \"newsflash\": false,\n      \"rows\": 2")) << json.Out;
    // Page 888 appears only in the listing of PID 512 above, so its absence shows that the
    // selection took effect.
    EXPECT_FALSE(Contains(json.Out, "\"page\": \"888\""));
}

TEST(TeletextCommand, AnyFileOfTheRecordingStandsForItsStream) {
    TempDir dir;
    const std::string stream = dir.Write("film.ts", samplegen::MakeTeletextStream({.SecondPid = true}));
    // The event file shares the stream's base name, and that is the only link between the two
    // files.
    const std::string events = dir.Write(
        "film.eit", samplegen::EnigmaEventFile(samplegen::GuideEvent(1, 1427652000, 15, "Nachrichten", "Tagesschau", "")));

    const auto direct = RunCli({"teletext", "--list", stream});
    ASSERT_EQ(direct.ExitCode, 0) << direct.Err;
    const auto viaEvents = RunCli({"teletext", "--list", events});
    ASSERT_EQ(viaEvents.ExitCode, 0) << viaEvents.Err;
    // Byte-for-byte equality: the command given the event file must produce exactly the listing of
    // the stream itself.
    EXPECT_EQ(viaEvents.Out, direct.Out);
    // The scan reads the same stream.
    const auto scan = RunCli({"scan", "--json", events});
    ASSERT_EQ(scan.ExitCode, 0) << scan.Err;
    // JsonQuoted escapes the path the way the command writes it, so the match also holds for paths
    // that contain characters needing escapes.
    EXPECT_TRUE(Contains(scan.Out, "\"file\": " + testing::JsonQuoted(stream))) << scan.Out;
}

TEST(TeletextCommand, ARecordingWithoutTeletext) {
    TempDir dir;
    // A plain transport stream with no teletext service in it.
    const std::string file = dir.Write("leer.ts", samplegen::MakeTransportStream(20));
    const auto text = RunCli({"teletext", "--list", file});
    // Missing teletext is not an error: exit code 0 and a single notice line.
    EXPECT_EQ(text.ExitCode, 0) << text.Err;
    EXPECT_EQ(text.Out, "(Kein Teletext verfügbar)\n");
    const auto json = RunCli({"teletext", "--list", "--json", file});
    // In JSON, missing teletext shows as a null selected_pid rather than as a missing field.
    EXPECT_TRUE(Contains(json.Out, "\"selected_pid\": null")) << json.Out;
}

TEST(TeletextCommand, UsageAndFileErrors) {
    TempDir dir;
    const std::string file = dir.Write("leer.ts", samplegen::MakeTransportStream(20));
    // One argument list, its expected exit code and a fragment that standard error must contain.
    struct Case {
        std::vector<std::string> Args;
        int ExitCode;
        const char* Message;
    };
    // Exit code 2 marks an argument error; 1 marks valid arguments that still fail, such as no
    // matching page or an unusable path. The first case shows that without --list, --search or
    // --pages the command exports the default page list 100-8FF, which this stream without
    // teletext cannot satisfy.
    const Case cases[] = {
        {{"teletext", file}, 1, "no stored page version matches the page list '100-8FF'"},
        {{"teletext", "--list", "--search", "x", file}, 2, "--list and --search exclude each other"},
        {{"teletext", "--json", file}, 2, "--json goes with --list"},
        {{"teletext", "--list", "-o", "x.txt", file}, 2, "-o goes with the export of pages"},
        {{"teletext", "--backward", file}, 2, "--backward goes with --search"},
        {{"teletext", "--format", "doc", file}, 2, "--format needs text or rtf"},
        {{"teletext", "--search", "x", "--from", "99", file}, 2, "--from braucht eine Seite"},
        {{"teletext", "--search", "", file}, 2, "--search needs a text"},
        {{"teletext", "--list"}, 2, "exactly one recording"},
        {{"teletext", "--list", "--pid", "8192", file}, 2, "--pid braucht eine PID von 0 bis 8191 (oder 0x0 bis 0x1FFF), nicht „8192“"},
        {{"teletext", "--list", "--pid", "x", file}, 2, "--pid braucht eine PID"},
        {{"teletext", "--pages", "", file}, 2, "--pages braucht mindestens eine Seite"},
        {{"teletext", "--pages", "300-200", file}, 2, "der Bereich „300-200“ endet vor seinem Anfang"},
        {{"teletext", "--list", dir.File("fehlt.ts")}, 1, "fehlt.ts"},
        {{"teletext", "--list", dir.Path()}, 1, "is a folder"},
    };
    for (const Case& c : cases) {
        const auto result = RunCli(c.Args);
        EXPECT_EQ(result.ExitCode, c.ExitCode) << c.Message;
        EXPECT_TRUE(Contains(result.Err, c.Message)) << result.Err;
        // Every failure must leave standard output empty, so nothing printed there can be mistaken
        // for a partial result.
        EXPECT_TRUE(result.Out.empty()) << result.Out;
    }
}

TEST(TeletextCommand, ExportsPagesAsTextOrRtf) {
    TempDir dir;
    const std::string file = dir.Write("teletext.ts", samplegen::MakeTeletextStream());

    const auto text = RunCli({"teletext", "--pages", "101", file});
    ASSERT_EQ(text.ExitCode, 0) << text.Err;
    // Text export starts with a fixed three-byte prefix and then page and subcode written
    // together: page 101, subcode 0001 gives 1010001.
    ASSERT_TRUE(text.Out.starts_with("\xEF\xBB\xBF" "1010001 ")) << text.Out;
    // Equal counts of line feeds and carriage returns check that the lines end in CRLF; a single
    // bare LF would make the counts differ.
    EXPECT_EQ(std::count(text.Out.begin(), text.Out.end(), '\n'), std::count(text.Out.begin(), text.Out.end(), '\r'));
    // Subpages of one page are separated by a line of seven dashes, so page 101 with subcodes 0001
    // and 0002 shows both.
    EXPECT_TRUE(Contains(text.Out, "\r\n-------\r\n1010002 ")) << text.Out;

    const std::string rtf = dir.File("seiten.rtf");
    // No --format is given, yet the file receives RTF; with -o nothing goes to standard output.
    const auto written = RunCli({"teletext", "--pages", "100,101", "--level", "1", "-o", rtf, file});
    ASSERT_EQ(written.ExitCode, 0) << written.Err;
    EXPECT_TRUE(written.Out.empty()) << written.Out;
    const auto bytes = testing::ReadFile(rtf);
    const std::string content(bytes.begin(), bytes.end());
    EXPECT_TRUE(content.starts_with("{\\rtf1\\ansi")) << content;
    EXPECT_TRUE(content.ends_with("}\\par\r\n}\r\n")) << content;
    // Exactly nine semicolons: one ends the font entry and eight end the colour entries, so a
    // semicolon anywhere in the page text would break the count.
    EXPECT_EQ(std::count(content.begin(), content.end(), ';'), 1 + 8) << content;  // the font and 8 colours

    const auto nothing = RunCli({"teletext", "--pages", "777", "-o", dir.File("leer.txt"), file});
    EXPECT_EQ(nothing.ExitCode, 1);
    // With no matching page the output file is never created, not even empty.
    EXPECT_FALSE(platform::IsRegularFile(dir.File("leer.txt")));
}

TEST(TeletextCommand, SearchRunsBothPasses) {
    TempDir dir;
    const std::string file = dir.Write("teletext.ts", samplegen::MakeTeletextStream());
    // Without --from every page is searched; the page given by --from, like the page on show, never.
    EXPECT_EQ(RunCli({"teletext", "--search", "ÜBERSICHT", file}).Out, "Seite 100/0000\n");
    // Searching forward from 101 finds nothing after it and wraps to the start, where the second
    // pass finds page 100.
    EXPECT_EQ(RunCli({"teletext", "--search", "ÜBERSICHT", "--from", "101", file}).Out, "Seite 100/0000\n");
    // Seven digits give page and subcode together, as in the export header: 8880000 is page 888,
    // subcode 0000.
    EXPECT_EQ(RunCli({"teletext", "--search", "ÜBERSICHT", "--backward", "--from", "8880000", file}).Out,
              "Seite 100/0000\n");
    // The form --list prints is taken as it stands.
    EXPECT_EQ(RunCli({"teletext", "--search", "ÜBERSICHT", "--backward", "--from", "888/0000", file}).Out,
              "Seite 100/0000\n");
    // A bare page number selects the same page as its /0000 form here, since both grids print the
    // same text.
    EXPECT_EQ(RunCli({"teletext", "--grid", "100/0000", file}).Out, RunCli({"teletext", "--grid", "100", file}).Out);
    // The --from page is skipped even when it holds the only match, so the search fails with exit
    // code 1.
    EXPECT_EQ(RunCli({"teletext", "--search", "ÜBERSICHT", "--from", "100", file}).ExitCode, 1);
    const auto missing = RunCli({"teletext", "--search", "Nichtda", "--backward", "--from", "888", file});
    EXPECT_EQ(missing.ExitCode, 1);
    // A failed search prints its message on standard output, not on standard error.
    EXPECT_TRUE(Contains(missing.Out, "Das gesuchte Element konnte nicht gefunden werden.")) << missing.Out;
}

TEST(TeletextCommand, RealCaptureListsItsSubtitlePages) {
    const std::string folder = SharedTestData();
    // An empty folder name means the shared data are absent; the test is then reported as skipped,
    // not as failed.
    if (folder.empty()) GTEST_SKIP() << "the shared test data folder ../shared/testdata is absent";
    const auto result = RunCli({"teletext", "--list", folder + "/test-012.ts"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_TRUE(Contains(result.Out, "PID 1068 (dekodiert)\n")) << result.Out;
    EXPECT_TRUE(Contains(result.Out, "Seite 888/0000")) << result.Out;
    // In the capture PID 1068 is decoded and page 889 is marked as a subtitle page with two rows.
    EXPECT_TRUE(Contains(result.Out, "Seite 889/0000  Zeilen  2  Untertitel\n")) << result.Out;
}

}  // namespace
}  // namespace vudodu

namespace vudodu {
namespace {

TEST(TeletextCommand, RealCaptureSubtitlesThroughExportSearchAndMonitor) {
    const std::string folder = testing::SharedTestData();
    if (folder.empty()) GTEST_SKIP() << "the shared test data folder ../shared/testdata is absent";
    const std::string capture = folder + "/test-012.ts";

    // The store keeps the latest transmission of each row: the last subtitle.
    const auto page = RunCli({"teletext", "--pages", "889", capture});
    ASSERT_EQ(page.ExitCode, 0) << page.Err;
    // The row is matched together with its padding spaces and its CRLF, so the export must keep
    // the row's full width.
    EXPECT_TRUE(Contains(page.Out, "     - Il hurlait à pleins poumons.     \r\n")) << page.Out;
    // An earlier subtitle on the same page must be gone, because the later one has overwritten its
    // row.
    EXPECT_FALSE(Contains(page.Out, "Un train met dix secondes")) << page.Out;

    const auto found = RunCli({"teletext", "--search", "POUMONS", capture});
    // Search looks in the stored version of each page, so it finds the last subtitle; stderr is
    // shown if the output differs.
    EXPECT_EQ(found.Out, "Seite 889/0000\n") << found.Err;

    const auto monitor = RunCli({"teletext", "--monitor", capture});
    ASSERT_EQ(monitor.ExitCode, 0) << monitor.Err;
    // --monitor reports each transmission in turn, so all ten subtitles appear, including the
    // earlier ones that the store has overwritten.
    for (const char* subtitle : {"Un train met dix secondes", "pour dépasser un point donné.", "Comme la dame a vu le crime",
                                 "tombé pendant le passage du train.", "à la fenêtre du vieil homme",
                                 "avant que le corps ne tombe.", "le corps une seconde après le cri,",
                                 "alors que le train passait !", "Il ne peut pas l'avoir entendu !", "- Vous croyez ?"})
        EXPECT_TRUE(Contains(monitor.Out, subtitle)) << subtitle;
}

}  // namespace
}  // namespace vudodu
