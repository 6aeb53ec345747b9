/*
 * Checks how a recording's companion files are found. FindCompanions lists the folder anew on each
 * call, while FolderListings lists each folder once and answers every later lookup from that
 * listing. Both must give the same family for a name, sorted ignoring case. Each companion carries
 * its last-write time in Unix seconds. A folder that cannot be listed yields no files and keeps
 * its listing error.
 */
#include "recinfo/folder_listings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/listing_count.h"
#include "support/temp_dir.h"

namespace vudodu::recinfo {
namespace {

using vudodu::testing::ScopedListingCount;
using vudodu::testing::TempDir;

// Strips the folder prefix from each companion path; every path must begin with folder for the
// result to make sense.
std::vector<std::string> NamesIn(const CompanionList& companions, const std::string& folder) {
    std::vector<std::string> names;
    for (const Companion& companion : companions) names.push_back(companion.Path.substr(folder.size()));
    return names;
}

// The families of one folder as a receiver's disk holds them, asked for one
// by one and from one listing of the folder: both give the same answers.
// Extensions are compared ignoring case everywhere; the base name ignoring
// case only where the folder's file system does (Windows, FAT), so on Linux
// FILM.ADD and serie.idx belong to recordings of their own.
TEST(CompanionLookup, OneListingGivesTheFamiliesOfEveryRecordingOfTheFolder) {
    TempDir dir;
    // Each file holds its own name, so no two files are empty or alike.
    for (const char* name : {"film.rec", "film.rec.inf", "FILM.ADD", "film.idx", "film.001", "film.000", "film.1234",
                             "film.ts", "film.eit", "film.ts.inf", "film.txt", "film.xyz.rec", "filmx.rec", "clip.mpg",
                             "clip.mpg.inf", "clip.001", "clip.add", "Serie.REC", "Serie.rec.INF", "serie.idx"})
        dir.Write(name, std::string(name));
    ASSERT_TRUE(vudodu::testing::MakeFolder(dir.File("film.rec.d")));  // folders are no companions
    // The expected families depend on whether this folder's file system ignores case, so both
    // answers are written out below.
    const bool ignoresCase = platform::FolderIgnoresCase(dir.Path());
    using Names = std::vector<std::string>;
    struct Case {
        const char* Name;
        Names Companions;
    };
    // Expected names are sorted ignoring case, so FILM.ADD comes between film.001 and film.idx. A
    // queried name that does not exist, such as anders.rec, or FILM.rec where case counts, is not
    // listed itself: only existing files are.
    const std::vector<Case> cases = {
        {"film.rec", ignoresCase ? Names{"film.001", "FILM.ADD", "film.idx", "film.rec", "film.rec.inf"}
                                 : Names{"film.001", "film.idx", "film.rec", "film.rec.inf"}},
        {"film.rec.inf", ignoresCase ? Names{"film.001", "FILM.ADD", "film.idx", "film.rec", "film.rec.inf"}
                                     : Names{"film.001", "film.idx", "film.rec", "film.rec.inf"}},
        {"FILM.rec", ignoresCase ? Names{"film.001", "FILM.ADD", "film.idx", "film.rec", "film.rec.inf"}
                                 : Names{"FILM.ADD"}},
        {"film.ts", {"film.eit", "film.ts", "film.ts.inf"}},
        {"film.txt", {"film.txt"}},
        {"film.000", {"film.000"}},  // 0 is no part number
        {"film.1234", {"film.1234"}},
        {"film.xyz.rec", {"film.xyz.rec"}},
        {"clip.mpg", {"clip.001", "clip.add", "clip.mpg", "clip.mpg.inf"}},
        {"Serie.REC", ignoresCase ? Names{"serie.idx", "Serie.REC", "Serie.rec.INF"} : Names{"Serie.REC", "Serie.rec.INF"}},
        {"Serie.rec", ignoresCase ? Names{"serie.idx", "Serie.REC", "Serie.rec.INF"} : Names{"Serie.REC", "Serie.rec.INF"}},
        {"anders.rec", {}},
    };
    const std::string folder = dir.Path() + "/";
    ScopedListingCount listings;
    FolderListings batch;
    for (const Case& c : cases) {
        EXPECT_EQ(NamesIn(FindCompanions(folder + c.Name), folder), c.Companions) << c.Name;
        EXPECT_EQ(NamesIn(batch.Companions(folder + c.Name), folder), c.Companions) << c.Name;
    }
    // FindCompanions lists the folder on every call, the batch once for all.
    EXPECT_EQ(listings.ByFolder(), (std::map<std::string, int>{{folder, static_cast<int>(cases.size()) + 1}}));
    EXPECT_EQ(batch.FolderCount(), 1u);
}

TEST(CompanionLookup, CompanionsCarryTheirLastWriteTimeFromTheListing) {
    TempDir dir;
    dir.Write("film.rec", std::string("x"));
    std::error_code error;
    // File times count 100-nanosecond ticks from 1601, which is 11644473600 seconds before the
    // Unix epoch, so this stands for 1700000000 in Unix seconds.
    const platform::FileTime t = (1700000000ull + 11644473600ull) * 10000000ull;
    ASSERT_TRUE(platform::SetFileTimes(dir.File("film.rec"), {std::nullopt, t, t}, error));
    FolderListings batch;
    const CompanionList list = batch.Companions(dir.File("film.rec"));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Path, dir.File("film.rec"));
    // The time comes from the folder listing and is turned back into Unix seconds.
    EXPECT_EQ(list[0].LastWrite, 1700000000u);
}

TEST(CompanionLookup, EachFolderIsListedOnceAndAFolderThatCannotBeListedHasNoFiles) {
    TempDir dir;
    ASSERT_TRUE(vudodu::testing::MakeFolder(dir.File("a")));
    ASSERT_TRUE(vudodu::testing::MakeFolder(dir.File("b")));
    for (const char* name : {"a/eins.rec", "a/eins.rec.inf", "a/zwei.rec", "b/drei.add", "b/drei.rec"})
        dir.Write(name, std::string("x"));
    ScopedListingCount listings;
    FolderListings batch;
    // Folder a is asked for three times and a missing folder once, yet the counts below show one
    // listing per folder, the failed one included.
    for (const char* name : {"a/eins.rec", "b/drei.rec", "a/zwei.rec", "a/eins.rec", "fehlt/vier.rec"})
        batch.Companions(dir.File(name));
    // This lookup after the loop is also answered from the stored listing, giving drei.add and
    // drei.rec.
    EXPECT_EQ(batch.Companions(dir.File("b/drei.rec")).size(), 2u);
    EXPECT_TRUE(batch.Companions(dir.File("fehlt/vier.rec")).empty());
    // The error of the failed listing is kept for the folder and returned for any file in it; a
    // folder listed without error returns an empty error.
    EXPECT_EQ(batch.ListingError(dir.File("fehlt/vier.rec")), std::errc::no_such_file_or_directory);
    EXPECT_FALSE(batch.ListingError(dir.File("a/eins.rec")));
    const std::string root = dir.Path() + "/";
    EXPECT_EQ(listings.ByFolder(),
              (std::map<std::string, int>{{root + "a/", 1}, {root + "b/", 1}, {root + "fehlt/", 1}}));
}

}  // namespace
}  // namespace vudodu::recinfo
