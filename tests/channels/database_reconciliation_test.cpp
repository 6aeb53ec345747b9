/*
 * Drives ReconcileDatabase end to end against a service database written into a temporary folder.
 * It reads the database, applies a ChannelList_TV.Master.txt lying next to it when there is one,
 * and writes userbouquet.favourites.tv into the same folder. The fixture's Run writes the database
 * and collects every message, so each test checks the resulting bouquet bytes together with what
 * was reported. The cases cover the plain and master-list orders, errors that must leave an old
 * bouquet untouched, a callback that decides whether a smaller bouquet may replace a larger one,
 * and the choice of reader by file name.
 */
#include "channels/database_reconciliation.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "base/utf.h"
#include "channel_fixtures.h"
#include "channels/channel_lists.h"
#include "channels/master_list.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace vudodu::channels {
namespace {

using testing::Entry;
using testing::FileText;
using testing::Lamedb;
using testing::Messages;
using vudodu::testing::ReadFile;
using vudodu::testing::TempDir;

// Das Erste (type 25), a radio service (type 2), a data service (type 12)
// with a number of its own, and BBC One at 28.4° East.
const std::string kDatabase = Lamedb(Entry("2b66:00c00000:03f3:0001:25:0", "\xC2\x86" "Das Erste\xC2\x87 HD") +
                                     Entry("2b6a:00c00000:03f3:0001:2:0", "Bayern 3") +
                                     Entry("0010:00c00000:03f3:0001:12:5", "Daten") +
                                     Entry("2045:011c0000:07d4:0002:25:0", "BBC One"));

constexpr std::string_view kDasErste = "#SERVICE 1:0:19:2B66:3F3:1:C00000:0:0:0:\r\n";
constexpr std::string_view kBayern3 = "#SERVICE 1:0:2:2B6A:3F3:1:C00000:0:0:0:\r\n";
constexpr std::string_view kDaten = "#SERVICE 1:0:C:10:3F3:1:C00000:0:0:0:\r\n";
constexpr std::string_view kBbcOne = "#SERVICE 1:0:19:2045:7D4:2:11C0000:0:0:0:\r\n";

// Builds the expected bouquet: the fixed name line, then the given service lines in order.
std::string Favourites(std::initializer_list<std::string_view> lines) {
    std::string text = "#NAME Favoriten (TV)\r\n";
    for (const std::string_view line : lines) text += line;
    return text;
}

class DatabaseReconciliation : public ::testing::Test {
protected:
    bool Run(const std::string& database = kDatabase) {
        dir.Write("lamedb", database);
        // The bouquet is written beside the database, which is why Bouquet() reads it from the
        // same folder.
        return ReconcileDatabase(dir.File("lamedb"), messages.Sink());
    }
    std::string Bouquet() const { return FileText(dir.File("userbouquet.favourites.tv")); }
    bool BouquetExists() const { return platform::IsRegularFile(dir.File("userbouquet.favourites.tv")); }

    TempDir dir;
    Messages messages;
};

TEST_F(DatabaseReconciliation, WithoutAMasterListWritesTheDatabaseOrder) {
    ASSERT_TRUE(Run());
    // Radio is not a favourite type; the data service has a number of its
    // own; 28.4° East stays when there is no master list.
    EXPECT_EQ(Bouquet(), Favourites({kDasErste, kDaten, kBbcOne}));
    // A successful run reports exactly one message, at information level.
    EXPECT_EQ(messages.Texts(), std::vector<std::u16string>{u"Abgleich beendet."});
    EXPECT_EQ(messages.All()[0].Level, MessageLevel::Information);
}

TEST_F(DatabaseReconciliation, WithAMasterListWritesItsOrderWithout28Point4East) {
    dir.Write("ChannelList_TV.Master.txt", "1: Bayern 3 {00C0000103F32B6A}\r\n"
                                           "2: BBC One {011C000207D42045}\r\n"
                                           "3: \x86" "Das Erste\x87 HD {00C0000103F32B66} ARD\r\n");
    dir.Write("userbouquet.favourites.tv", "old favourites");
    ASSERT_TRUE(Run());
    // The data service took the unmatched line 2 (BBC One's, whose service is gone).
    EXPECT_EQ(Bouquet(), Favourites({kBayern3, kDaten, kDasErste}));
    EXPECT_EQ(messages.Texts(), std::vector<std::u16string>{u"Abgleich beendet."});
}

TEST_F(DatabaseReconciliation, AConversionErrorEndsTheRunWithoutWriting) {
    dir.Write("userbouquet.favourites.tv", "old favourites");
    dir.Write("ChannelList_TV.Master.txt", "1: Bayern 3 {00C0000103F32B6A}\r\nzwei: ZDF {1}\r\n");
    // The second master line's number does not convert, so the run stops before writing and
    // reports only the conversion error, without the closing message.
    EXPECT_FALSE(Run());
    EXPECT_EQ(Bouquet(), "old favourites");
    ASSERT_EQ(messages.All().size(), 1u);
    EXPECT_EQ(messages.All()[0].Level, MessageLevel::Error);
    EXPECT_EQ(messages.All()[0].Text, u"'zwei' ist kein g\u00FCltiger Integerwert");

    TempDir other;
    Messages databaseError;
    // A service type of -1 in the database is a conversion error of its own; with no old bouquet
    // there, none is created.
    other.Write("lamedb", Lamedb(Entry("2b66:00c00000:03f3:0001:-1:0", "Das Erste")));
    EXPECT_FALSE(ReconcileDatabase(other.File("lamedb"), databaseError.Sink()));
    EXPECT_FALSE(platform::IsRegularFile(other.File("userbouquet.favourites.tv")));
    EXPECT_EQ(databaseError.Texts(), std::vector<std::u16string>{u"'-1' ist kein g\u00FCltiger Integerwert"});
}

// A bouquet from part of a database would drop every service after the fault.
TEST_F(DatabaseReconciliation, ADatabaseThatIsNotReadToItsEndWritesNothing) {
    dir.Write("userbouquet.favourites.tv", Favourites({kDasErste, kBayern3}));
    // ZDF's data line carries an unknown key, so reading stops after Das Erste, and a bouquet of
    // that one service would replace two.
    EXPECT_FALSE(Run(Lamedb(Entry("2b66:00c00000:03f3:0001:25:0", "Das Erste") +
                            Entry("2b67:00c00000:03f3:0001:25:0", "ZDF", "p:ZDF,q:1"))));
    EXPECT_EQ(Bouquet(), Favourites({kDasErste, kBayern3}));
    const std::u16string incomplete =
        Utf8ToUtf16(dir.File("lamedb")) +
        u": Die Senderdatenbank ist unvollständig oder keine Enigma-2-Senderdatenbank (1 Sender gelesen). Es wurde "
        u"nichts geschrieben.";
    EXPECT_EQ(messages.Texts(), (std::vector<std::u16string>{u"Unbekantes Flag in Zeile: p:ZDF,q:1", incomplete}));
    EXPECT_EQ(messages.All()[1].Level, MessageLevel::Error);

    // The end of the service section is the end of a database.
    Messages truncated;
    // Cutting the text just before the final end of the services section leaves the reader without
    // that end line, and the run again writes nothing.
    dir.Write("lamedb", kDatabase.substr(0, kDatabase.rfind("end\nHave")));
    EXPECT_FALSE(ReconcileDatabase(dir.File("lamedb"), truncated.Sink()));
    EXPECT_EQ(Bouquet(), Favourites({kDasErste, kBayern3}));
}

TEST_F(DatabaseReconciliation, ABouquetWithMoreServicesIsReplacedOnlyWhenTheUserAgrees) {
    dir.Write("userbouquet.favourites.tv", Favourites({kDasErste, kBayern3, kDaten, kBbcOne}));
    std::vector<PoorerList> asked;
    // Runs twice over the same four-service bouquet. The first answer refuses and keeps the file;
    // the second agrees and replaces it, so after the loop the bouquet holds the three new lines.
    for (const bool agree : {false, true}) {
        dir.Write("lamedb", kDatabase);
        const bool done = ReconcileDatabase(dir.File("lamedb"), messages.Sink(), [&](const PoorerList& list) {
            asked.push_back(list);
            return agree;
        });
        EXPECT_EQ(done, agree);
    }
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].Path, dir.File("userbouquet.favourites.tv"));
    EXPECT_EQ(asked[0].OldEntries, 4u);
    EXPECT_EQ(asked[0].NewEntries, 3u);  // the radio service is no favourite
    EXPECT_EQ(PoorerListQuestion(asked[0]), u"„" + Utf8ToUtf16(asked[0].Path) +
                                                u"“ enthält 4 Sender, die neue Liste nur 3.\nSoll die Datei trotzdem "
                                                u"ersetzt werden?");
    EXPECT_EQ(Bouquet(), Favourites({kDasErste, kDaten, kBbcOne}));
    // The refused replacement is reported at error level.
    EXPECT_EQ(messages.All().front().Level, MessageLevel::Error);

    // As many services as before, or more: nothing to ask.
    EXPECT_TRUE(ReconcileDatabase(dir.File("lamedb"), messages.Sink()));
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(DatabaseReconciliation, FilesThatCannotBeReadOrWrittenEndTheRun) {
    // No lamedb has been written into dir yet, so reading fails; the message begins with the
    // database path and a colon.
    EXPECT_FALSE(ReconcileDatabase(dir.File("lamedb"), messages.Sink()));
    ASSERT_EQ(messages.All().size(), 1u);
    EXPECT_EQ(messages.All()[0].Level, MessageLevel::Error);
    EXPECT_TRUE(messages.All()[0].Text.starts_with(Utf8ToUtf16(dir.File("lamedb") + ": ")));
    EXPECT_FALSE(BouquetExists());

    // A folder in the way of the bouquet: the failure is no "Abgleich beendet.".
    Messages writing;
    TempDir blocked;
    blocked.Write("lamedb", kDatabase);
    const std::string bouquetPath = blocked.File("userbouquet.favourites.tv");
    // A folder named like the bouquet makes the write fail after the database has been read.
    ASSERT_TRUE(vudodu::testing::MakeFolder(bouquetPath));
    EXPECT_FALSE(ReconcileDatabase(blocked.File("lamedb"), writing.Sink()));
    EXPECT_EQ(writing.Texts(), std::vector<std::u16string>{u"couldn't write file " + Utf8ToUtf16(bouquetPath)});
}

TEST_F(DatabaseReconciliation, TheFileNameChoosesTheDatabasePath) {
    struct Case {
        const char* Path;
        bool Database;
    };
    const Case cases[] = {
        {"lamedb", true},         {"LAMEDB5", true},   {"lamedb.txt", true},     {"/e2/Lamedb", true},
        {"my_lamedb", false},     {"ChannelList_TV.txt", false}, {"/lamedb/list.txt", false},
    };
    // Only the last path component counts, and it must begin with lamedb in any case. So my_lamedb
    // fails, and a folder named lamedb does not make list.txt a database.
    for (const Case& c : cases) EXPECT_EQ(IsServiceDatabaseName(c.Path), c.Database) << c.Path;

    dir.Write("LAMEDB5", kDatabase);
    // ReconcileChannelList takes LAMEDB5 as a service database by its name and so writes the same
    // bouquet as ReconcileDatabase.
    ASSERT_TRUE(ReconcileChannelList(dir.File("LAMEDB5"), messages.Sink()));
    EXPECT_EQ(Bouquet(), Favourites({kDasErste, kDaten, kBbcOne}));
}

TEST(RealDatabase, EveryLineOfItsFavouritesIsAServiceReference) {
    const std::string shared = vudodu::testing::SharedTestData();
    if (shared.empty()) GTEST_SKIP() << "the shared test data folder is absent";
    TempDir dir;
    dir.Write("lamedb", ReadFile(shared + "/lamedb_v4"));
    Messages messages;
    ASSERT_TRUE(ReconcileDatabase(dir.File("lamedb"), messages.Sink()));

    const std::string text = FileText(dir.File("userbouquet.favourites.tv"));
    ASSERT_TRUE(text.starts_with("#NAME Favoriten (TV)\r\n"));
    const std::string hex = "(0|[1-9A-F][0-9A-F]*)";
    // Each hex field must be 0 or start with a nonzero upper-case digit, so leading zeros or lower
    // case fail the match.
    const std::regex reference("#SERVICE 1:0:" + hex + ":" + hex + ":" + hex + ":" + hex + ":" + hex + ":0:0:0:");
    std::size_t services = 0;
    // Starts after the first CR LF, skipping the #NAME line. services counts every line, and a
    // last line without CR LF fails the test.
    for (std::size_t start = text.find("\r\n") + 2; start < text.size(); ++services) {
        const std::size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "last line without CR LF";
        const std::string line = text.substr(start, end - start);
        EXPECT_TRUE(std::regex_match(line, reference)) << line;
        start = end + 2;
    }

    // Without a master list: one line per service of a favourite type or
    // with a number, counted from the key lines of the file.
    std::istringstream lines(FileText(dir.File("lamedb")));
    std::string line;
    while (std::getline(lines, line) && line != "services") {
    }
    std::size_t expected = 0;
    // Entries are three lines each, so only every third line from the section start, the key line,
    // is looked at.
    for (int i = 0; std::getline(lines, line) && line != "end"; ++i) {
        if (i % 3 != 0) continue;
        std::istringstream key(line);
        std::string field;
        // After five fields have been read, field holds the service type; the next one read is the
        // number.
        for (int f = 0; f < 5; ++f) std::getline(key, field, ':');
        const int type = std::stoi(field);
        std::getline(key, field, ':');
        const int number = std::stoi(field);
        // The same rule the bouquet follows without a master list: a number of its own or a
        // favourite type.
        if (number > 0 || std::find(FavouriteServiceTypes.begin(), FavouriteServiceTypes.end(), type) !=
                              FavouriteServiceTypes.end())
            ++expected;
    }
    EXPECT_EQ(services, expected);
    // More than 1000 services shows a real database was read rather than an empty or tiny one.
    EXPECT_GT(services, 1000u);
}

}  // namespace
}  // namespace vudodu::channels
