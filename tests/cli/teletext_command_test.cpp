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

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(TeletextCommand, ListsThePagesAndPidsOfTheSampleService) {
    TempDir dir;
    const std::string file = dir.Write("teletext.ts", samplegen::MakeTeletextStream({.secondPid = true}));

    const auto text = RunCli({"teletext", "--list", file});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_TRUE(Contains(text.out, "PID 512 (dekodiert)\nPID 513\n")) << text.out;
    EXPECT_TRUE(Contains(text.out, "Seite 101/0002  Zeilen  2\n")) << text.out;
    EXPECT_TRUE(Contains(text.out, "Seite 150/0000  Zeilen  1  Schlagzeile\n")) << text.out;
    EXPECT_TRUE(Contains(text.out, "Seite 888/0000  Zeilen  1  Untertitel\n")) << text.out;

    const auto json = RunCli({"teletext", "--list", "--json", "--pid", "513", file});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_TRUE(Contains(json.out, "\"pids\": [\n    512,\n    513\n  ]")) << json.out;
    EXPECT_TRUE(Contains(json.out, "\"selected_pid\": 513")) << json.out;
    EXPECT_TRUE(Contains(json.out, "\"page\": \"400\",\n      \"subcode\": \"0002\",\n      \"subtitle\": false,\n"
                                   "      \"newsflash\": false,\n      \"rows\": 2")) << json.out;
    EXPECT_FALSE(Contains(json.out, "\"page\": \"888\""));
}

TEST(TeletextCommand, AnyFileOfTheRecordingStandsForItsStream) {
    TempDir dir;
    const std::string stream = dir.Write("film.ts", samplegen::MakeTeletextStream({.secondPid = true}));
    const std::string events = dir.Write(
        "film.eit", samplegen::EnigmaEventFile(samplegen::GuideEvent(1, 1427652000, 15, "Nachrichten", "Tagesschau", "")));

    const auto direct = RunCli({"teletext", "--list", stream});
    ASSERT_EQ(direct.exitCode, 0) << direct.err;
    const auto viaEvents = RunCli({"teletext", "--list", events});
    ASSERT_EQ(viaEvents.exitCode, 0) << viaEvents.err;
    EXPECT_EQ(viaEvents.out, direct.out);
    // The scan reads the same stream.
    const auto scan = RunCli({"scan", "--json", events});
    ASSERT_EQ(scan.exitCode, 0) << scan.err;
    EXPECT_TRUE(Contains(scan.out, "\"file\": " + testing::JsonQuoted(stream))) << scan.out;
}

TEST(TeletextCommand, ARecordingWithoutTeletext) {
    TempDir dir;
    const std::string file = dir.Write("leer.ts", samplegen::MakeTransportStream(20));
    const auto text = RunCli({"teletext", "--list", file});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out, "(Kein Teletext verfügbar)\n");
    const auto json = RunCli({"teletext", "--list", "--json", file});
    EXPECT_TRUE(Contains(json.out, "\"selected_pid\": null")) << json.out;
}

TEST(TeletextCommand, UsageAndFileErrors) {
    TempDir dir;
    const std::string file = dir.Write("leer.ts", samplegen::MakeTransportStream(20));
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {{"teletext", file}, 1, "no stored page version matches the page list '100-8FF'"},
        {{"teletext", "--list", "--search", "x", file}, 2, "--list and --search exclude each other"},
        {{"teletext", "--json", file}, 2, "--json goes with --list"},
        {{"teletext", "--list", "-o", "x.txt", file}, 2, "-o goes with the export of pages"},
        {{"teletext", "--backward", file}, 2, "--backward goes with --search"},
        {{"teletext", "--format", "doc", file}, 2, "--format needs text or rtf"},
        {{"teletext", "--search", "x", "--from", "99", file}, 2, "--from needs a page"},
        {{"teletext", "--search", "", file}, 2, "--search needs a text"},
        {{"teletext", "--list"}, 2, "exactly one recording"},
        {{"teletext", "--list", "--pid", "8192", file}, 2, "--pid needs"},
        {{"teletext", "--list", "--pid", "x", file}, 2, "--pid needs"},
        {{"teletext", "--list", dir.File("fehlt.ts")}, 1, "fehlt.ts"},
        {{"teletext", "--list", dir.Path()}, 1, "is a folder"},
    };
    for (const Case& c : cases) {
        const auto result = RunCli(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.message;
        EXPECT_TRUE(Contains(result.err, c.message)) << result.err;
        EXPECT_TRUE(result.out.empty()) << result.out;
    }
}

TEST(TeletextCommand, ExportsPagesAsTextOrRtf) {
    TempDir dir;
    const std::string file = dir.Write("teletext.ts", samplegen::MakeTeletextStream());

    const auto text = RunCli({"teletext", "--pages", "101", file});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    ASSERT_TRUE(text.out.starts_with("\xEF\xBB\xBF" "1010001 ")) << text.out;
    EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), std::count(text.out.begin(), text.out.end(), '\r'));
    EXPECT_TRUE(Contains(text.out, "\r\n-------\r\n1010002 ")) << text.out;

    const std::string rtf = dir.File("seiten.rtf");
    const auto written = RunCli({"teletext", "--pages", "100,101", "--level", "1", "-o", rtf, file});
    ASSERT_EQ(written.exitCode, 0) << written.err;
    EXPECT_TRUE(written.out.empty()) << written.out;
    const auto bytes = testing::ReadFile(rtf);
    const std::string content(bytes.begin(), bytes.end());
    EXPECT_TRUE(content.starts_with("{\\rtf1\\ansi")) << content;
    EXPECT_TRUE(content.ends_with("}\\par\r\n}\r\n")) << content;
    EXPECT_EQ(std::count(content.begin(), content.end(), ';'), 1 + 8) << content;  // the font and 8 colours

    const auto nothing = RunCli({"teletext", "--pages", "777", "-o", dir.File("leer.txt"), file});
    EXPECT_EQ(nothing.exitCode, 1);
    EXPECT_FALSE(platform::IsRegularFile(dir.File("leer.txt")));
}

TEST(TeletextCommand, SearchRunsBothPasses) {
    TempDir dir;
    const std::string file = dir.Write("teletext.ts", samplegen::MakeTeletextStream());
    // Without --from every page is searched; the page given by --from, like the page on show, never.
    EXPECT_EQ(RunCli({"teletext", "--search", "ÜBERSICHT", file}).out, "Seite 100/0000\n");
    EXPECT_EQ(RunCli({"teletext", "--search", "ÜBERSICHT", "--from", "101", file}).out, "Seite 100/0000\n");
    EXPECT_EQ(RunCli({"teletext", "--search", "ÜBERSICHT", "--backward", "--from", "8880000", file}).out,
              "Seite 100/0000\n");
    EXPECT_EQ(RunCli({"teletext", "--search", "ÜBERSICHT", "--from", "100", file}).exitCode, 1);
    const auto missing = RunCli({"teletext", "--search", "Nichtda", "--backward", "--from", "888", file});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(Contains(missing.out, "Das gesuchte Element konnte nicht gefunden werden.")) << missing.out;
}

TEST(TeletextCommand, RealCaptureListsItsSubtitlePages) {
    const std::string folder = SharedTestData();
    if (folder.empty()) GTEST_SKIP() << "the shared test data folder ../shared/testdata is absent";
    const auto result = RunCli({"teletext", "--list", folder + "/test-012.ts"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(Contains(result.out, "PID 1068 (dekodiert)\n")) << result.out;
    EXPECT_TRUE(Contains(result.out, "Seite 888/0000")) << result.out;
    EXPECT_TRUE(Contains(result.out, "Seite 889/0000  Zeilen  2  Untertitel\n")) << result.out;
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
    ASSERT_EQ(page.exitCode, 0) << page.err;
    EXPECT_TRUE(Contains(page.out, "     - Il hurlait à pleins poumons.     \r\n")) << page.out;
    EXPECT_FALSE(Contains(page.out, "Un train met dix secondes")) << page.out;

    const auto found = RunCli({"teletext", "--search", "POUMONS", capture});
    EXPECT_EQ(found.out, "Seite 889/0000\n") << found.err;

    const auto monitor = RunCli({"teletext", "--monitor", capture});
    ASSERT_EQ(monitor.exitCode, 0) << monitor.err;
    for (const char* subtitle : {"Un train met dix secondes", "pour dépasser un point donné.", "Comme la dame a vu le crime",
                                 "tombé pendant le passage du train.", "à la fenêtre du vieil homme",
                                 "avant que le corps ne tombe.", "le corps une seconde après le cri,",
                                 "alors que le train passait !", "Il ne peut pas l'avoir entendu !", "- Vous croyez ?"})
        EXPECT_TRUE(Contains(monitor.out, subtitle)) << subtitle;
}

}  // namespace
}  // namespace vudodu
