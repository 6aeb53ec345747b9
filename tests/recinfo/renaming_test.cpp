/*
 * Tests how a new name for a recording is proposed and applied. FastSearchProposal and
 * ShowProposal build names from programme events or from the old file name. NameForRename fits a
 * typed name to the recording's own extension. RenameKVFile sanitizes the name, renames the whole
 * family and reports the outcome through a message callback. Injected failing moves check that a
 * partial rename is undone, and that files which could not be put back are named.
 */
#include "recinfo/renaming.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "base/utf.h"

#include "sample_epg.h"
#include "sample_recordings.h"
#include "support/temp_dir.h"
#include "support/write_faults.h"

namespace vudodu::recinfo {
namespace {

using ts::TEventObject;

using testing::FolderNames;
using testing::TempDir;

// Duration is stored in seconds: Event(u"Sport", eight + 6300, 60) runs from 105 to 165 minutes
// after eight.
TEventObject Event(std::u16string name, std::uint32_t start, std::uint32_t minutes = 0) {
    TEventObject event;
    event.EventName = std::move(name);
    event.StartTime = start;
    event.Duration = minutes * 60;
    return event;
}

// Only the last extension goes, so the dot in "Dr. Mabuse" stays; a bare name without a folder
// works too.
TEST(OldFileName, IsTheNameWithoutFolderAndExtension) {
    EXPECT_EQ(OldFileName("/aufnahmen/Tatort.ts"), u"Tatort");
    EXPECT_EQ(OldFileName("/aufnahmen/Dr. Mabuse.rec"), u"Dr. Mabuse");
    EXPECT_EQ(OldFileName("Köln"), u"Köln");
}

// The events between the first and the last name the recording; where
// there are none (a recording that starts in one programme and ends in the
// next, or lies within one), the event that covers most of it does, never a
// name that starts with a dash or an empty one while an event has a name.
TEST(FastSearchProposal, NamesTheEventsBetweenTheFirstAndTheLastOrTheMainEvent) {
    const times::ZoneRules zone = times::ZoneRulesFromText("CET-1CEST,M3.5.0,M10.5.0/3");
    const std::uint32_t eight = samplegen::UnixTime(2015, 3, 29, 18, 0);  // 20:00 summer time
    // With eight at 20:00 local time, the events run Wetter 19:15–20:00, Nachrichten 20:00–20:15,
    // Krimi 20:15–21:45 and Sport 21:45–22:45.
    const TEventObject weather = Event(u"Wetter", eight - 2700, 45);
    const TEventObject news = Event(u"Nachrichten", eight, 15);
    const TEventObject crime = Event(u"Krimi: Tatort", eight + 900, 90);
    const TEventObject sport = Event(u"Sport", eight + 6300, 60);
    const TEventObject unnamed = Event(u"", eight + 900, 90);
    struct Case {
        const char* What;
        std::vector<TEventObject> Events;
        std::u16string Proposal;
    };
    // With four events, Nachrichten and Krimi lie between the first and the last; they are joined
    // by " + " and timed at the first of them. With three, only Nachrichten lies between. With
    // two, the longer one wins (Wetter, 45 against 15 minutes), and the earlier one on a tie. A
    // nameless event between is passed over for the longest named event, Sport. The time is
    // written as hours-minutes.
    const Case cases[] = {
        {"none", {}, u""},
        {"one", {news}, u"Nachrichten - 2015-03-29 20-00"},
        {"two, the first longer", {weather, news}, u"Wetter - 2015-03-29 19-15"},
        {"two, the second longer", {news, crime}, u"Krimi - Tatort - 2015-03-29 20-15"},
        {"two as long", {news, Event(u"Kurz", eight + 900, 15)}, u"Nachrichten - 2015-03-29 20-00"},
        {"three", {weather, news, crime}, u"Nachrichten - 2015-03-29 20-00"},
        {"four", {weather, news, crime, sport}, u"Nachrichten + Krimi - Tatort - 2015-03-29 20-00"},
        {"a nameless one between", {news, unnamed, sport}, u"Sport - 2015-03-29 21-45"},
        {"a nameless longest", {news, unnamed}, u"Nachrichten - 2015-03-29 20-00"},
        {"no names at all", {unnamed, Event(u" ", eight, 15)}, u""},
    };
    for (const Case& c : cases) EXPECT_EQ(FastSearchProposal(c.Events, zone), c.Proposal) << c.What;
}

TEST(ShowProposal, IsTheOldNameOrAtTheDeveloperLevelTheShowTitleWithItsEnd) {
    TempDir dir;
    dir.Write("Eine sehr lange Aufnahme.ts", samplegen::MakeTransportStream(2));
    recinfo::TRecInfoObject recording(dir.File("Eine sehr lange Aufnahme.ts"));
    recording.Load();
    // At the developer level the proposal is a show title, " - ", then the end of the old name,
    // here its last 16 characters.
    EXPECT_EQ(ShowProposal(recording, false), u"Eine sehr lange Aufnahme");
    EXPECT_EQ(ShowProposal(recording, true), u"Sendungstitel - r lange Aufnahme");
}

TEST(ShowProposal, AddsTheShortTextOfAnEnigmaEvent) {
    TempDir dir;
    samplegen::EitEvent event;
    event.EventId = 7;
    event.Name = samplegen::DvbString("Die Simpsons");
    event.ShortText = samplegen::DvbString("Folge: Homer?");
    // The .eit beside simpsons.ts gives the recording an event. The proposal is the old base name
    // plus the sanitized short text; the event name "Die Simpsons" does not appear.
    dir.Write("simpsons.eit", samplegen::EnigmaEventFile(event));
    dir.Write("simpsons.ts", samplegen::MakeTransportStream(2));
    recinfo::TRecInfoObject recording(dir.File("simpsons.ts"));
    recording.Load();
    ASSERT_TRUE(recording.IsEnigma());
    EXPECT_EQ(ShowProposal(recording, false), u"simpsons - Folge - Homer¿");
}

TEST(NameForRename, KeepsTheRecordingsOwnExtension) {
    struct Case {
        const char* Recording;
        std::u16string NewName;
        std::u16string Result;
    };
    // A recording extension in the new name is replaced by the recording's own, keeping its case
    // (.TS). A name without one gets it appended, even with a dot inside as in "Folge 1. Teil".
    // .rec and .mpg may replace each other, and a companion extension (.eit for .ts, .add for
    // .rec) is left as typed.
    const Case cases[] = {
        {"/a/x.ts", u"y.ts", u"y.ts"},
        {"/a/x.ts", u"y", u"y.ts"},
        {"/a/x.ts", u"y.rec", u"y.ts"},  // not "y.rec.ts", which the family rules read as a file of y.rec
        {"/a/x.TS", u"y.mpg", u"y.TS"},
        {"/a/x.ts", u"Folge 1. Teil", u"Folge 1. Teil.ts"},
        {"/a/x.ts", u"y.eit", u"y.eit"},  // an event file belongs to a ".ts" recording
        {"/a/x.rec", u"y.mpg", u"y.mpg"},  // ".rec" and ".mpg" count as one
        {"/a/x.mpg", u"y.rec", u"y.rec"},
        {"/a/x.rec", u"y.ts", u"y.rec"},
        {"/a/x.rec", u"y.add", u"y.add"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameForRename(c.Recording, c.NewName), c.Result) << c.Recording;
}

// Runs RenameKVFile on a fresh temporary folder and keeps every reported message, so each test
// checks both the files and what was reported.
class RenameKVFileTest : public ::testing::Test {
protected:
    void Write(std::initializer_list<const char*> names) {
        for (const char* name : names) dir_.Write(name, std::string(name));
    }
    RenameResult Rename(const char* recording, std::u16string_view newName) {
        return RenameKVFile(dir_.File(recording), newName, [this](const Message& m) { messages_.push_back(m); });
    }

    TempDir dir_;
    std::vector<Message> messages_;
};

TEST_F(RenameKVFileTest, RenamesTheWholeFamilyAndSaysSo) {
    Write({"x.ts", "x.eit", "x.ts.inf", "andere.ts"});
    // The title is sanitized first and its .rec swapped for the recording's .ts. Then x.ts, x.eit
    // and x.ts.inf move together, while andere.ts belongs to another family and stays.
    const RenameResult result = Rename("x.ts", u"Krimi: Das Ende?.rec");
    EXPECT_EQ(result.NewFileName, u"Krimi - Das Ende¿.ts");
    EXPECT_TRUE(result.Renamed);
    EXPECT_EQ(result.NewRecordingFile, dir_.File("Krimi - Das Ende¿.ts"));
    EXPECT_EQ(FolderNames(dir_.Path()), (std::vector<std::string>{"Krimi - Das Ende¿.eit", "Krimi - Das Ende¿.ts",
                                                                   "Krimi - Das Ende¿.ts.inf", "andere.ts"}));
    EXPECT_EQ(testing::ReadFile(dir_.File("Krimi - Das Ende¿.eit")), (std::vector<std::uint8_t>{'x', '.', 'e', 'i', 't'}));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].Level, MessageLevel::Information);
    EXPECT_EQ(messages_[0].Text, u"Die Dateien wurden umbenannt.");
}

TEST_F(RenameKVFileTest, RecToMpgChangesTheRecordingExtension) {
    Write({"x.rec", "x.rec.inf", "x.add"});
    // .mpg may stand in for .rec, so the header becomes y.mpg.inf and the companion y.add.
    EXPECT_EQ(Rename("x.rec", u"y.mpg").NewRecordingFile, dir_.File("y.mpg"));
    EXPECT_EQ(FolderNames(dir_.Path()), (std::vector<std::string>{"y.add", "y.mpg", "y.mpg.inf"}));
}

TEST_F(RenameKVFileTest, AFailureLeavesTheFilesAndWarns) {
    Write({"x.ts", "x.eit", "y.eit"});
    // y.eit already exists, so the check before any move fails. Attempted is still set, and
    // NewRecordingFile stays empty. The warning names the clashing pair without folders.
    const RenameResult result = Rename("x.ts", u"y");
    EXPECT_TRUE(result.Attempted);
    EXPECT_FALSE(result.Renamed);
    EXPECT_EQ(result.NewRecordingFile, "");
    EXPECT_EQ(FolderNames(dir_.Path()), (std::vector<std::string>{"x.eit", "x.ts", "y.eit"}));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].Level, MessageLevel::Warning);
    EXPECT_EQ(messages_[0].Text,
              u"Die Dateien konnten nicht umbenannt werden.\nx.eit → y.eit: Eine andere Datei trägt diesen Namen schon.");
}

// Each fault makes the numbered call of that kind fail with the given error while the faults are
// in scope.
TEST_F(RenameKVFileTest, AMoveRefusedByTheDiskPutsEveryFileBackOrNamesThoseThatStayed) {
    using platform::WriteCall;
    using platform::WriteFault;
    struct Case {
        const char* What;
        std::vector<WriteFault> Faults;
        std::vector<std::string> Folder;
        MessageLevel Level;
        std::u16string Text;
    };
    const std::u16string stranded =
        u"Die Dateien konnten nicht umbenannt werden, und diese Dateien konnten nicht zurückbenannt werden:\n" +
        Utf8ToUtf16(dir_.File("y.eit")) + u" (vorher " + Utf8ToUtf16(dir_.File("x.eit")) +
        u")\nAlle anderen Dateien tragen wieder ihren alten Namen.";
    // The moves run x.eit, x.ts, x.ts.inf, and undoing runs in reverse. In the third case move 3
    // fails, move 4 puts x.ts back and move 5, x.eit's way back, fails, leaving y.eit. That case
    // is an Error naming full paths; the others are Warnings naming only the failed move.
    const Case cases[] = {
        {"the first move", {{WriteCall::Move, 1, testing::AccessDenied()}}, {"x.eit", "x.ts", "x.ts.inf"},
         MessageLevel::Warning,
         u"Die Dateien konnten nicht umbenannt werden.\nx.eit → y.eit: " +
             Utf8ToUtf16(platform::ErrorText(testing::AccessDenied()))},
        {"the last move, two go back", {{WriteCall::Move, 3, testing::DiskFull()}}, {"x.eit", "x.ts", "x.ts.inf"},
         MessageLevel::Warning,
         u"Die Dateien konnten nicht umbenannt werden.\nx.ts.inf → y.ts.inf: " +
             Utf8ToUtf16(platform::ErrorText(testing::DiskFull()))},
        {"the last move and the way back of the first file",
         {{WriteCall::Move, 3, testing::Vanished()}, {WriteCall::Move, 5, testing::AccessDenied()}},
         {"x.ts", "x.ts.inf", "y.eit"}, MessageLevel::Error, stranded},
    };
    for (const Case& c : cases) {
        Write({"x.ts", "x.eit", "x.ts.inf"});
        messages_.clear();
        RenameResult result;
        {
            // Scoped to this block, so the faults cannot touch the checks or the cleanup below.
            const testing::ScopedWriteFaults faults(c.Faults);
            result = Rename("x.ts", u"y");
        }
        EXPECT_FALSE(result.Renamed) << c.What;
        EXPECT_EQ(FolderNames(dir_.Path()), c.Folder) << c.What;
        ASSERT_EQ(messages_.size(), 1u) << c.What;
        EXPECT_EQ(messages_[0].Level, c.Level) << c.What;
        EXPECT_EQ(messages_[0].Text, c.Text) << c.What;
        // Clears the folder so the next case starts from the three files alone; a y.eit stranded
        // by the third case would otherwise clash with the next rename.
        for (const std::string& name : FolderNames(dir_.Path())) std::remove(dir_.File(name).c_str());
    }
}

TEST_F(RenameKVFileTest, ANameOfDotsAndBlanksIsNoFileName) {
    Write({"x.ts"});
    // Names made of dots and blanks alone are not attempted and draw a Warning that quotes the
    // name.
    for (const std::u16string_view name : {u".", u"..", u" . "}) {
        messages_.clear();
        const RenameResult result = Rename("x.ts", name);
        EXPECT_FALSE(result.Attempted);
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_EQ(messages_[0].Level, MessageLevel::Warning);
        EXPECT_TRUE(messages_[0].Text.ends_with(u"“ ist kein Dateiname.")) << Utf16ToUtf8(messages_[0].Text);
    }
    EXPECT_EQ(FolderNames(dir_.Path()), std::vector<std::string>{"x.ts"});
}

// A name given with a header's extension renames the stream to the base it names.
TEST_F(RenameKVFileTest, TheResultNamesTheFilesAsTheyAreNow) {
    Write({"x.rec", "x.rec.inf"});
    // ".rec.inf" is read as a compound extension, so the base is y and NewFileName reports the
    // stream, y.rec, not the name as typed.
    const RenameResult result = Rename("x.rec", u"y.rec.inf");
    EXPECT_TRUE(result.Renamed);
    EXPECT_EQ(result.NewFileName, u"y.rec");
    EXPECT_EQ(result.NewRecordingFile, dir_.File("y.rec"));
    EXPECT_EQ(FolderNames(dir_.Path()), (std::vector<std::string>{"y.rec", "y.rec.inf"}));
}

TEST_F(RenameKVFileTest, TheNameItHasRenamesNothingAndSaysSo) {
    Write({"x.ts", "x.eit"});
    // All three resolve to x.ts: x gets .ts appended, and .rec is replaced by the recording's own
    // .ts.
    for (const std::u16string_view name : {u"x", u"x.ts", u"x.rec"}) {
        messages_.clear();
        const RenameResult result = Rename("x.ts", name);
        EXPECT_FALSE(result.Renamed);
        EXPECT_EQ(result.NewFileName, u"x.ts");
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_EQ(messages_[0].Level, MessageLevel::Information);
        EXPECT_EQ(messages_[0].Text, u"Der Name ist unverändert.");
    }
    EXPECT_EQ(FolderNames(dir_.Path()), (std::vector<std::string>{"x.eit", "x.ts"}));
}

TEST_F(RenameKVFileTest, AnEmptyNameDoesNothing) {
    Write({"x.ts"});
    // A blank and a control character sanitize to nothing. Unlike a name of dots, this ends
    // silently, with no message at all.
    const RenameResult result = Rename("x.ts", u" \u0001 ");
    EXPECT_FALSE(result.Attempted);
    EXPECT_EQ(result.NewFileName, u"");
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(FolderNames(dir_.Path()), std::vector<std::string>{"x.ts"});
}

}  // namespace
}  // namespace vudodu::recinfo
