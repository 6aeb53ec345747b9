/*
 * Tests how a recording and its companion files are grouped by name and handled as one family. The
 * first tests cover the name rules alone: which extension a name carries and which recording it
 * belongs to. The Family tests run on a real temporary folder and check finding, renaming and
 * dating a family. A rename either moves every file or leaves the folder as it was: a taken target
 * stops it before any move, and a failure partway puts moved files back.
 */
#include <sys/stat.h>
#include <unistd.h>
#include "recinfo/recording_names.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace vudodu::recinfo {
namespace {

using vudodu::testing::FolderNames;
using vudodu::testing::ReadFile;
using vudodu::testing::TempDir;

// Companions such as .add, .idx, .IFO and the part numbers .001 and .017 map to ".rec", and ".eit"
// maps to ".ts". An uppercase recording extension keeps its case (".REC"), but a companion's case
// is not carried over (".IFO" gives ".rec"). In "film.a.inf" only ".inf" counts, because ".a" is
// no recording extension.
TEST(RecordingNames, ExtensionRules) {
    struct Case {
        const char* Name;
        const char* Compound;
        const char* RecordingExtension;  // with the mpg flag clear
        const char* RecordingName;
    };
    const Case cases[] = {
        {"film.rec", ".rec", ".rec", "film.rec"},
        {"film.rec.inf", ".rec.inf", ".rec", "film.rec"},
        {"film.REC.INF", ".REC.INF", ".REC", "film.REC"},
        {"film.mpg.inf", ".mpg.inf", ".mpg", "film.mpg"},
        {"film.ts.inf", ".ts.inf", ".ts", "film.ts"},
        {"film.add", ".add", ".rec", "film.rec"},
        {"film.idx", ".idx", ".rec", "film.rec"},
        {"film.IFO", ".IFO", ".rec", "film.rec"},
        {"film.001", ".001", ".rec", "film.rec"},
        {"film.017", ".017", ".rec", "film.rec"},
        {"film.000", ".000", ".000", "film.000"},     // 0 is no part number
        {"film.1234", ".1234", ".1234", "film.1234"},  // five characters
        {"film.eit", ".eit", ".ts", "film.ts"},
        {"film.a.inf", ".inf", ".inf", "film.a.inf"},
        {"film.txt", ".txt", ".txt", "film.txt"},
        {"film", "", "", "film"},
        {"/rec/a.b/film", "", "", "/rec/a.b/film"},  // a dot in the folder is no extension
        {"/rec/Film.Rec.Inf", ".Rec.Inf", ".Rec", "/rec/Film.Rec"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompoundExtension(c.Name), c.Compound) << c.Name;
        EXPECT_EQ(RecordingExtension(c.Name, false), c.RecordingExtension) << c.Name;
        EXPECT_EQ(RecordingName(c.Name), c.RecordingName) << c.Name;
    }
    // With the mpg flag set, part numbers and companions map to ".mpg" instead of ".rec".
    EXPECT_EQ(RecordingExtension("film.001", true), ".mpg");
    EXPECT_EQ(RecordingExtension("film.add", true), ".mpg");
}

// ReplaceCompoundExtension swaps all of ".rec.inf" but only the ".inf" of "film.a.inf".
// ReplaceRecordingExtension keeps ".inf" and leaves companions and unrelated files as they are.
TEST(RecordingNames, ReplacingExtensions) {
    EXPECT_EQ(ReplaceCompoundExtension("film.rec.inf", ".*"), "film.*");
    EXPECT_EQ(ReplaceCompoundExtension("film.a.inf", ""), "film.a");
    EXPECT_EQ(ReplaceRecordingExtension("film.rec.inf", ".ts"), "film.ts.inf");
    EXPECT_EQ(ReplaceRecordingExtension("film.rec", ".ts"), "film.ts");
    EXPECT_EQ(ReplaceRecordingExtension("film.add", ".ts"), "film.add");
    EXPECT_EQ(ReplaceRecordingExtension("film.txt", ".ts"), "film.txt");
}

class Family : public ::testing::Test {
protected:
    // Each file holds its own name as content, so after a rename ReadFile shows which original
    // file now bears which name.
    void Make(std::initializer_list<const char*> names) {
        for (const char* name : names) dir.Write(name, std::string(name));
    }
    std::vector<std::string> CompanionNames(const std::string& name) {
        std::vector<std::string> names;
        // Cuts the folder and the one separator after it, which assumes every companion lies
        // directly in the fixture's folder.
        for (const Companion& c : FindCompanions(dir.File(name))) names.push_back(c.Path.substr(dir.Path().size() + 1));
        return names;
    }
    TempDir dir;
};

// The rules of a family over one folder are tested with the batch lookup
// (folder_listings_test.cpp); here what they mean for renaming and dating.
TEST_F(Family, RecordingsWhoseNamesDifferOnlyInCaseAreTwoWhereTheFileSystemTellsThemApart) {
    Make({"film.rec", "film.rec.inf", "FILM.rec", "FILM.rec.inf"});
    // Where the file system folds case, FILM.rec overwrote film.rec, so there are not two families
    // to compare.
    if (FolderNames(dir.Path()).size() != 4) GTEST_SKIP() << "this file system takes FILM.rec for film.rec";
    ASSERT_FALSE(platform::FolderIgnoresCase(dir.Path()));
    EXPECT_EQ(CompanionNames("film.rec"), (std::vector<std::string>{"film.rec", "film.rec.inf"}));

    // A file time built from Unix seconds as (seconds + 11644473600) × 10000000; the LastWrite
    // test below shows the seconds coming back out of such a value.
    const platform::FileTime t = (1773515700ull + 11644473600ull) * 10000000ull;
    // Dating FILM.rec reaches FILM.rec.inf only; the lowercase family keeps its times.
    ASSERT_TRUE(SetRecordingFileTimes(dir.File("FILM.rec"), {std::nullopt, t, t}));
    EXPECT_EQ(GetFileTimes(dir.File("FILM.rec.inf"))->Write, t);
    EXPECT_NE(GetFileTimes(dir.File("film.rec.inf"))->Write, t);

    // A new name without an extension keeps ".rec". FILM.rec still holds its own content, so
    // nothing of the other family was moved over it.
    ASSERT_TRUE(RenameRecording(dir.File("film.rec"), "neu"));
    EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"FILM.rec", "FILM.rec.inf", "neu.rec", "neu.rec.inf"}));
    EXPECT_EQ(ReadFile(dir.File("FILM.rec")), (std::vector<std::uint8_t>{'F', 'I', 'L', 'M', '.', 'r', 'e', 'c'}));
}

TEST_F(Family, CompanionsCarryTheirLastWriteTime) {
    Make({"film.rec"});
    std::error_code error;
    const platform::FileTime t = (1700000000ull + 11644473600ull) * 10000000ull;
    ASSERT_TRUE(platform::SetFileTimes(dir.File("film.rec"), {std::nullopt, t, t}, error));
    const CompanionList list = FindCompanions(dir.File("film.rec"));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].LastWrite, 1700000000u);
}

TEST_F(Family, RenameMovesTheWholeFamilyAndChangesTheRecordingExtension) {
    Make({"film.rec", "film.rec.inf", "film.add", "film.ts"});
    // The .rec family becomes a .ts family: the header turns into neu.ts.inf and film.add into
    // neu.add. film.ts is a recording of its own and stays where it is.
    ASSERT_TRUE(RenameRecording(dir.File("film.rec"), "neu.ts"));
    EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"film.ts", "neu.add", "neu.ts", "neu.ts.inf"}));
    EXPECT_EQ(ReadFile(dir.File("neu.ts.inf")), (std::vector<std::uint8_t>{'f', 'i', 'l', 'm', '.', 'r', 'e', 'c', '.',
                                                                          'i', 'n', 'f'}));
}

TEST_F(Family, RenameToAnotherFolderOfTheVolume) {
    Make({"film.rec", "film.rec.inf"});
    ASSERT_TRUE(vudodu::testing::MakeFolder(dir.File("archiv")));
    ASSERT_TRUE(RenameRecording(dir.File("film.rec"), dir.File("archiv/Krimi.rec")));
    EXPECT_EQ(FolderNames(dir.File("archiv")), (std::vector<std::string>{"Krimi.rec", "Krimi.rec.inf"}));
}

TEST_F(Family, RenameThatOnlyChangesCaseMovesNothingAndSucceeds) {
    Make({"film.rec", "film.add"});
    // Only the extension's case differs, so nothing moves and the call still succeeds.
    EXPECT_TRUE(RenameRecording(dir.File("film.rec"), "film.REC"));
    EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"film.add", "film.rec"}));
}

// A new name that differs only in the case of the base renames every file;
// where the file system tells case apart, a file of that name is another
// recording and the renaming fails before anything moved.
TEST_F(Family, RenameThatChangesTheCaseOfTheBaseRenamesEveryFile) {
    Make({"film.rec", "film.rec.inf", "film.add"});
    const FamilyRename renamed = RenameFamily(dir.File("film.rec"), "FILM.rec");
    EXPECT_TRUE(renamed.Renamed) << renamed.Error.message();
    EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"FILM.add", "FILM.rec", "FILM.rec.inf"}));
    EXPECT_EQ(ReadFile(dir.File("FILM.add")), (std::vector<std::uint8_t>{'f', 'i', 'l', 'm', '.', 'a', 'd', 'd'}));
}

#ifndef _WIN32
// Where case is told apart, FILM.rec is another recording. The very first move, film.rec to
// FILM.rec, is refused with file_exists.
TEST_F(Family, ACaseOnlyNameThatAnotherFileBearsIsTaken) {
    Make({"film.rec", "film.rec.inf", "FILM.rec"});
    const FamilyRename refused = RenameFamily(dir.File("film.rec"), "FILM.rec");
    EXPECT_FALSE(refused.Renamed);
    EXPECT_EQ(refused.FailedFile, dir.File("film.rec"));
    EXPECT_EQ(refused.TargetFile, dir.File("FILM.rec"));
    EXPECT_EQ(refused.Error, std::errc::file_exists);
    EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"FILM.rec", "film.rec", "film.rec.inf"}));
}
#endif

TEST_F(Family, RenameFailsBeforeMovingWhenATargetExists) {
    Make({"film.rec", "film.rec.inf", "neu.rec.inf"});
    // neu.rec.inf would be the header's target, so the check refuses before film.rec moves. A
    // recording that does not exist fails as well.
    EXPECT_FALSE(RenameRecording(dir.File("film.rec"), "neu.rec"));
    EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"film.rec", "film.rec.inf", "neu.rec.inf"}));
    EXPECT_FALSE(RenameRecording(dir.File("missing.rec"), "neu.rec"));
}

TEST_F(Family, RenameThatFailsHalfwayPutsEveryFileBack) {
    // A base name of 250 characters fits with ".001" and ".rec" but is too
    // long for a file name with ".rec.inf": the third move fails, after two
    // files have already moved.
    Make({"film.001", "film.rec", "film.rec.inf"});
    // The new names come to 250 + 4 = 254 characters for the first two files and 250 + 8 = 258 for
    // the header.
    const std::string longBase(250, 'n');
    EXPECT_FALSE(RenameRecording(dir.File("film.rec"), longBase + ".rec"));
    EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"film.001", "film.rec", "film.rec.inf"}));
    // Because film.001 holds its own content again, the file back under that name is the one that
    // was moved.
    EXPECT_EQ(ReadFile(dir.File("film.001")), (std::vector<std::uint8_t>{'f', 'i', 'l', 'm', '.', '0', '0', '1'}));
}

TEST_F(Family, SetRecordingFileTimesDatesEveryCompanion) {
    Make({"film.rec", "film.rec.inf", "film.add", "film.ts"});
    const platform::FileTime t = (1773515700ull + 11644473600ull) * 10000000ull;
    // The companions film.rec.inf and film.add are dated too; film.ts is a separate recording and
    // keeps its times.
    ASSERT_TRUE(SetRecordingFileTimes(dir.File("film.rec"), {t, t, t}));
    for (const char* name : {"film.rec", "film.rec.inf", "film.add"}) EXPECT_EQ(GetFileTimes(dir.File(name))->Write, t);
    EXPECT_NE(GetFileTimes(dir.File("film.ts"))->Write, t);
    EXPECT_FALSE(SetRecordingFileTimes(dir.File("missing.rec"), {t, t, t}));
    EXPECT_FALSE(GetFileTimes(dir.File("missing.rec")));
}

// A colon becomes a dash, with a blank put before it when it follows a character and precedes a
// blank: "Krimi: Das" gives "Krimi - Das", but "a :b" gives "a -b". ? * < > | and quotes get
// look-alikes, slashes become dashes, control characters are dropped and outer blanks trimmed.
// "con" and " LPT9 " come out empty; CON2 and COM1.txt stay.
TEST(SanitizeFileName, TurnsTitlesIntoUsableNames) {
    struct Case {
        std::u16string Text;
        std::u16string Expected;
    };
    const Case cases[] = {
        {u"Krimi: Das Ende?", u"Krimi - Das Ende¿"},
        {u"a:b", u"a-b"},
        {u":b", u"-b"},
        {u"a :b", u"a -b"},
        {u"a: ", u"a -"},
        {u" x ", u"x"},
        {u"\"Zitat\" *3 <a|b> c/d\\e", u"'Zitat' ×3 ‹a¦b› c-d-e"},
        {u"Tab\tEnde\x01", u"TabEnde"},
        {u"con", u""},
        {u" LPT9 ", u""},
        {u"CON2", u"CON2"},
        {u"COM1.txt", u"COM1.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(SanitizeFileName(c.Text), c.Expected);
}

}  // namespace
}  // namespace vudodu::recinfo
