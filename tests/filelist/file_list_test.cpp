/*
 * Checks the file list of recordings: how companion file names fold into one entry, and how folder
 * walks order, filter and bound what they add. It also covers the recording object made on demand,
 * renaming, the navigator buttons, and the enabling and counter of the list controls. A FirstEntry
 * passed to each add records the entry of the first name of an action, whether that entry is new
 * or already listed.
 */
#include "filelist/file_list.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "filelist/file_masks.h"
#include "filelist/list_controls.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace vudodu::filelist {
namespace {

using vudodu::testing::TempDir;

// Returns each name of the list with its first prefix.size() characters cut off; the folder tests
// pass the temporary folder plus a slash, so only the part below it remains.
std::vector<std::string> Names(const FileList& list, const std::string& prefix = "") {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.Count(); ++i) names.push_back(list.Name(i).substr(prefix.size()));
    return names;
}

// .rec.inf, .rec, .add and .001 of one base all name the recording film.rec and give one entry,
// while an .eit name is listed as its .ts recording.
TEST(FileList, CompanionNamesGiveOneEntry) {
    FileList list;
    FirstEntry first;
    EXPECT_EQ(list.AddRecording("/rec/film.rec.inf", first), 0u);
    FirstEntry again;
    EXPECT_EQ(list.AddRecording("/rec/film.rec", again), 0u);
    EXPECT_EQ(again, 0u) << "the second action finds the entry";
    list.AddRecording("/rec/film.add", again);
    list.AddRecording("/rec/film.001", again);
    list.AddRecording("/rec/serie.eit", again);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"/rec/film.rec", "/rec/serie.ts"}));
}

// Names are told apart as the files of their folder are: extensions ignoring
// case; folder and base name ignoring case only where the file system does,
// so on Linux "Ärger im Revier" and "ärger im revier" are two recordings.
TEST(FileList, NamesAreOneEntryWhenTheyNameOneRecordingOfTheirFolder) {
    TempDir dir;
    // Asked of the temporary folder itself, so the expectations follow the file system the test
    // runs on.
    const bool ignoresCase = platform::FolderIgnoresCase(dir.Path());
    FileList list;
    FirstEntry first;
    // The .inf companion is dropped but the rest keeps its spelling, so the entry keeps the
    // upper-case REC checked below.
    list.AddRecording(dir.File("Ärger im Revier.REC.inf"), first);
    EXPECT_EQ(list.AddRecording(dir.File("Ärger im Revier.rec"), first), 0u);
    EXPECT_EQ(list.AddRecording(dir.File("Ärger im Revier.add"), first), 0u);
    EXPECT_EQ(list.AddRecording(dir.File("ärger im revier.rec"), first), ignoresCase ? 0u : 1u);
    EXPECT_EQ(list.IndexOf(dir.File("ÄRGER IM REVIER.rec.inf")), ignoresCase ? std::optional<std::size_t>(0) : std::nullopt);
    // The name as given, not lower-cased: on Linux only this spelling names the file.
    EXPECT_EQ(list.Name(0), dir.File("Ärger im Revier.REC"));
    EXPECT_EQ(list.Count(), ignoresCase ? 1u : 2u);
}

// Two entries are listed before the action. Its first name, b.rec.inf, finds b.rec at 1, so first
// is 1 although c and a are added afterwards at 2 and 3.
TEST(FileList, TheFirstNameOfAnActionIsItsFirstEntryEvenWhenListedBefore) {
    FileList list;
    FirstEntry earlier;
    list.AddRecording("/rec/x.rec", earlier);
    list.AddRecording("/rec/b.rec", earlier);
    FirstEntry first;
    for (const char* name : {"/rec/b.rec.inf", "/rec/c.rec", "/rec/a.rec"}) list.AddRecording(name, first);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(list.Count(), 4u);
}

// Builds a folder of nine files in four folders for the walk tests: hidden names, a text file, two
// companions of one recording and an upper-case extension.
class FolderWalk : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"sub", "sub/deeper", "Z-sub", ".versteckt"}) MakeFolder(folder);
        for (const char* file : {"b.rec", "a.rec.inf", "a.rec", "notes.txt", ".hidden.rec", "sub/c.add",
                                 "sub/deeper/d.eit", "Z-sub/f.REC", ".versteckt/e.rec"})
            dir.Write(file, std::string("x"));
    }
    // An ASSERT inside a void helper only leaves the helper, so SetUp goes on after a failed
    // folder; the name is streamed to show which one failed.
    void MakeFolder(const std::string& name) { ASSERT_TRUE(vudodu::testing::MakeFolder(dir.File(name))) << name; }
    std::string Root() const { return dir.Path() + "/"; }

    TempDir dir;
    FileList list;
    FirstEntry first;
};

// Within each folder the files come first, sorted by name, then the subfolders; sub comes before
// Z-sub, so the order ignores case. notes.txt fails the masks, .hidden.rec and .versteckt are left
// out, a.rec.inf and a.rec give one entry, d.eit is listed as d.ts and f.REC keeps its case.
TEST_F(FolderWalk, FilesComeBeforeSubfoldersAndHiddenOnesAreSkipped) {
    list.AddFolder(dir.Path(), kFolderMasks, first, true);
    EXPECT_EQ(Names(list, Root()), (std::vector<std::string>{"a.rec", "b.rec", "sub/c.rec", "sub/deeper/d.ts",
                                                             "Z-sub/f.REC"}));
    EXPECT_EQ(first, 0u);
}

// A trailing slash on the folder is accepted, and without recursion none of the three subfolders
// is entered.
TEST_F(FolderWalk, WithoutRecursionOnlyTheFolderItself) {
    list.AddFolder(dir.Path() + "/", kFolderMasks, first, false);
    EXPECT_EQ(Names(list, Root()), (std::vector<std::string>{"a.rec", "b.rec"}));
}

// The second walk of the same folder finds c.rec listed already and adds only the new film.txt,
// which *.* takes although the recording masks would not.
TEST_F(FolderWalk, EveryNormalFileWithStarDotStar) {
    list.AddFolder(dir.File("sub"), "*.*", first, false);
    dir.Write("sub/film.txt", std::string("x"));
    list.AddFolder(dir.File("sub"), "*.*", first, false);
    EXPECT_EQ(Names(list, Root()), (std::vector<std::string>{"sub/c.rec", "sub/film.txt"}));
}

// With a link from sub/deeper back to the root, the recursive walk still ends with the five
// entries it finds without the link, so nothing is listed twice.
TEST_F(FolderWalk, ALinkBackUpDoesNotLeadRoundInCircles) {
#ifdef _WIN32
    GTEST_SKIP() << "a symbolic link to a folder needs a privilege on Windows; the walk is tested on Linux";
#else
    ASSERT_EQ(::symlink(dir.Path().c_str(), dir.File("sub/deeper/zurück").c_str()), 0);
    list.AddFolder(dir.Path(), kFolderMasks, first, true);
    EXPECT_EQ(list.Count(), 5u);
#endif
}

// A folder that does not exist leaves the list empty and the FirstEntry unset.
TEST_F(FolderWalk, AFolderThatCannotBeListedAddsNothing) {
    list.AddFolder(dir.File("fehlt"), kFolderMasks, first, true);
    EXPECT_TRUE(list.Empty());
    EXPECT_FALSE(first);
}

// The first GetRecording for an entry makes the object, and the next call returns the same object;
// an index past the end throws std::out_of_range. Clear also resets the current entry to 0.
TEST(FileList, TheRecordingObjectIsMadeOnFirstUseAndFreedWithTheList) {
    FileList list;
    FirstEntry first;
    list.AddRecording("/rec/film.rec.inf", first);
    recinfo::TRecInfoObject& object = list.GetRecording(0);
    EXPECT_EQ(object.FileName(), "/rec/film.rec");
    EXPECT_EQ(&list.GetRecording(0), &object);
    EXPECT_THROW(list.GetRecording(1), std::out_of_range);
    list.Clear();
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.Current(), 0u);
}

// IndexOf matches film.REC.inf to film.rec, since extensions ignore case and the .inf companion
// names the same recording. RenameEntry returns the entry's index and replaces its recording
// object with one made for the new name.
TEST(FileList, ARenamedEntryTakesTheNewNameAndAFreshObjectInItsPlace) {
    FileList list;
    FirstEntry first;
    for (const char* name : {"/rec/a.rec", "/rec/film.rec", "/rec/z.ts"}) list.AddRecording(name, first);
    EXPECT_EQ(list.GetRecording(1).FileName(), "/rec/film.rec");
    EXPECT_EQ(list.IndexOf("/rec/film.REC.inf"), 1u);
    EXPECT_EQ(list.RenameEntry(1, "/rec/Nachrichten - 2015-03-29 20-00.rec"), 1u);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"/rec/a.rec", "/rec/Nachrichten - 2015-03-29 20-00.rec",
                                                     "/rec/z.ts"}));
    EXPECT_EQ(list.GetRecording(1).FileName(), "/rec/Nachrichten - 2015-03-29 20-00.rec")
        << "the old object described the old files";

    // The new name is found, the old one is free again; a change of case alone is taken too.
    FirstEntry again;
    // The new name with a differently cased .Rec.inf is found at 1, and a rename that only changes
    // case is taken.
    EXPECT_EQ(list.AddRecording("/rec/Nachrichten - 2015-03-29 20-00.Rec.inf", again), 1u);
    EXPECT_EQ(list.RenameEntry(1, "/rec/NACHRICHTEN.rec"), 1u);
    EXPECT_EQ(list.Name(1), "/rec/NACHRICHTEN.rec");
    EXPECT_EQ(list.IndexOf("/rec/film.rec"), std::nullopt);
    // The old name is no longer listed, so adding it appends a new entry at 3.
    EXPECT_EQ(list.AddRecording("/rec/film.rec", again), 3u);
}

// a.REC names the recording already at 0, so RenameEntry returns 0 and neither entry changes its
// name.
TEST(FileList, RenamingToTheNameOfAnotherEntryLeadsToThatEntry) {
    FileList list;
    FirstEntry first;
    for (const char* name : {"/rec/a.rec", "/rec/film.rec"}) list.AddRecording(name, first);
    EXPECT_EQ(list.RenameEntry(1, "/rec/a.REC"), 0u);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"/rec/a.rec", "/rec/film.rec"}));
}

// Shows tells whether a button makes the list show an entry. The moves do, even when they stay at
// either end, and so does Refresh; Insert, Delete and Post leave Current as it is. On an empty
// list Next shows nothing.
TEST(Navigator, ButtonsMoveTheCurrentEntryWithinTheList) {
    FileList list;
    EXPECT_FALSE(list.Navigate(NavigatorButton::Next)) << "nothing happens while the list is empty";
    FirstEntry first;
    for (const char* name : {"a.rec", "b.rec", "c.rec"}) list.AddRecording(name, first);
    const struct {
        NavigatorButton Button;
        bool Shows;
        std::size_t Current;
    } steps[] = {
        {NavigatorButton::Next, true, 1},    {NavigatorButton::Last, true, 2},
        {NavigatorButton::Next, true, 2},    // on the last: shown again
        {NavigatorButton::Prior, true, 1},   {NavigatorButton::First, true, 0},
        {NavigatorButton::Prior, true, 0},   // on the first: shown again
        {NavigatorButton::Refresh, true, 0}, {NavigatorButton::Insert, false, 0},
        {NavigatorButton::Delete, false, 0}, {NavigatorButton::Post, false, 0},
    };
    for (const auto& step : steps) {
        // The button's number is streamed so a failing step can be told apart.
        EXPECT_EQ(list.Navigate(step.Button), step.Shows) << static_cast<int>(step.Button);
        EXPECT_EQ(list.Current(), step.Current) << static_cast<int>(step.Button);
    }
}

// With no entries every control is off and the counter is empty; with one entry only the four
// moves are off. In the middle all four moves are on, and on the last entry First and Prior stay
// on while Next and Last go off.
TEST(ListControls, EnablingAndCounterFollowTheCurrentEntry) {
    FileList list;
    ListControls empty = ControlsFor(list);
    EXPECT_FALSE(empty.First || empty.Prior || empty.Next || empty.Last || empty.Refresh || empty.RecordingCommands);
    EXPECT_EQ(empty.Counter, "");

    FirstEntry first;
    list.AddRecording("a.rec", first);
    const ListControls one = ControlsFor(list);
    EXPECT_FALSE(one.First || one.Prior || one.Next || one.Last);
    EXPECT_TRUE(one.Refresh && one.RecordingCommands);
    EXPECT_EQ(one.Counter, "Datei 1 von 1");

    list.AddRecording("b.rec", first);
    list.AddRecording("c.rec", first);
    list.SetCurrent(1);
    const ListControls middle = ControlsFor(list);
    EXPECT_TRUE(middle.First && middle.Prior && middle.Next && middle.Last);
    EXPECT_EQ(middle.Counter, "Datei 2 von 3");
    list.SetCurrent(2);
    const ListControls last = ControlsFor(list);
    EXPECT_TRUE(last.First && last.Prior);
    EXPECT_FALSE(last.Next || last.Last);
}

// The two numbers fill the first two %d in order and %% becomes one percent sign; a third %d and a
// lone trailing % are kept as text.
TEST(ListControls, TheCounterTemplateTakesTwoNumbers) {
    EXPECT_EQ(FormatCounter("Datei %d von %d", 3, 12), "Datei 3 von 12");
    EXPECT_EQ(FormatCounter("%d%% von %d, %d", 1, 2), "1% von 2, %d");
    EXPECT_EQ(FormatCounter("ohne Zahlen %", 1, 2), "ohne Zahlen %");
}

}  // namespace
}  // namespace vudodu::filelist
