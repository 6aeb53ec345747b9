/*
 * Runs the command-line program's channels command end to end, in temporary folders. For a service
 * database it lists the services, as tab-separated text or JSON, or writes a favourites bouquet
 * ordered by the master list in the same folder. For the other files these tests pass, it
 * reconciles a text list written with "2" appended. The tests cover real shared data when present,
 * conversion errors, databases that cannot be read to their end, refusal to shrink an existing
 * list without --force, and usage errors, checking exit codes 0, 1 and 2.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

#include "channels/channel_fixtures.h"
#include "platform/files.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace vudodu::channels {
namespace {

using testing::Entry;
using testing::FileText;
using testing::Lamedb;
using vudodu::testing::ReadFile;
using vudodu::testing::RunCli;
using vudodu::testing::TempDir;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Splits at '\n' only, so each CR stays at the end of its line. The bouquet comparison at the end
// of the real-data test relies on that.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Two services: the first name is wrapped in the UTF-8 emphasis characters U+0086 and U+0087, and
// the second carries a provider field.
const std::string kDatabase = Lamedb(Entry("2b66:00c00000:03f3:0001:25:0", "\xC2\x86" "Das Erste\xC2\x87 HD") +
                                     Entry("2b6a:00c00000:03f3:0001:2:0", "Bayern 3", "p:BR"));

TEST(ChannelsCommand, ListsTheServicesWithTheirReferences) {
    TempDir dir;
    dir.Write("lamedb", kDatabase);
    const auto text = RunCli({"channels", "--list", dir.File("lamedb")});
    ASSERT_EQ(text.ExitCode, 0) << text.Err;
    // The type field of the database, 25 in decimal, appears in the reference as hex 19. The plain
    // listing drops the emphasis characters from the name.
    EXPECT_EQ(text.Out, "Das Erste HD\tARD\t25\t1:0:19:2B66:3F3:1:C00000:0:0:0:\n"
                        "Bayern 3\tBR\t2\t1:0:2:2B6A:3F3:1:C00000:0:0:0:\n");

    const auto json = RunCli({"channels", "--list", "--json", dir.File("lamedb")});
    ASSERT_EQ(json.ExitCode, 0) << json.Err;
    EXPECT_TRUE(Contains(json.Out, "\"version\": 4")) << json.Out;
    // JSON keeps the name's emphasis characters as raw UTF-8.
    EXPECT_TRUE(Contains(json.Out, "\"name\": \"\xC2\x86" "Das Erste\xC2\x87 HD\""));
    EXPECT_TRUE(Contains(json.Out, "\"provider\": \"BR\""));
    EXPECT_TRUE(Contains(json.Out, "\"type\": 2"));
    EXPECT_TRUE(Contains(json.Out, "\"reference\": \"1:0:2:2B6A:3F3:1:C00000:0:0:0:\""));
    // Listing never writes a bouquet.
    EXPECT_FALSE(platform::IsRegularFile(dir.File("userbouquet.favourites.tv")));
}

TEST(ChannelsCommand, ListsEveryServiceOfARealDatabase) {
    const std::string shared = vudodu::testing::SharedTestData();
    if (shared.empty()) GTEST_SKIP() << "the shared test data folder is absent";
    const auto result = RunCli({"channels", "--list", shared + "/lamedb_v4"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_TRUE(result.Err.empty()) << result.Err;

    const std::vector<std::string> database = Lines(FileText(shared + "/lamedb_v4"));
    const auto begin = std::find(database.begin(), database.end(), "services");
    const auto end = std::find(begin, database.end(), "end");
    const std::vector<std::string> listed = Lines(result.Out);
    // Each service takes three lines between the "services" and "end" lines, so the count is (end
    // - begin - 1) / 3.
    ASSERT_EQ(listed.size(), static_cast<std::size_t>(end - begin - 1) / 3);
    for (const std::string& line : listed) EXPECT_TRUE(Contains(line, "\t1:0:")) << line;
}

// Master lines hold a name, then 16 hex digits in braces: the upper half of the namespace, the
// original network, the transport stream and the service. For C00000 the upper half is 00C0. The
// bouquet follows the master's order, not the database's.
TEST(ChannelsCommand, WritesTheFavouritesInTheOrderOfTheMasterList) {
    TempDir dir;
    dir.Write("lamedb", kDatabase);
    dir.Write("ChannelList_TV.Master.txt", "1: Bayern 3 {00C0000103F32B6A} BR\r\n"
                                           "2: \x86" "Das Erste\x87 HD {00C0000103F32B66} ARD\r\n");
    const auto result = RunCli({"channels", dir.File("lamedb")});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Out, "Abgleich beendet.\n");
    EXPECT_EQ(FileText(dir.File("userbouquet.favourites.tv")), "#NAME Favoriten (TV)\r\n"
                                                               "#SERVICE 1:0:2:2B6A:3F3:1:C00000:0:0:0:\r\n"
                                                               "#SERVICE 1:0:19:2B66:3F3:1:C00000:0:0:0:\r\n");
}

TEST(ChannelsCommand, WritesTheFavouritesOfARealDatabaseInTheMasterListsOrder) {
    const std::string shared = vudodu::testing::SharedTestData();
    if (shared.empty()) GTEST_SKIP() << "the shared test data folder is absent";
    TempDir dir;
    dir.Write("lamedb", ReadFile(shared + "/lamedb_v4"));
    // A master list (UTF-8 with its byte-order mark) of the HD services, in
    // reverse order.
    const auto listed = RunCli({"channels", "--list", dir.File("lamedb")});
    ASSERT_EQ(listed.ExitCode, 0);
    std::vector<std::string> references;
    std::string master;
    std::set<std::string> seen;
    for (const std::string& line : Lines(listed.Out)) {
        std::istringstream fields(line);
        std::string name, provider, type, reference;
        std::getline(fields, name, '\t');
        std::getline(fields, provider, '\t');
        std::getline(fields, type, '\t');
        std::getline(fields, reference, '\t');
        unsigned sid = 0, tsid = 0, onid = 0, space = 0;
        // %*X skips the service type, and the remaining four fields are read as hex.
        std::sscanf(reference.c_str(), "1:0:%*X:%X:%X:%X:%X", &sid, &tsid, &onid, &space);
        // Keeps only type 25 and skips one namespace. It also drops names that are empty, have
        // blanks at either end, or contain ':', '{' or '}', since these would not survive the
        // master-line format.
        if (type != "25" || (space >> 16) == 0x011C || name.empty() || name.front() == ' ' || name.back() == ' ' ||
            name.find_first_of(":{}") != std::string::npos)
            continue;
        char ids[17];
        std::snprintf(ids, sizeof ids, "%04X%04X%04X%04X", space >> 16, onid, tsid, sid);
        // Skips a repeated combination of ids and name, so each master line is unique.
        if (!seen.insert(ids + name).second) continue;
        // Inserting at the front reverses the listing order, and references follow the same
        // reversed order.
        master.insert(0, "0: " + name + " {" + ids + "} " + provider + "\r\n");
        references.insert(references.begin(), "#SERVICE " + reference);
    }
    ASSERT_GT(references.size(), 50u);
    dir.Write("ChannelList_TV.Master.txt", "\xEF\xBB\xBF" + master);

    const auto result = RunCli({"channels", dir.File("lamedb")});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const std::vector<std::string> bouquet = Lines(FileText(dir.File("userbouquet.favourites.tv")));
    ASSERT_GT(bouquet.size(), references.size());
    for (std::size_t i = 0; i < references.size(); ++i) EXPECT_EQ(bouquet[i + 1], references[i] + "\r") << i;
}

TEST(ChannelsCommand, AConversionErrorEndsWithExitCode1AndWritesNothing) {
    TempDir dir;
    // A type of -1 cannot be read as unsigned, so every run on this database fails with the
    // conversion message.
    dir.Write("lamedb", Lamedb(Entry("2b66:00c00000:03f3:0001:-1:0", "Das Erste")));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"channels", dir.File("lamedb")}, {"channels", "--list", dir.File("lamedb")}}) {
        const auto result = RunCli(args);
        EXPECT_EQ(result.ExitCode, 1);
        // The message reaches standard error behind the program's prefix. Standard output stays
        // empty and no bouquet is written, with or without --list.
        EXPECT_EQ(result.Err, "vudodu-cli: '-1' ist kein gültiger Integerwert\n");
        EXPECT_TRUE(result.Out.empty());
    }
    EXPECT_FALSE(platform::IsRegularFile(dir.File("userbouquet.favourites.tv")));
}

// A bouquet from part of a database would lose every service after the
// fault: the run is an error, and the bouquet there stays as it was.
TEST(ChannelsCommand, ADatabaseThatCannotBeReadToItsEndIsAnErrorAndKeepsTheBouquet) {
    struct Case {
        const char* What;
        std::string Database;
        std::string Message;
    };
    const Case cases[] = {
        {"truncated", kDatabase.substr(0, kDatabase.find("Bayern 3")), "(1 Sender gelesen)"},
        {"empty", "", "(0 Sender gelesen)"},
        {"foreign", "<?xml version=\"1.0\"?>\n<services/>\n", "(0 Sender gelesen)"},
        {"a format warning", Lamedb(Entry("2b66:00c00000:03f3:0001:25:0", "Das Erste", "p:ARD,z:1")),
         "Unbekantes Flag in Zeile: p:ARD,z:1"},
    };
    std::string bouquet = "#NAME Favoriten (TV)\r\n";
    // With 600 entries the existing bouquet is far larger than any result. --force allows the
    // shrink, so keeping the bouquet can only come from the failed read.
    for (int i = 0; i < 600; ++i) bouquet += "#SERVICE 1:0:19:" + std::to_string(1000 + i) + ":3F3:1:C00000:0:0:0:\r\n";
    for (const Case& c : cases) {
        TempDir dir;
        dir.Write("lamedb", c.Database);
        dir.Write("userbouquet.favourites.tv", bouquet);
        const auto result = RunCli({"channels", "--force", dir.File("lamedb")});
        EXPECT_EQ(result.ExitCode, 1) << c.What;
        // The truncated database still yields one service before the fault. An unknown flag in a
        // provider line also counts as a database that cannot be read to its end.
        EXPECT_TRUE(Contains(result.Err, c.Message)) << c.What << ": " << result.Err;
        EXPECT_TRUE(Contains(result.Err, "Die Senderdatenbank ist unvollständig oder keine Enigma-2-Senderdatenbank"))
            << c.What << ": " << result.Err;
        EXPECT_FALSE(Contains(result.Out, "Abgleich beendet.")) << c.What;
        EXPECT_EQ(FileText(dir.File("userbouquet.favourites.tv")), bouquet) << c.What;

        const auto listed = RunCli({"channels", "--list", dir.File("lamedb")});
        // Listing fails the same way and prints no partial list.
        EXPECT_EQ(listed.ExitCode, 1) << c.What;
        EXPECT_EQ(listed.Out, "") << c.What;
        EXPECT_TRUE(Contains(listed.Err, "unvollständig")) << c.What << ": " << listed.Err;
    }
}

// A bouquet or list with more entries than its replacement is replaced only
// with --force (the window asks).
TEST(ChannelsCommand, AListWithMoreEntriesIsReplacedOnlyWithForce) {
    TempDir dir;
    dir.Write("lamedb", Lamedb(Entry("2b66:00c00000:03f3:0001:25:0", "Das Erste HD")));
    const std::string bouquet = "#NAME Favoriten (TV)\r\n#SERVICE 1:0:19:2B66:3F3:1:C00000:0:0:0:\r\n"
                                "#SERVICE 1:0:2:2B6A:3F3:1:C00000:0:0:0:\r\n";
    dir.Write("userbouquet.favourites.tv", bouquet);
    const auto refused = RunCli({"channels", dir.File("lamedb")});
    EXPECT_EQ(refused.ExitCode, 1);
    // The existing bouquet holds 2 services and the new one only 1, so it is left as it was. The
    // error names the count and points to --force.
    EXPECT_TRUE(Contains(refused.Err, "userbouquet.favourites.tv“ enthält 2 Sender, die neue Liste nur 1. Die Datei "
                                      "wurde nicht ersetzt."))
        << refused.Err;
    EXPECT_TRUE(Contains(refused.Err, "--force")) << refused.Err;
    EXPECT_EQ(FileText(dir.File("userbouquet.favourites.tv")), bouquet);

    const auto forced = RunCli({"channels", "--force", dir.File("lamedb")});
    EXPECT_EQ(forced.ExitCode, 0) << forced.Err;
    EXPECT_EQ(FileText(dir.File("userbouquet.favourites.tv")),
              "#NAME Favoriten (TV)\r\n#SERVICE 1:0:19:2B66:3F3:1:C00000:0:0:0:\r\n");

    dir.Write("ChannelList_TV.Master.txt", "     1Beta\r\n");
    dir.Write("liste.txt", "     xBeta\r\n");
    dir.Write("liste.txt2", "     xBeta\r\n     yAlpha\r\n");
    // The same rule holds for a text list: the existing liste.txt2 has 2 lines and the new result
    // 1.
    EXPECT_EQ(RunCli({"channels", dir.File("liste.txt")}).ExitCode, 1);
    EXPECT_EQ(FileText(dir.File("liste.txt2")), "     xBeta\r\n     yAlpha\r\n");
    EXPECT_EQ(RunCli({"channels", "--force", dir.File("liste.txt")}).ExitCode, 0);
    EXPECT_EQ(FileText(dir.File("liste.txt2")), "     xBeta\r\n");
}

TEST(ChannelsCommand, AnyOtherFileIsATextListWrittenWithTwoAppended) {
    TempDir dir;
    dir.Write("ChannelList_TV.Master.txt", "     1Beta\r\n     2Alpha\r\n");
    dir.Write("ChannelList_TV.txt", "     xAlpha\r\n     yBeta\r\n");
    const auto result = RunCli({"channels", dir.File("ChannelList_TV.txt")});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    // Alpha and Beta are reordered to the master's order: Beta first.
    EXPECT_EQ(FileText(dir.File("ChannelList_TV.txt2")), "     yBeta\r\n     xAlpha\r\n");

    const auto missing = RunCli({"channels", dir.File("other/list.txt")});
    EXPECT_EQ(missing.ExitCode, 1);
    // The master list is looked for in the list's own folder. With that folder missing, the error
    // names the master path.
    EXPECT_TRUE(Contains(missing.Err, "ChannelList_TV.Master.txt: ")) << missing.Err;
}

TEST(ChannelsCommand, UsageErrors) {
    // Exit code 2 for a missing path, two paths, --json without --list, and --list combined with
    // --force. --help succeeds with 0.
    EXPECT_EQ(RunCli({"channels"}).ExitCode, 2);
    EXPECT_EQ(RunCli({"channels", "a", "b"}).ExitCode, 2);
    EXPECT_EQ(RunCli({"channels", "--json", "lamedb"}).ExitCode, 2);
    EXPECT_EQ(RunCli({"channels", "--list", "--force", "lamedb"}).ExitCode, 2);
    EXPECT_EQ(RunCli({"channels", "--help"}).ExitCode, 0);
}

}  // namespace
}  // namespace vudodu::channels
