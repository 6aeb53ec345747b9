/*
 * Checks how DescribeRecording turns a recording header into named display boxes, with one test
 * per group or transponder page. Each test builds a SampleHeader with samplegen, writes it into a
 * temporary directory beside a recording, opens it as a TRecInfoObject and compares box texts
 * against expected German strings. The fixture's Box helper renders check boxes as "[x]", "[ ]" or
 * "[-]", so text fields and check fields compare the same way. The options field lets a test set a
 * text mode, a preset table or a warning sink before calling Show. Cases cover the kinds
 * rkQuenWend, rkTavi, rkLumoA and rkLumoB, plus a header that cannot be mapped.
 */
#include "display/describe_recording.h"

#include <gtest/gtest.h>

#include "base/utf.h"
#include "dvb/encoding_catalogue.h"
#include "platform/files.h"
#include "sample_recordings.h"
#include "support/temp_dir.h"

namespace vudodu::display {
namespace {

using namespace recinfo;
using samplegen::DvbString;
using samplegen::MakeSample;
using samplegen::SampleHeader;
using vudodu::testing::TempDir;

class Describe : public ::testing::Test {
protected:
    // Reads options at call time, so any change a test makes to options before a call applies to
    // that call.
    RecordingDisplay Show(const SampleHeader& header, const std::string& base = "film") {
        const auto written = samplegen::WriteRecording(dir.Path(), base, header);
        TRecInfoObject object(written.RecordingName);
        return DescribeRecording(object, options);
    }
    // The text of a box, or "[x]" / "[ ]" / "[-]" for a check box.
    static std::string Box(const RecordingDisplay& display, std::string_view name) {
        const FieldValue* field = display.Field(name);
        // A missing box returns a marker naming it instead of dereferencing null, so a misspelt
        // field name fails the comparison with a readable message.
        if (!field) return "<no box " + std::string(name) + ">";
        if (!field->IsCheckBox) return Utf16ToUtf8(field->Text);
        return field->Check == CheckState::Checked ? "[x]" : field->Check == CheckState::Unchecked ? "[ ]" : "[-]";
    }
    static std::string Hint(const RecordingDisplay& display, std::string_view name) {
        // Assumes the box exists; unlike Box, there is no fallback for an unknown name.
        return Utf16ToUtf8(display.Field(name)->Hint);
    }
    static void ExpectBoxes(const RecordingDisplay& display,
                            std::initializer_list<std::pair<std::string_view, std::string_view>> boxes) {
        // Each mismatch is reported with its box name, so one call can flag several failing boxes
        // at once.
        for (const auto& [name, text] : boxes) EXPECT_EQ(Box(display, name), text) << name;
    }

    TempDir dir;
    DisplayOptions options;  // German date format, "Auto"
};

TEST_F(Describe, QuenWendRecordingGroup) {
    SampleHeader h = MakeSample(rkQuenWend, tkSat);
    h.Expiry = samplegen::UnixTime(2026, 6, 30, 23, 59);
    h.FileFlags[0] = 0x0B;  // descrambled + locked
    h.FileFlags[1] = 0xE0;  // permanent, time shift, copy
    h.CiPlusControl = 0x1234;
    // Only the low bit of 0x0103 drives the CIPlus check box; the remaining 0x0102 comes back in
    // CIPlusFlagsReserved.
    h.CiPlusFlags = 0x0103;
    // HeaderFlags 0x01 does not set any check box; it resurfaces as the second byte of
    // HeaderReserved, "$00 01 ".
    h.HeaderFlags = 0x01;
    const RecordingDisplay d = Show(h);
    // In this layout the magic number, the service type and number, and the parts count stay
    // empty, and the duration keeps its seconds (1:35:12).
    ExpectBoxes(d, {{"HeaderMagicNumber", ""},
                    {"HeaderVersion", "$8000"},
                    {"FileServiceType", ""},
                    {"FileServiceNr", ""},
                    {"FileStartTime", "14.03.2026 19:13:00 ±X"},
                    {"FileDuration", "1:35:12"},
                    {"CryptFlag", "Tw. verschlüsselt"},
                    {"ExpirationTime", "30.06.2026 23:59:00 ±X"},
                    {"CIPlusMagic", "$1234"},
                    {"CIPlus", "[x]"},
                    {"FileLocked", "[x]"},
                    {"FilePermanent", "[x]"},
                    {"FileTimeShift", "[x]"},
                    {"FileCopy", "[x]"},
                    {"FileRebuildNAV", "[x]"},
                    {"FileParts", ""},
                    {"HeaderReserved", "$00 01 "},
                    {"FileFlagsReserved", "$00 00"},
                    {"CryptReserved", "$00 00 "},
                    {"CIPlusFlagsReserved", "$0102"}});
    // The caption names the header file film.rec.inf, not the recording that was opened.
    EXPECT_EQ(Utf16ToUtf8(d.Caption), dir.File("film.rec.inf"));
}

TEST_F(Describe, ClassicRecordingGroupsAndTheLumoFileDate) {
    SampleHeader tavi = MakeSample(rkTavi, tkSat);
    tavi.FileFlags[0] = 0xF1;  // scrambled, reserved bits 4-7
    tavi.FileFlags[1] = 0x1F;  // reserved bits 0-4
    RecordingDisplay d = Show(tavi, "tavi");
    // Of 0xF1 only bit 0 counts as the scrambled flag, so CryptFlag reads Verschlüsselt and
    // FileFlagsReserved shows the rest as $F0, next to the untouched $1F.
    ExpectBoxes(d, {{"HeaderVersion", "$0000"},
                    {"FileServiceType", "TV"},
                    {"FileServiceNr", "1"},
                    {"FileStartTime", "14.03.2026 19:13:05 ±X"},
                    {"FileDuration", "1:35:00"},
                    {"CryptFlag", "Verschlüsselt"},
                    {"ExpirationTime", ""},
                    {"CIPlus", "[ ]"},
                    {"FileParts", "2"},
                    {"FileFlagsReserved", "$F0 1F"}});

    SampleHeader lumo = MakeSample(rkLumoA, tkSat);
    // A ServiceType of 1 is expected to show as Radio in FileServiceType.
    lumo.ServiceType = 1;
    const auto written = samplegen::WriteRecording(dir.Path(), "lumo", lumo);
    // Turns the Unix seconds into platform FileTime units by adding a fixed offset and scaling by
    // 10^7. The expected FileStartTime equals this time and is shown without the ±X suffix.
    const platform::FileTime t = (samplegen::UnixTime(2015, 3, 29, 18, 5, 9) + 11644473600ull) * 10000000ull;
    std::error_code error;
    // Sets the second and third file times and leaves the first as it is.
    ASSERT_TRUE(platform::SetFileTimes(written.RecordingName, {std::nullopt, t, t}, error));
    TRecInfoObject object(written.RecordingName);
    d = DescribeRecording(object, options);
    ExpectBoxes(d, {{"HeaderVersion", "$3000"},
                    {"FileServiceType", "Radio"},
                    {"FileStartTime", "29.03.2015 18:05:09"},  // UTC, no suffix
                    {"FileParts", ""}});
}

TEST_F(Describe, ServiceGroup) {
    SampleHeader h = MakeSample(rkLumoB, tkSat);
    h.TransponderWord = 0xF000 | 0x0800 | 1023;  // skip, lock, CAS, deleted, tuner 2
    h.AudioWord = 0x8000 | 0x2000 | 0x1FFF;      // automatic, AC3, PID 8191
    h.SatelliteIndex = 2;
    // The two non-printing bytes around "Das" are absent from the expected box text.
    h.ServiceName = DvbString("\x86" "Das\x87" " Erste");
    const RecordingDisplay d = Show(h);
    // SatelliteIndex 2 is shown by name on a satellite recording; on the cable recording in the
    // next test the same index shows as the bare number.
    ExpectBoxes(d, {{"ServiceType", "TV"},
                    {"ServiceName", "Das Erste"},
                    {"ServiceSatIndex", "Astra 2"},
                    {"ServiceTPIndex", "1023"},
                    {"ServiceID", "28106"},
                    {"PMTPID", "100"},
                    {"PCRPID", "101"},
                    {"VideoPID", "101"},
                    {"AudioPID", "8191"},
                    {"AudioType", "AC3"},
                    {"VideoStreamType", ""},
                    {"AudioAutoSelect", "[x]"},
                    {"ServiceTuner1", "[ ]"},
                    {"ServiceTuner2", "[x]"},
                    {"ServiceSkip", "[x]"},
                    {"ServiceLock", "[x]"},
                    {"ServiceCAS", "[x]"},
                    {"ServiceDel", "[x]"},
                    {"ServiceReserved", "$00 00 00 00 "}});
    EXPECT_EQ(Hint(d, "ServiceName"), "Zeichenkodierung: ISO/IEC 6937 (Europäisch)");
}

TEST_F(Describe, QuenWendServiceNamesInEveryTableAndStreamTypes) {
    using namespace std::string_view_literals;
    SampleHeader h = MakeSample(rkQuenWend, tkCable);
    h.ServiceName = DvbString("\x11\x00Z\x00" "D\x00" "F"sv);  // two-byte text: zero bytes inside
    h.VideoStreamType = 0;
    // Audio stream type 3 is expected as "MP2*", while video stream type 0 shows as plain 0.
    h.AudioStreamType = 3;
    h.SatelliteIndex = 2;
    RecordingDisplay d = Show(h);
    ExpectBoxes(d, {{"ServiceName", "ZDF"}, {"VideoStreamType", "0"}, {"AudioStreamType", "MP2*"},
                    {"ServiceSatIndex", "2"},  // not a satellite recording
                    {"ServiceReserved", ""}});
    EXPECT_EQ(Hint(d, "ServiceName"), "Zeichenkodierung: ISO/IEC 10646 (Unicode)");

    // 26 letters go into a 24-byte field, and the box stops after X, so nothing past the field is
    // read.
    h.ServiceName = DvbString("ABCDEFGHIJKLMNOPQRSTUVWXYZ");  // fills the 24-byte field
    d = Show(h);
    EXPECT_EQ(Box(d, "ServiceName"), "ABCDEFGHIJKLMNOPQRSTUVWX");
}

TEST_F(Describe, EventGroups) {
    SampleHeader h = MakeSample(rkQuenWend, tkSat);
    h.Event.RunningStatus = 1;
    h.Event.ParentalRating = 1;
    // 27 hours 46 minutes exceed a day, and EventDuration keeps the hour count above 24
    // ("27:46:00") instead of wrapping.
    h.Event.DurationHours = 27;
    h.Event.DurationMinutes = 46;
    // The largest 32-bit id must show unsigned, as 4294967295.
    h.Event.EventId = 0xFFFFFFFF;
    h.Event.Start = 0;
    const RecordingDisplay d = Show(h);
    ExpectBoxes(d, {{"EventName", "Tatort: München"},
                    {"EventDescription", "Kriminalfilm, Deutschland 2026"},
                    {"EventNameLength", "16"},
                    {"EventStartTime", "01.01.1970 00:00:00"},  // packed time 0 is no time: second 0
                    {"EventEndTime", "14.03.2026 20:45:00"},
                    {"EventDuration", "27:46:00"},
                    {"ParentalRate", "Ab 1 Jahr"},
                    {"EventID", "4294967295"},
                    {"RunningStatus", "1"},
                    {"EventReserved", "$00 00 "},
                    {"ExtEventServiceID", "28106"},
                    {"ExtEventTextLength", "103"},
                    {"ExtEventID", "4711"},
                    {"ExtEventText",
                     "Regie: Max Muster\r\nDarsteller: Eva Beispiel\r\nEin Fall für zwei Kommissare.\r\n"
                     "Mit Spannung bis zum Schluss."},
                    {"ExtEventNrItemizedPairs", "2"},
                    {"ExtEventReserved", "$00 00 00 "}});
    EXPECT_EQ(Hint(d, "EventName"), "Zeichenkodierung: ISO/IEC 6937 (Europäisch)");
}

TEST_F(Describe, TextModeImmerDecodesEveryTextInThePresetTable) {
    SampleHeader h = MakeSample(rkLumoB, tkCable);
    h.ServiceName = DvbString("\x05" "T\xFC" "rk");
    h.Event.Name = DvbString("\xB0\xB1");
    // Immer with a preset forces that table on every text. The ServiceName's own selector byte is
    // skipped and its bytes are read with ISO/IEC 8859-5, and the event name's hint names the
    // preset.
    options.TextMode = dvb::TextMode::Immer;
    options.Encoding = dvb::FindEncoding("ISO/IEC 8859-5 (Kyrillisch)");
    ASSERT_NE(options.Encoding, nullptr);
    RecordingDisplay d = Show(h);
    EXPECT_EQ(Box(d, "ServiceName"), "Tќrk");  // selector skipped, table forced
    EXPECT_EQ(Box(d, "EventName"), "АБ");
    EXPECT_EQ(Hint(d, "EventName"), "Zeichenkodierung: ISO/IEC 8859-5 (Kyrillisch)");

    options.Encoding = nullptr;  // "Immer" without a table acts as "Auto"
    d = Show(h);
    // Under automatic selection the name's selector is honoured again, and the name reads Türk.
    EXPECT_EQ(Box(d, "ServiceName"), "Türk");
}

TEST_F(Describe, SatellitePage) {
    SampleHeader h = MakeSample(rkLumoA, tkSat);
    // The high bits 0xABC00000 come back unchanged as SatReserved1; the shifted values below them
    // drive the other Sat boxes.
    h.Transponder.SatelliteWord = 0xABC00000 | 1u << 19 | 9u << 15 | 3u << 13 | 1u << 12 | 1u << 9 | 1u << 8 | 0;
    // Of 0x0003 only the low bit sets SatClockSync; SatReserved2 shows the remaining $0002.
    h.Transponder.SatelliteFlags = 0x0003;
    const RecordingDisplay d = Show(h);
    EXPECT_EQ(d.VisiblePage, TransponderPage::Sat);
    ExpectBoxes(d, {{"SatMode", "SmaTV"},
                    {"SatIndex", "Hotbird"},
                    {"SatFrequency", "11494 MHz"},
                    {"SatPolarization", "Horizontal"},
                    {"SatSymbolRate", "22000 kS/s"},
                    {"SatModSystem", "DVB-S2"},
                    {"SatModType", "16 QAM"},
                    {"SatFEC", "9/10"},
                    {"SatPilot", "[x]"},
                    {"SatOriginalNetworkID", "1"},
                    {"SatTSID", "1019"},
                    {"SatClockSync", "[x]"},
                    {"SatReserved1", "$ABC00000"},
                    {"SatReserved2", "$0002"},
                    {"CableFrequency", ""},
                    {"TerFrequency", ""}});
    // Only the page that matches the transponder kind is filled; the cable and terrestrial groups
    // are marked cleared and their boxes are empty.
    EXPECT_TRUE(d.Group(kCableGroup)->Cleared);
    EXPECT_TRUE(d.Group(kTerGroup)->Cleared);
}

TEST_F(Describe, CablePageWithTheQuenWendReservedByteWarning) {
    SampleHeader h = MakeSample(rkQuenWend, tkCable);
    // The frequency sits above a reserved low byte: 832000 × 256 = 212992000, and the byte set
    // below makes the raw word 212992001, yet the box still shows 832000 kHz.
    h.Transponder.Frequency = 832000;
    // The raw header bytes are built first, so that one byte can be changed after the sample
    // generator has laid them out.
    auto bytes = samplegen::BuildHeader(h);
    bytes[samplegen::TransponderOffset(h)] = 0x01;  // the reserved low byte: 212992001
    dir.Write("film.rec.inf", bytes);
    std::vector<std::u16string> warnings;
    // Collects every message sent to the sink; the sink stays installed for the classic layouts
    // tested further down.
    options.Sink = [&](const Message& m) { warnings.push_back(m.Text); };
    TRecInfoObject object(dir.File("film.rec"));
    const RecordingDisplay d = DescribeRecording(object, options);
    EXPECT_EQ(d.VisiblePage, TransponderPage::Cable);
    ExpectBoxes(d, {{"CableFrequency", "832000 kHz"},
                    {"CableSymbolRate", "6900 kS/s"},
                    {"CableModulation", "256 QAM"},
                    {"CableOriginalNetworkID", "61441"},
                    {"CableTSID", "1101"},
                    {"CableReserved1", "$00"},
                    {"SatFrequency", ""}});
    // Exactly one warning is expected, naming the box whose raw word holds the nonzero reserved
    // byte.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(Utf16ToUtf8(warnings[0]),
              "Ein reservierter Wert ist ungleich 0. Bitte wenden Sie sich an den Entwickler im Korvalen-Forum. "
              "(CableFrequency)");

    // The rkLumoB and rkTavi cable samples both show 450000 kHz. Because the sink is still
    // installed, the unchanged count after the loop proves that neither raises a warning.
    for (TRecInfoKind kind : {rkLumoB, rkTavi}) {
        const RecordingDisplay classic = Show(MakeSample(kind, tkCable), std::string(KindName(kind)));
        EXPECT_EQ(Box(classic, "CableFrequency"), "450000 kHz") << KindName(kind);
    }
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(Describe, TerrestrialPageAndTheAustralianRule) {
    SampleHeader h = MakeSample(rkQuenWend, tkTer);
    h.Transponder.LogicalChannel = 100;
    h.Transponder.Bandwidth = 7;
    h.Transponder.StreamPriority = 0;
    // LogicalChannel 100 shows as 100 and is not marked Australian.
    RecordingDisplay d = Show(h);
    EXPECT_EQ(d.VisiblePage, TransponderPage::Ter);
    ExpectBoxes(d, {{"TerChannelNumber", "100"},
                    {"TerAustralian", "[ ]"},
                    {"TerFrequency", "690000 kHz"},
                    {"TerBandwidth", "7 MHz"},
                    {"TerLPHPStream", "LP"},
                    {"TerOriginalNetworkID", "8468"},
                    {"TerTSID", "769"},
                    {"TerReserved1", "$00"},
                    {"TerReserved2", "$00"},
                    {"TerReserved3", "$00 00 "}});

    // 0x1234 shows as its hex digits, 1234, and the Australian box is checked.
    h.Transponder.LogicalChannel = 0x1234;
    d = Show(h, "australisch");
    ExpectBoxes(d, {{"TerChannelNumber", "1234"}, {"TerAustralian", "[x]"}});

    // An .mpg recording is Australian whatever its channel number.
    h.Transponder.LogicalChannel = 0x0100;
    // Here 0x0100 shows as 100, its hex digits, not as 256.
    dir.Write("sydney.mpg.inf", samplegen::BuildHeader(h));
    dir.Write("sydney.mpg", samplegen::MakeTransportStream(2));
    TRecInfoObject object(dir.File("sydney.mpg"));
    d = DescribeRecording(object, options);
    ExpectBoxes(d, {{"TerChannelNumber", "100"}, {"TerAustralian", "[x]"}});

    // The extended record's ten reserved bytes run on behind its 16 bytes.
    d = Show(MakeSample(rkLumoB, tkTerExt), "ext");
    // Only the length is compared: ten bytes at three characters each plus the leading $ give 31.
    EXPECT_EQ(Box(d, "TerReserved3").size(), std::string("$00 00 00 00 00 00 00 00 00 00 ").size());
}

TEST_F(Describe, BookmarkGroup) {
    SampleHeader h = MakeSample(rkQuenWend, tkSat);
    h.Bookmarks = {10, 0, 30};
    h.ResumePosition = 77;
    RecordingDisplay d = Show(h);
    // Positions keep their order and their zero entries, each followed by \r\n.
    ExpectBoxes(d, {{"NrBookmarks", "3"}, {"Resume", "77"}, {"BookmarkPosition", "10\r\n0\r\n30\r\n"}});

    h = MakeSample(rkLumoA, tkSat);
    h.Bookmarks.assign(64, 0);
    h.Bookmarks[63] = 4242;  // the last of 64 slots counts for version 0x3000
    d = Show(h, "lumo-a");
    // Version 0x3000 has no count box, so all 64 slots are listed.
    EXPECT_EQ(Box(d, "NrBookmarks"), "");
    EXPECT_EQ(Box(d, "BookmarkPosition").substr(0, 3), "0\r\n");
    // 63 entries of "0\r\n" at 3 characters each plus "4242\r\n" at 6 characters give 195.
    EXPECT_EQ(Box(d, "BookmarkPosition").size(), 63 * 3 + 6u);

    h = MakeSample(rkTavi, tkSat);
    h.Bookmarks.clear();
    d = Show(h, "tavi");
    ExpectBoxes(d, {{"Resume", ""}, {"BookmarkPosition", ""}});
    // With no bookmarks the rkTavi boxes are empty, but the group itself is not marked cleared.
    EXPECT_FALSE(d.Group(kBookmarkGroup)->Cleared);
}

TEST_F(Describe, PreviewImagesAndTheirInformation) {
    SampleHeader h = MakeSample(rkQuenWend, tkSat);
    // Each preview pair supplies a value that comes back in the info boxes: 1200 is 0x4B0 in
    // i_unknown3, and the second value appears in i_unknown5 and as the second preview's Position.
    h.Previews = {{1200, 0}, {0xDEADBEEF, 1}};
    RecordingDisplay d = Show(h);
    ExpectBoxes(d, {{"NrOfImages", "2"},
                    {"PreviewMagic", "$5056"},
                    {"i_unknown2", "$00000000"},
                    {"i_unknown3", "$000004B0"},
                    {"i_unknown5", "$DEADBEEF"},
                    {"i_unknown9", "$00000000"}});
    ASSERT_EQ(d.Previews.size(), 2u);
    EXPECT_EQ(d.Previews[1].Position, 0xDEADBEEFu);
    // Each preview carries 196 × 156 pixels.
    EXPECT_EQ(d.Previews[0].Pixels.size(), 196u * 156u);

    d = Show(MakeSample(rkLumoB, tkSat), "lumo");
    EXPECT_TRUE(d.Previews.empty());
    // rkLumoB has no previews, so the preview list is empty and the info group is cleared.
    EXPECT_TRUE(d.Group(kPreviewInfoGroup)->Cleared);
}

TEST_F(Describe, AHeaderThatDoesNotMapClearsEveryGroupButSetsTheCaption) {
    // 600 copies of one byte match no layout, so nothing maps.
    dir.Write("kaputt.rec.inf", std::string(600, '\x07'));
    TRecInfoObject object(dir.File("kaputt.rec"));
    const RecordingDisplay d = DescribeRecording(object, options);
    EXPECT_EQ(Utf16ToUtf8(d.Caption), dir.File("kaputt.rec.inf"));
    // The result keeps the full group set of EmptyDisplay. Every group is cleared, every text is
    // empty and every check box is greyed.
    EXPECT_EQ(d.Groups.size(), EmptyDisplay().Groups.size());
    for (const FieldGroup& group : d.Groups) {
        EXPECT_TRUE(group.Cleared) << group.Name;
        for (const FieldValue& field : group.Fields) {
            EXPECT_TRUE(field.Text.empty()) << field.Name;
            if (field.IsCheckBox) {
                EXPECT_EQ(field.Check, CheckState::Greyed) << field.Name;
            }
        }
    }
    // With no mapped transponder, the satellite page stays the visible one.
    EXPECT_EQ(d.VisiblePage, TransponderPage::Sat);
}

}  // namespace
}  // namespace vudodu::display
