// vudodu-cli scan with the programme guide, rename and info on event files,
// run as a user runs them.
#include <gtest/gtest.h>

#include <filesystem>

#include "sample_epg.h"
#include "sample_recordings.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"
#include "support/under_wine.h"
#include "times/scoped_env.h"

namespace vudodu {
namespace {

using testing::RunCli;
using testing::ScopedEnv;
using testing::TempDir;

// Substring check used where only part of the output matters.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Builds the news-evening sample of 120,000 packets by appending each chunk the writer hands over,
// and stores it as abend.ts in dir. The full scan later reports that packet count.
std::string GuideFile(const TempDir& dir) {
    samplegen::Bytes stream;
    samplegen::WriteGuideRecording(samplegen::NewsEvening(120'000), [&stream](std::span<const std::uint8_t> chunk) {
        stream.insert(stream.end(), chunk.begin(), chunk.end());
    });
    return dir.Write("abend.ts", stream);
}

class EpgCommand : public ::testing::Test {
protected:
    // The child inherits the zone and the (absent) locale: German forms.
    ScopedEnv zone_{"TZ", "CET-1CEST,M3.5.0,M10.5.0/3"};
    ScopedEnv locale_{"LC_ALL", "C"};
    TempDir dir_;
};

// A multiplex announces the events of three services: the proposal takes
// those of the recording's service, the one its header names by default.
TEST_F(EpgCommand, TheProposalComesFromTheRecordingsService) {
    // The stream carries guide events for three services. The proposed name shows whose events the
    // scan used.
    const std::string path = dir_.Write("multi.ts", samplegen::ThreeServiceMultiplex({{100, 200}, {200}}));
    const auto proposal = [&path](std::vector<std::string> options) {
        std::vector<std::string> args{"scan", "--fast-epg"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(path);
        const auto result = RunCli(args);
        EXPECT_EQ(result.ExitCode, 0) << result.Err;
        const std::size_t at = result.Out.find("NewFileName: ");
        return at == std::string::npos ? std::string("<none>") : result.Out.substr(at);
    };
    EXPECT_EQ(proposal({}), "NewFileName: Film B - 2026-03-14 20-00\n");  // the program of the PMT
    EXPECT_EQ(proposal({"--service-id", "100"}), "NewFileName: Film A - 2026-03-14 20-00\n");

    // A header beside the stream naming service 300 takes precedence over the PMT's program.
    samplegen::SampleHeader header = samplegen::MakeSample(recinfo::rkQuenWend, recinfo::tkSat);
    header.ServiceId = 300;
    dir_.Write("multi.ts.inf", samplegen::BuildHeader(header));
    EXPECT_EQ(proposal({}), "NewFileName: Film C - 2026-03-14 20-00\n");
    // An explicit service id of 0 sets the header's service aside and falls back to the PMT's
    // program.
    EXPECT_EQ(proposal({"--service-id", "0"}), "NewFileName: Film B - 2026-03-14 20-00\n");
}

TEST_F(EpgCommand, TheFastSearchListsTheEventsSortedAndProposesAName) {
    if (vudodu::testing::RunsUnderWine())
        GTEST_SKIP() << "Wine's German locale writes short dates as d.M.yyyy, Windows' as dd.MM.yyyy";
    const std::string path = GuideFile(dir_);
    const auto text = RunCli({"scan", "--fast-epg", "--service-id", "28106", path});
    ASSERT_EQ(text.ExitCode, 0) << text.Err;
    // The listing begins after a blank line, and its first event is the weather at 19:15.
    const std::size_t listing = text.Out.find("\n\n29.03.2015 19:15-20:00, Event-ID: 1001\nWetter\n");
    ASSERT_NE(listing, std::string::npos) << text.Out;
    EXPECT_TRUE(text.Out.starts_with("Scandauer: "));
    EXPECT_FALSE(Contains(text.Out, "Fehlend:"));
    // Events are sorted by start and shown in local time: 18:00 UTC on 29 March 2015, already
    // summer time, reads as 20:00. Each line of the extended text prints on its own line, and a
    // blank line separates events. The fast search's old and new names close the output.
    EXPECT_EQ(text.Out.substr(listing + 2),
              "29.03.2015 19:15-20:00, Event-ID: 1001\nWetter\nAussichten für Sonntag\n\n\n"
              "29.03.2015 20:00-20:15, Event-ID: 1002\nNachrichten\nTagesschau\nThemen des Tages.\nMit dem Wetter.\n\n"
              "29.03.2015 20:15-21:45, Event-ID: 1003\nTatort\nKriminalfilm\nEin Fall für zwei Kommissare.\n\n"
              "OldFileName: abend\nNewFileName: Nachrichten - 2015-03-29 20-00\n");

    // The option also accepts the --name=value form.
    const auto json = RunCli({"scan", "--json", "--fast-epg", "--service-id=28106", path});
    ASSERT_EQ(json.ExitCode, 0) << json.Err;
    // The same event in JSON: the start in Unix seconds, a duration of 900 seconds for 20:00 to
    // 20:15, and the extended text's line break kept as CR LF inside the string.
    EXPECT_TRUE(Contains(json.Out, "\"service_id\": 28106,\n      \"event_id\": 1002,\n      \"start\": " +
                                       std::to_string(samplegen::UnixTime(2015, 3, 29, 18, 0)) +
                                       ",\n      \"duration\": 900,\n      \"running_status\": 4,\n"
                                       "      \"free_ca\": 0,\n      \"language\": \"deu\",\n"
                                       "      \"name\": \"Nachrichten\",\n      \"short_text\": \"Tagesschau\",\n"
                                       "      \"extended_text\": \"Themen des Tages.\\r\\nMit dem Wetter.\"")) << json.Out;
    EXPECT_TRUE(Contains(json.Out, "\"old_file_name\": \"abend\""));
    EXPECT_TRUE(Contains(json.Out, "\"new_file_name\": \"Nachrichten - 2015-03-29 20-00\""));
}

TEST_F(EpgCommand, AFullScanListsTheEventsAsTheyComeWithoutNames) {
    const std::string path = GuideFile(dir_);
    const auto text = RunCli({"scan", "--epg", path});
    ASSERT_EQ(text.ExitCode, 0) << text.Err;
    // The full scan reads every packet and reports the count.
    EXPECT_TRUE(Contains(text.Out, "\nTS-Pakete: 120000\n"));
    // Without a service the following events are listed too, in the order they come.
    const std::size_t weather = text.Out.find("Event-ID: 1001"), news = text.Out.find("Event-ID: 1002");
    EXPECT_LT(weather, news);
    EXPECT_NE(text.Out.find("Event-ID: 1003"), std::string::npos);
    // Unlike the fast search, the full scan proposes no name.
    EXPECT_FALSE(Contains(text.Out, "NewFileName"));

    const auto json = RunCli({"scan", "--json", "--epg", path});
    // In JSON the missing proposal is null. A scan without --epg has no events key at all.
    EXPECT_TRUE(Contains(json.Out, "\"new_file_name\": null")) << json.Out;
    EXPECT_FALSE(Contains(RunCli({"scan", "--json", path}).Out, "\"events\""));
}

TEST_F(EpgCommand, RejectsContradictingOrMalformedOptions) {
    const std::string path = dir_.Write("leer.ts", samplegen::MakeTransportStream(10));
    // --fast-epg cannot be combined with --method2. A service id must be a number and 70000 is out
    // of range. The table must be known. Each of these is a usage error with code 2, while a
    // service id of 0 is accepted.
    EXPECT_EQ(RunCli({"scan", "--fast-epg", "--method2", path}).ExitCode, 2);
    EXPECT_EQ(RunCli({"scan", "--epg", "--service-id", "abc", path}).ExitCode, 2);
    EXPECT_EQ(RunCli({"scan", "--epg", "--service-id", "70000", path}).ExitCode, 2);
    EXPECT_EQ(RunCli({"scan", "--epg", "--encoding", "Klingonisch", path}).ExitCode, 2);
    EXPECT_EQ(RunCli({"scan", "--epg", "--service-id", "0", path}).ExitCode, 0);
}

TEST_F(EpgCommand, RenameKeepsTheKindOfStreamAndSaysWhatHappened) {
    // A stream with its event file. Renaming through the event file must move both.
    dir_.Write("x.ts", samplegen::MakeTransportStream(2));
    dir_.Write("x.eit", std::string("eit"));
    // The extension given with the new name is set aside: y.rec becomes y.ts because the stream is
    // a .ts, and the event file follows as y.eit.
    const auto renamed = RunCli({"rename", dir_.File("x.eit"), "y.rec"});
    EXPECT_EQ(renamed.ExitCode, 0) << renamed.Err;
    EXPECT_EQ(renamed.Out, "Die Dateien wurden umbenannt.\nNewFileName: y.ts\n");
    EXPECT_EQ(testing::FolderNames(dir_.Path()), (std::vector<std::string>{"y.eit", "y.ts"}));

    dir_.Write("z.ts", std::string("z"));
    // When a target name is taken, nothing is renamed. The exit code is 1 and the message names
    // the clashing pair.
    const auto taken = RunCli({"rename", dir_.File("y.ts"), "z"});
    EXPECT_EQ(taken.ExitCode, 1);
    EXPECT_EQ(taken.Err, "vudodu-cli: Die Dateien konnten nicht umbenannt werden.\n"
                         "y.ts → z.ts: Eine andere Datei trägt diesen Namen schon.\n");
    // A tab alone and names made only of dots are usage errors with code 2. A missing source exits
    // with 1, and afterwards the folder is unchanged.
    EXPECT_EQ(RunCli({"rename", dir_.File("y.ts"), "\t"}).ExitCode, 2);
    for (const char* dots : {".", "..", " . "}) {
        const auto none = RunCli({"rename", dir_.File("y.ts"), dots});
        EXPECT_EQ(none.ExitCode, 2) << dots;
        EXPECT_TRUE(none.Err.find("ist kein Dateiname") != std::string::npos) << none.Err;
    }
    EXPECT_EQ(RunCli({"rename", dir_.File("fehlt.ts"), "neu"}).ExitCode, 1);
    EXPECT_EQ(testing::FolderNames(dir_.Path()), (std::vector<std::string>{"y.eit", "y.ts", "z.ts"}));

    // The name printed is the stream's name as it is now.
    const auto header = RunCli({"rename", dir_.File("y.ts"), "w.ts.inf"});
    EXPECT_EQ(header.ExitCode, 0) << header.Err;
    EXPECT_EQ(header.Out, "Die Dateien wurden umbenannt.\nNewFileName: w.ts\n");
    EXPECT_EQ(testing::FolderNames(dir_.Path()), (std::vector<std::string>{"w.eit", "w.ts", "z.ts"}));

    // A change of case renames the files.
    const auto upper = RunCli({"rename", dir_.File("w.ts"), "W"});
    EXPECT_EQ(upper.ExitCode, 0) << upper.Err;
    EXPECT_EQ(upper.Out, "Die Dateien wurden umbenannt.\nNewFileName: W.ts\n");
    EXPECT_EQ(testing::FolderNames(dir_.Path()), (std::vector<std::string>{"W.eit", "W.ts", "z.ts"}));
}

TEST_F(EpgCommand, InfoShowsTheEventOfARealEventFileBesideItsStream) {
    const std::string shared = testing::SharedTestData();
    if (shared.empty()) GTEST_SKIP() << "no shared test data beside the project (../shared/testdata)";
    // The real event file is copied next to a one-packet stream of the same base name, so info
    // picks it up as the stream's event file.
    std::filesystem::copy_file(shared + "/enigma2_simpsons.eit", dir_.File("enigma2_simpsons.eit"));
    dir_.Write("enigma2_simpsons.ts", samplegen::MakeTransportStream(1));
    const auto info = RunCli({"info", dir_.File("enigma2_simpsons.ts")});
    ASSERT_EQ(info.ExitCode, 0) << info.Err;
    // The event section starts at the line Sendung, and its name, start and duration must follow
    // within it. The long text is only required somewhere in the output.
    const std::size_t event = info.Out.find("\nSendung\n");
    ASSERT_NE(event, std::string::npos) << info.Out;
    EXPECT_TRUE(Contains(info.Out.substr(event), "Name / Beschreibung: Die Simpsons / Die Simpsons\n")) << info.Out;
    EXPECT_TRUE(Contains(info.Out.substr(event), "Startzeit: 28.12.2011 17:37:00\n"));
    EXPECT_TRUE(Contains(info.Out.substr(event), "Dauer: 0:28:00\n"));
    EXPECT_TRUE(Contains(info.Out, "Text: Ned Flanders hat die Hoffnung bisher noch nicht aufgegeben"));
}

}  // namespace
}  // namespace vudodu
