// Enigma 2 event files as recordings: the fourth layout of the recording
// object and how the main window shows its event.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/utf.h"
#include "display/describe_recording.h"
#include "dvb/encoding_catalogue.h"
#include "platform/files.h"
#include "recinfo/recinfo_object.h"
#include "sample_epg.h"
#include "sample_recordings.h"
#include "support/temp_dir.h"
#include "ts/event_table.h"

namespace vudodu::display {
namespace {

using recinfo::TRecInfoObject;
using samplegen::Bytes;
using samplegen::DvbString;
using testing::TempDir;

// Renders boxes the same way as the Describe fixture's Box: check boxes become "[x]", "[ ]" or
// "[-]", and a missing box becomes a marker that names it.
std::string Box(const RecordingDisplay& display, std::string_view name) {
    const FieldValue* field = display.Field(name);
    if (!field) return "<no box " + std::string(name) + ">";
    if (!field->IsCheckBox) return Utf16ToUtf8(field->Text);
    return field->Check == CheckState::Checked ? "[x]" : field->Check == CheckState::Unchecked ? "[ ]" : "[-]";
}

// Assumes the box exists; an unknown name is not caught here.
std::string Hint(const RecordingDisplay& display, std::string_view name) {
    return Utf16ToUtf8(display.Field(name)->Hint);
}

bool Cleared(const RecordingDisplay& display, std::string_view group) { return display.Group(group)->Cleared; }

// The event most tests use. Id 0x1234 appears as 4660 in EventID and ExtEventID, and a 90-minute
// duration starting at 18:15 gives the expected end of 19:45.
samplegen::EitEvent Krimi() {
    samplegen::EitEvent event;
    event.EventId = 0x1234;
    event.Start = samplegen::UnixTime(2015, 3, 29, 18, 15);
    event.Duration = 90 * 60;
    event.RunningStatus = 0;
    event.FreeCa = true;
    // The name carries a selector and is expected with an ISO/IEC 8859-9 hint; the extended text,
    // which has no selector, is still expected to decode to "für".
    event.Name = DvbString("\x05Tatort");
    event.ShortText = DvbString("Krimi");
    event.ExtendedText = DvbString("Ein Fall f\xC8ur zwei.");
    return event;
}

class EnigmaRecording : public ::testing::Test {
protected:
    // Writes the event file and a stream from MakeTransportStream(4) under the same base name, and
    // returns the stream path, which is what TRecInfoObject is opened with.
    std::string WriteFamily(const Bytes& eit) {
        dir.Write("film.eit", eit);
        return dir.Write("film.ts", samplegen::MakeTransportStream(4));
    }

    TempDir dir;
    DisplayOptions options;
};

TEST_F(EnigmaRecording, TheEventFileBesideTheStreamMapsAsItsHeader) {
    const std::string stream = WriteFamily(samplegen::EnigmaEventFile(Krimi()));
    TRecInfoObject object(stream);
    // The test expects Load to return false for this well-formed event file.
    ASSERT_FALSE(object.Load());
    EXPECT_EQ(object.HeaderFileName(), dir.File("film.eit"));
    EXPECT_EQ(object.RecordingFileName(), stream);
    EXPECT_EQ(object.Kinds(), recinfo::TRecInfoKinds{recinfo::rkEnigma});
    EXPECT_TRUE(object.IsEnigma());
    EXPECT_EQ(object.MappedKind(), recinfo::rkEnigma);
    // The event file maps without a fixed-size header: size 0 and no areas, with the current event
    // pointing at the first event in the table.
    EXPECT_EQ(object.HeaderSize(), 0);
    EXPECT_TRUE(object.Areas().IsEmpty());
    ASSERT_NE(object.CurrentEvent(), nullptr);
    EXPECT_EQ(object.CurrentEvent(), &object.EventTable()->Events().front());
    EXPECT_EQ(object.CurrentEvent()->EventName, u"Tatort");

    const Bytes before = testing::ReadFile(dir.File("film.eit"));
    // Saving reports nothing to write and leaves the event file exactly as it was, byte for byte.
    EXPECT_EQ(object.Save().Status, SaveStatus::NothingToWrite);
    EXPECT_EQ(testing::ReadFile(dir.File("film.eit")), before);
}

TEST_F(EnigmaRecording, ShowsTheEventInTheEventGroups) {
    const std::string stream = WriteFamily(samplegen::EnigmaEventFile(Krimi()));
    const platform::FileTime written = times::UnixToFileTime(samplegen::UnixTime(2015, 3, 29, 20, 0, 5));
    std::error_code error;
    // Only the third file time is set, and it is what appears as FileStartTime, 20:00:05.
    ASSERT_TRUE(platform::SetFileTimes(dir.File("film.eit"), {std::nullopt, std::nullopt, written}, error));

    TRecInfoObject object(stream);
    const RecordingDisplay d = DescribeRecording(object, options);
    EXPECT_EQ(Utf16ToUtf8(d.Caption), dir.File("film.eit"));
    // Boxes that exist only in a header stay empty, ServiceCAS follows FreeCa, and ServiceLock is
    // greyed. ExtEventTextLength 18 matches the character count of the decoded text.
    const std::pair<std::string_view, std::string_view> boxes[] = {
        {"FileStartTime", "29.03.2015 20:00:05"},
        {"HeaderVersion", ""},
        {"ServiceCAS", "[x]"},
        {"ServiceLock", "[-]"},
        {"ServiceName", ""},
        {"EventName", "Tatort"},
        {"EventDescription", "Krimi"},
        {"EventNameLength", "6"},
        {"EventStartTime", "29.03.2015 18:15:00"},
        {"EventEndTime", "29.03.2015 19:45:00"},
        {"EventDuration", "1:30:00"},
        {"EventID", "4660"},
        {"RunningStatus", "0"},
        {"ParentalRate", ""},
        {"EventReserved", ""},
        {"ExtEventText", "Ein Fall für zwei."},
        {"ExtEventTextLength", "18"},
        {"ExtEventID", "4660"},
        {"ExtEventServiceID", ""},
        {"ExtEventNrItemizedPairs", ""},
    };
    for (const auto& [name, text] : boxes) EXPECT_EQ(Box(d, name), text) << name;
    EXPECT_EQ(Hint(d, "EventName"), "Zeichenkodierung: ISO/IEC 8859-9 (Türkisch)");
    EXPECT_EQ(Hint(d, "EventDescription"), "Zeichenkodierung: " + std::string(dvb::DefaultEncoding().Name));
    EXPECT_EQ(d.VisiblePage, TransponderPage::Sat);
    // Every group the event file has no data for is cleared.
    for (const std::string_view group : {kSatGroup, kCableGroup, kTerGroup, kBookmarkGroup, kPreviewInfoGroup})
        EXPECT_TRUE(Cleared(d, group)) << group;
    EXPECT_TRUE(d.Previews.empty());
}

TEST_F(EnigmaRecording, TheTextModeIsHandedToTheEventFile) {
    samplegen::EitEvent event = Krimi();
    event.Name = DvbString("\x05\xB0\xB1");
    const std::string stream = WriteFamily(samplegen::EnigmaEventFile(event));
    options.TextMode = dvb::TextMode::Immer;
    options.Encoding = dvb::FindEncoding("ISO/IEC 8859-5");
    TRecInfoObject object(stream);
    const RecordingDisplay d = DescribeRecording(object, options);
    // Immer with an ISO/IEC 8859-5 preset turns the name's bytes after its selector into the two
    // Cyrillic letters expected.
    EXPECT_EQ(d.Field("EventName")->Text, u"\u0410\u0411");
    EXPECT_EQ(Hint(d, "EventName"), "Zeichenkodierung: " + std::string(options.Encoding->Name));
    // The text mode and the preset reach the object as its override flags.
    EXPECT_EQ(object.OverrideFlags(), dvb::tfUsePreset | dvb::tfForcePreset);
}

TEST_F(EnigmaRecording, AFileTheEventTablesRejectShowsNothing) {
    samplegen::EventEntrySpec spec;
    spec.Descriptors = samplegen::ShortEventDescriptor("deu", "Name", "");
    // The declared descriptor length runs one byte past what the entry holds.
    spec.DescriptorsLength = static_cast<std::uint16_t>(spec.Descriptors.size() + 1);  // past the end of the file
    const Bytes pastTheEnd = samplegen::EventEntry(spec);
    const Bytes noEvent{};

    // Three files are rejected: a descriptor loop that runs past the end, an empty file and five
    // zero bytes. None of them makes the object an Enigma recording.
    for (const Bytes& eit : {pastTheEnd, noEvent, Bytes(5, 0)}) {
        const std::string stream = WriteFamily(eit);
        TRecInfoObject object(stream);
        const RecordingDisplay d = DescribeRecording(object, options);
        EXPECT_FALSE(object.IsEnigma());
        EXPECT_EQ(object.CurrentEvent(), nullptr);
        EXPECT_TRUE(Cleared(d, kEventGroup));
        EXPECT_TRUE(Cleared(d, kRecordingGroup));
    }
}

TEST_F(EnigmaRecording, EveryLoadReadsTheFileAgainAndTheFirstEventCounts) {
    samplegen::EitEvent second = Krimi();
    second.EventId = 2;
    second.Name = DvbString("Zweites");
    Bytes two = samplegen::EnigmaEventFile(Krimi());
    const Bytes more = samplegen::EnigmaEventFile(second);
    // Two event records are appended into one file.
    two.insert(two.end(), more.begin(), more.end());
    const std::string stream = WriteFamily(two);
    TRecInfoObject object(stream);
    object.Load();
    ASSERT_TRUE(object.IsEnigma());
    EXPECT_EQ(object.EventTable()->Events().size(), 2u);
    // The first event in the file becomes the current one.
    EXPECT_EQ(object.CurrentEvent()->EventName, u"Tatort");

    // The file is overwritten with three zero bytes and loaded again, which turns the object back
    // into a non-Enigma one. This shows that Load rereads the file instead of keeping the earlier
    // table.
    dir.Write("film.eit", Bytes(3, 0));
    object.Load();
    EXPECT_FALSE(object.IsEnigma());
    EXPECT_EQ(object.CurrentEvent(), nullptr);
}

// Event files written by receivers.
struct RealEventFile {
    // Base name of a file in the shared test data; ".eit" is appended to find it.
    const char* Name;
    std::u16string EventName;
    std::uint16_t EventId;
    const char* Start;
    const char* Duration;
    std::u16string ExtendedStart;
    std::u16string ExtendedPart;  // where two extended descriptors meet
    std::u16string ExtendedEnd;
};

TEST(RealEnigmaEventFiles, ShowTheirNamesTextsStartsAndDurations) {
    const std::string shared = testing::SharedTestData();
    // Skipped when the shared test data directory is absent.
    if (shared.empty()) GTEST_SKIP() << "no shared test data beside the project (../shared/testdata)";
    const RealEventFile files[] = {
        {"enigma2_simpsons", u"Die Simpsons", 56914, "28.12.2011 17:37:00", "0:28:00", u"Ned Flanders hat die Hoffnung",
         u"benimmt sich chaotisch wie immer", u"Ned wähnt sich am Ziel ..."},
        {"enigma2_bigbang", u"The Big Bang Theory", 56950, "29.12.2011 11:51:00", "0:26:00",
         u"Der Universitätspräsident Dr. Siebert", u"müssen sich Leonard, Howard und Raj",
         u"ist er zunächst schockiert ..."},
    };
    for (const RealEventFile& file : files) {
        // Each file gets its own temporary directory with a stream beside the copied event file,
        // and default options are used.
        TempDir dir;
        const std::string eit = std::string(file.Name) + ".eit";
        std::filesystem::copy_file(shared + "/" + eit, dir.File(eit));
        dir.Write(std::string(file.Name) + ".ts", samplegen::MakeTransportStream(1));
        TRecInfoObject object(dir.File(std::string(file.Name) + ".ts"));
        const RecordingDisplay d = DescribeRecording(object, {});
        ASSERT_TRUE(object.IsEnigma()) << file.Name;
        const FieldGroup* event = d.Group(kEventGroup);
        EXPECT_EQ(event->Title, u"Sendung");
        EXPECT_EQ(d.Field("EventName")->Text, file.EventName);
        // For these files the event description is expected to equal the event name.
        EXPECT_EQ(d.Field("EventDescription")->Text, file.EventName);
        EXPECT_EQ(Box(d, "EventID"), std::to_string(file.EventId));
        EXPECT_EQ(Box(d, "EventStartTime"), file.Start);
        EXPECT_EQ(Box(d, "EventDuration"), file.Duration);
        EXPECT_EQ(Hint(d, "EventName"), "Zeichenkodierung: ISO/IEC 8859-9 (Türkisch)");
        const std::u16string& extended = d.Field("ExtEventText")->Text;
        EXPECT_TRUE(extended.starts_with(file.ExtendedStart)) << Utf16ToUtf8(extended);
        EXPECT_NE(extended.find(file.ExtendedPart), std::u16string::npos) << Utf16ToUtf8(extended);
        EXPECT_TRUE(extended.ends_with(file.ExtendedEnd)) << Utf16ToUtf8(extended);
        EXPECT_EQ(d.Group(kExtEventGroup)->Title, u"Sendung (erweiterte Informationen)");
    }
}

}  // namespace
}  // namespace vudodu::display
