#include <gtest/gtest.h>

#include "sample_recordings.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace vudodu {
namespace {

using testing::JsonQuoted;
using testing::RunCli;
using testing::TempDir;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(InfoCommand, MapsEveryGeneratedKindWithItsTransponder) {
    TempDir dir;
    samplegen::WriteDemoSet(dir.Path());
    struct Case {
        const char* File;
        const char* Kind;
        const char* Transponder;
    };
    const Case cases[] = {
        {"lumo-a-satellit.rec", "rkLumoA", "tkSat"},
        {"lumo-b-kabel.rec", "rkLumoB", "tkCable"},
        {"lumo-b-terrestrisch.rec", "rkLumoB", "tkTerExt"},
        {"tavi-terrestrisch.add", "rkTavi", "tkTer"},
        {"quen-wend-satellit.rec.inf", "rkQuenWend", "tkSat"},
        {"quen-wend-kabel.rec", "rkQuenWend", "tkCable"},
    };
    for (const Case& c : cases) {
        const auto result = RunCli({"info", "--json", dir.File(c.File)});
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        EXPECT_TRUE(Contains(result.Out, std::string("\"kind\": \"") + c.Kind + "\"")) << result.Out;
        EXPECT_TRUE(Contains(result.Out, std::string("\"transponder_kind\": \"") + c.Transponder + "\""));
    }
    const auto tavi = RunCli({"info", "--json", dir.File("tavi-terrestrisch.add")});
    EXPECT_TRUE(Contains(tavi.Out, "\"recording_name\": " + JsonQuoted(dir.File("tavi-terrestrisch.rec"))));
    EXPECT_TRUE(Contains(tavi.Out, "\"TaviPreamble\": 0"));
    EXPECT_TRUE(Contains(tavi.Out, "\"PreviewArea\": null"));
    EXPECT_TRUE(Contains(tavi.Out, "\"candidate_kinds\": [\n      \"rkTavi\"\n    ]"));
}

TEST(InfoCommand, ADamagedTransponderMapsNothing) {
    TempDir dir;
    auto header = samplegen::MakeSample(recinfo::rkQuenWend, recinfo::tkSat);
    auto bytes = samplegen::BuildHeader(header);
    std::fill_n(bytes.begin() + samplegen::TransponderOffset(header), 16, std::uint8_t{0});
    dir.Write("kaputt.rec.inf", bytes);
    const auto result = RunCli({"info", "--json", dir.File("kaputt.rec.inf")});
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_TRUE(Contains(result.Out, "\"kind\": null"));
    EXPECT_TRUE(Contains(result.Out, "\"HeaderArea\": null"));

    const auto text = RunCli({"info", dir.File("kaputt.rec.inf")});
    EXPECT_TRUE(Contains(text.Out, "Erkannte Art:    keine"));
}

TEST(InfoCommand, ReportsUsageAndFileErrors) {
    EXPECT_EQ(RunCli({}).ExitCode, 2);
    EXPECT_EQ(RunCli({"info"}).ExitCode, 2);
    const auto unknown = RunCli({"info", "--bogus", "x"});
    EXPECT_EQ(unknown.ExitCode, 2);
    EXPECT_TRUE(Contains(unknown.Err, "unknown option --bogus"));
    EXPECT_EQ(RunCli({"nonsense"}).ExitCode, 2);
    EXPECT_EQ(RunCli({"--help"}).ExitCode, 0);

    TempDir dir;
    const auto missing = RunCli({"info", dir.File("fehlt.rec")});
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_TRUE(Contains(missing.Err, dir.File("fehlt.rec") + ": No such file or directory")) << missing.Err;
    EXPECT_TRUE(missing.Out.empty());
}

}  // namespace
}  // namespace vudodu
