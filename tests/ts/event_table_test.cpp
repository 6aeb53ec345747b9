/*
 * Checks how TEventInformationTable reads DVB event sections into TEventObject records.
 * EventSectionHandler first drops sections of other services, then checks the CRC and walks the
 * event loop through ParseEventLoop. ParseEventLoop reads each entry's fixed fields and its short
 * and extended event descriptors, choosing a text encoding from the language code, the first text
 * byte and the Text settings. The table remembers each service and event id pair it takes, so a
 * repeated event is ignored until Clear, and it refuses new events beyond MemoryBudget.
 * TEventInformationTableTimes also tracks the earliest start and latest end of the events it
 * accepts.
 */
#include "ts/event_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dvb/encoding_catalogue.h"
#include "sample_epg.h"
#include "sample_recordings.h"
#include "ts/psi_handlers.h"
#include "ts/section_crc.h"

namespace vudodu::ts {
namespace {

using samplegen::Bytes;
using samplegen::EventEntry;
using samplegen::EventSection;
using samplegen::ExtendedEventDescriptor;
using samplegen::ShortEventDescriptor;
using samplegen::UnixTime;

// Concatenates byte runs so that several descriptors or entries form one loop.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Every entry built here starts 2015-03-29 18:00 UTC and lasts 15 minutes; running status 4 means
// running in DVB.
Bytes Entry(std::uint16_t eventId, Bytes descriptors, std::uint8_t runningStatus = 4) {
    samplegen::EventEntrySpec spec;
    spec.EventId = eventId;
    spec.Start = UnixTime(2015, 3, 29, 18, 0);
    spec.Duration = 15 * 60;
    spec.RunningStatus = runningStatus;
    spec.Descriptors = std::move(descriptors);
    return EventEntry(spec);
}

Bytes NamedEntry(std::uint16_t eventId, std::string_view name, std::uint8_t runningStatus = 4) {
    return Entry(eventId, ShortEventDescriptor("deu", name, ""), runningStatus);
}

// Throws instead of returning null, so a missing catalogue entry stops the test rather than
// comparing against a null pointer.
const dvb::TEncodingInformation& Encoding(std::string_view name) {
    const dvb::TEncodingInformation* encoding = dvb::FindEncoding(name);
    if (!encoding) throw std::runtime_error("no encoding " + std::string(name));
    return *encoding;
}

TEST(EventSectionHandler, ReadsTheEntryFieldsOfAPresentFollowingSection) {
    samplegen::EventEntrySpec spec;
    spec.EventId = 0x1234;
    spec.Start = UnixTime(2015, 3, 29, 18, 0, 30);
    spec.Duration = 1 * 3600 + 29 * 60 + 59;
    spec.RunningStatus = 4;
    spec.FreeCa = true;
    spec.Descriptors = ShortEventDescriptor("deu", "Nachrichten", "Tagesschau");
    const Bytes following = Entry(0x1235, ShortEventDescriptor("DEU", "Wetter", ""), 1);

    TEventInformationTable table;
    ASSERT_EQ(table.EventSectionHandler(EventSection(28106, 0, {EventEntry(spec), following})), SectionResult::Accepted);
    ASSERT_EQ(table.Events().size(), 2u);
    const TEventObject& event = table.Events()[0];
    EXPECT_EQ(event.ServiceId, 28106);
    EXPECT_EQ(event.EventId, 4660);  // stored as 12 34
    EXPECT_EQ(event.StartTime, UnixTime(2015, 3, 29, 18, 0, 30));
    // 18:00:30 plus 5399 seconds (1:29:59) gives 19:30:29, so EndTime is start plus duration.
    EXPECT_EQ(event.Duration, 5399u);
    EXPECT_EQ(event.EndTime(), UnixTime(2015, 3, 29, 19, 30, 29));
    EXPECT_EQ(event.RunningStatus, 4);
    EXPECT_EQ(event.FreeCA, 1);
    EXPECT_EQ(event.Language, "deu");
    EXPECT_EQ(event.EventName, u"Nachrichten");
    EXPECT_EQ(event.ShortText, u"Tagesschau");
    // Text without a leading selector byte uses the default table, and an event with no extended
    // descriptor has no extended encoding.
    EXPECT_EQ(event.NameEncoding, &dvb::DefaultEncoding());
    EXPECT_TRUE(event.ExtendedText.empty());
    EXPECT_EQ(event.ExtendedTextEncoding, nullptr);
    EXPECT_EQ(table.Events()[1].RunningStatus, 1);
    EXPECT_EQ(table.Events()[1].FreeCA, 0);
    // The language code keeps the case it was sent in.
    EXPECT_EQ(table.Events()[1].Language, "DEU");
}

TEST(EventSectionHandler, FiltersByServiceBeforeLookingAtTheSection) {
    TEventInformationTable table;
    table.ServiceFilter = 0x1234;
    Bytes other = EventSection(0x1235, 0, {NamedEntry(1, "Fremd")});
    other.back() ^= 0xFF;  // not even its CRC is checked
    EXPECT_EQ(table.EventSectionHandler(other), SectionResult::Accepted);
    EXPECT_EQ(table.EventSectionHandler(EventSection(0x1234, 0, {NamedEntry(2, "Eigen")})), SectionResult::Accepted);
    ASSERT_EQ(table.Events().size(), 1u);
    EXPECT_EQ(table.Events()[0].EventName, u"Eigen");

    Bytes broken = EventSection(0x1234, 0, {NamedEntry(3, "Kaputt")});
    // Flipping a byte inside a section of the filtered service makes its CRC fail, and none of its
    // events are taken.
    broken[20] ^= 0x01;
    EXPECT_EQ(table.EventSectionHandler(broken), SectionResult::CrcError);
    EXPECT_EQ(table.Events().size(), 1u);
}

TEST(EventSectionHandler, TakesOnlyRunningEventsWithTheRunningStatusFilter) {
    TEventInformationTable table;
    // RunningStatusFilter 4 keeps the entry marked running and drops the one marked 1.
    table.RunningStatusFilter = 4;
    EXPECT_EQ(table.EventSectionHandler(EventSection(1, 0, {NamedEntry(10, "Jetzt", 4)})), SectionResult::Accepted);
    EXPECT_EQ(table.EventSectionHandler(EventSection(1, 1, {NamedEntry(11, "Danach", 1)})), SectionResult::Accepted);
    ASSERT_EQ(table.Events().size(), 1u);
    EXPECT_EQ(table.Events()[0].EventName, u"Jetzt");
    // A skipped event is not remembered: it is taken once it runs.
    EXPECT_FALSE(table.Seen(1, 11));
    table.EventSectionHandler(EventSection(1, 0, {NamedEntry(11, "Danach", 4)}));
    EXPECT_EQ(table.Events().size(), 2u);
}

// Seen marks the service and event id pair on first sight, so the second section's entry is
// ignored and the first name stays.
TEST(EventSectionHandler, TheFirstVersionOfAnEventOfAServiceWins) {
    TEventInformationTable table;
    table.EventSectionHandler(EventSection(1, 0, {NamedEntry(4711, "Erster Name")}));
    table.EventSectionHandler(EventSection(1, 0, {NamedEntry(4711, "Neuer Name")}, 1));
    ASSERT_EQ(table.Events().size(), 1u);
    EXPECT_EQ(table.Events()[0].EventName, u"Erster Name");
}

TEST(EventSectionHandler, KeepsEventsOfDifferentServicesThatShareAnId) {
    // Event ids are unique within a service only; multiplexes reuse them.
    TEventInformationTable table;
    table.EventSectionHandler(EventSection(28106, 0, {NamedEntry(500, "Das Erste")}));
    table.EventSectionHandler(EventSection(28107, 0, {NamedEntry(500, "ZDF")}));
    table.EventSectionHandler(EventSection(28107, 0, {NamedEntry(500, "ZDF, neue Version")}));
    ASSERT_EQ(table.Events().size(), 2u);
    EXPECT_EQ(table.Events()[0].ServiceId, 28106);
    EXPECT_EQ(table.Events()[1].ServiceId, 28107);
    EXPECT_EQ(table.Events()[1].EventName, u"ZDF");
    EXPECT_TRUE(table.Seen(28107, 500));
    EXPECT_FALSE(table.Seen(28108, 500));

    // Clear empties both the events and the record of seen pairs.
    table.Clear();
    EXPECT_TRUE(table.Events().empty());
    EXPECT_FALSE(table.Seen(28106, 500));
}

// A stream of ever new events must not make the table grow without end.
TEST(EventSectionHandler, AnEventBeyondTheMemoryBudgetIsNotTakenAndNotMarkedSeen) {
    TEventInformationTableTimes table;
    table.EventSectionHandler(EventSection(1, 0, {NamedEntry(1, "Erstes")}));
    ASSERT_EQ(table.Events().size(), 1u);
    // Room for the first event and a little more, not for a second one.
    table.Clear();
    table.MemoryBudget = 2 * sizeof(TEventObject) + 32 + 3 + 6 * sizeof(char16_t) + 100;
    EXPECT_EQ(table.EventSectionHandler(EventSection(1, 0, {NamedEntry(1, "Erstes")})), SectionResult::Accepted);
    // Refusing the second event returns MemoryLimit and leaves it unseen, so it can be taken once
    // room is freed.
    EXPECT_EQ(table.EventSectionHandler(EventSection(1, 1, {NamedEntry(2, "Zweites")})), SectionResult::MemoryLimit);
    ASSERT_EQ(table.Events().size(), 1u);
    EXPECT_FALSE(table.Seen(1, 2));
    // The probing searches still learn where the dropped event lies.
    EXPECT_EQ(table.LatestEnd, UnixTime(2015, 3, 29, 18, 15));

    table.Clear();
    EXPECT_EQ(table.EventSectionHandler(EventSection(1, 1, {NamedEntry(2, "Zweites")})), SectionResult::Accepted);
    EXPECT_TRUE(table.Seen(1, 2));
}

// Extended descriptors are numbered parts of one text. Their texts are appended in order, trailing
// spaces are removed only from the joined result, and byte 0x8A becomes CR LF. In the default ISO
// 6937 table, 0xC8 is a diacritic that combines with the following letter, so C8 u reads as ü.
TEST(ExtendedEventDescriptor, JoinsPartsTrimsOnlyTheLastAndBreaksLinesAsCrLf) {
    const Bytes descriptors = Join({
        ShortEventDescriptor("deu", "Tatort", "Krimi"),
        ExtendedEventDescriptor(0, 1, "deu", {}, "Kommissar Thiel ermittelt \x8A" "in M\xC8unster. "),
        ExtendedEventDescriptor(1, 1, "deu", {}, "Mit Boerne.   "),
    });
    TEventInformationTable table;
    ASSERT_EQ(table.ParseEventLoop(Entry(1, descriptors)), SectionResult::Accepted);
    const TEventObject& event = table.Events().at(0);
    EXPECT_EQ(event.ExtendedText, u"Kommissar Thiel ermittelt \r\nin Münster. Mit Boerne.");
    EXPECT_EQ(event.ExtendedTextEncoding, &dvb::DefaultEncoding());
}

// Each item adds its description and then its text, with nothing between them, and an empty
// description or text adds nothing. The leading 0x05 of the text selects ISO/IEC 8859-9, which
// becomes the extended text's encoding.
TEST(ExtendedEventDescriptor, PutsItemsBeforeTheTextWithoutSeparators) {
    const Bytes descriptors = ExtendedEventDescriptor(
        0, 0, "deu", {{"Regie", "Lars Kraume"}, {"", "Ohne Titel"}, {"Kamera", ""}}, "\x05Weitere Angaben");
    TEventInformationTable table;
    ASSERT_EQ(table.ParseEventLoop(Entry(1, descriptors)), SectionResult::Accepted);
    const TEventObject& event = table.Events().at(0);
    EXPECT_EQ(event.ExtendedText, u"RegieLars KraumeOhne TitelKameraWeitere Angaben");
    EXPECT_EQ(event.ExtendedTextEncoding, &Encoding("ISO/IEC 8859-9"));
}

// Text beyond kCapacity is dropped rather than reported; the checks hold for any capacity of at
// most 20000 characters, since two 10000-character appends fill it.
TEST(ExtendedTextBuffer, DropsWhatGoesBeyondItsCapacity) {
    const std::string tenThousand(10000, 'x');
    const Bytes text(tenThousand.begin(), tenThousand.end());
    ExtendedTextBuffer buffer;
    buffer.Append(text, {});
    buffer.Append(text, {});
    EXPECT_EQ(buffer.Text().size(), ExtendedTextBuffer::kCapacity);
    buffer.Append(text, {});
    EXPECT_EQ(buffer.Text().size(), ExtendedTextBuffer::kCapacity);
    buffer.Clear();
    EXPECT_TRUE(buffer.Empty());
}

// Both CES and cze force the default table, and the 0x05 selector byte is dropped instead of
// switching tables; with deu the same byte still selects ISO/IEC 8859-9.
TEST(ShortEventDescriptor, CzechTextIsAlwaysTheDefaultTable) {
    // 6937 reads C8 75 as "ü"; ISO/IEC 8859-9 (selector 05) would give "Èu".
    TEventInformationTable table;
    ASSERT_EQ(table.ParseEventLoop(Entry(1, ShortEventDescriptor("CES", "\x05M\xC8uller", "\x05" "D\xC8ur"))),
              SectionResult::Accepted);
    EXPECT_EQ(table.Events()[0].EventName, u"Müller");
    EXPECT_EQ(table.Events()[0].ShortText, u"Dür");
    EXPECT_EQ(table.Events()[0].NameEncoding, &dvb::DefaultEncoding());
    ASSERT_EQ(table.ParseEventLoop(Entry(2, ShortEventDescriptor("cze", "\x05M\xC8uller", ""))), SectionResult::Accepted);
    EXPECT_EQ(table.Events()[1].EventName, u"Müller");
    ASSERT_EQ(table.ParseEventLoop(Entry(3, ShortEventDescriptor("deu", "\x05M\xC8uller", ""))), SectionResult::Accepted);
    EXPECT_EQ(table.Events()[2].EventName, u"MÈuller");
}

// Polish text with no selector byte reads as ISO/IEC 8859-2, while a 0x01 selector in Polish text
// falls back to the default table, where C2 followed by o reads as ó.
TEST(ShortEventDescriptor, PolishTextWithoutSelectorIsLatin2AndTheCyrillicSelectorMeansTheDefaultTable) {
    TEventInformationTable table;
    ASSERT_EQ(table.ParseEventLoop(Entry(1, ShortEventDescriptor("pol", "\xA3\xF3" "d\xBC", ""))), SectionResult::Accepted);
    EXPECT_EQ(table.Events()[0].EventName, u"Łódź");
    EXPECT_EQ(table.Events()[0].NameEncoding, &Encoding("ISO/IEC 8859-2"));
    ASSERT_EQ(table.ParseEventLoop(Entry(2, ShortEventDescriptor("POL", "\x01Kr\xC2ol", "\x01Kr\xC2olowa"))),
              SectionResult::Accepted);
    EXPECT_EQ(table.Events()[1].EventName, u"Król");
    EXPECT_EQ(table.Events()[1].ShortText, u"Królowa");
    // Without the exception the first byte selects Cyrillic.
    ASSERT_EQ(table.ParseEventLoop(Entry(3, ShortEventDescriptor("deu", "\x01\xB0", ""))), SectionResult::Accepted);
    EXPECT_EQ(table.Events()[2].EventName, u"\u0410");
}

TEST(ShortEventDescriptor, TheUsersPresetModeApplies) {
    TEventInformationTable table;
    // With tfUsePreset and tfForcePreset set, PresetEncoding replaces the table that the 0x05
    // selector would pick.
    table.Text.TextFlags = dvb::tfUsePreset | dvb::tfForcePreset;
    table.Text.PresetEncoding = &Encoding("ISO/IEC 8859-5");
    ASSERT_EQ(table.ParseEventLoop(Entry(1, ShortEventDescriptor("deu", "\x05\xB0", ""))), SectionResult::Accepted);
    EXPECT_EQ(table.Events()[0].EventName, u"\u0410");
    EXPECT_EQ(table.Events()[0].NameEncoding, &Encoding("ISO/IEC 8859-5"));
}

// Language comes from the last short event descriptor, but that descriptor's empty name does not
// overwrite the earlier one; only the short text changes.
TEST(ShortEventDescriptor, ALaterDescriptorReplacesOnlyTheTextsItCarries) {
    const Bytes descriptors = Join({ShortEventDescriptor("deu", "Name", "Kurztext"),
                                    ShortEventDescriptor("eng", "", "Short text")});
    TEventInformationTable table;
    ASSERT_EQ(table.ParseEventLoop(Entry(1, descriptors)), SectionResult::Accepted);
    EXPECT_EQ(table.Events()[0].Language, "eng");
    EXPECT_EQ(table.Events()[0].EventName, u"Name");
    EXPECT_EQ(table.Events()[0].ShortText, u"Short text");
}

TEST(ParseEventLoop, ReportsEachKindOfBrokenStructure) {
    const Bytes good = NamedEntry(1, "Gut");
    // Builds an entry whose descriptors_loop_length is cut bytes short of its descriptors, so the
    // last descriptor overruns the loop; cut 0 keeps the real length, which then includes the lone
    // tag byte.
    const auto descriptorsOf = [](Bytes entry, std::size_t cut) {
        samplegen::EventEntrySpec spec;
        spec.EventId = 9;
        spec.Descriptors = std::move(entry);
        if (cut) spec.DescriptorsLength = static_cast<std::uint16_t>(spec.Descriptors.size() - cut);
        return EventEntry(spec);
    };
    Bytes nameBeyond = ShortEventDescriptor("deu", "Name", "Text");
    nameBeyond[5] = 40;  // event_name_length past the descriptor
    // Length 5 covers the language, a name length of 1 and the name, leaving no byte for
    // text_length.
    Bytes textLengthMissing{0x4D, 5, 'd', 'e', 'u', 1, 'N'};
    Bytes itemBeyond = ExtendedEventDescriptor(0, 0, "deu", {{"Regie", "X"}}, "T");
    itemBeyond[7] = 20;  // item_description_length past the item loop
    Bytes textLengthWrong = ExtendedEventDescriptor(0, 0, "deu", {}, "Text");
    // With no items, byte 7 is text_length; cutting it from 4 to 3 leaves one byte of the
    // descriptor unread.
    textLengthWrong[7] = 3;
    // The 2-byte item loop holds the description length 1 and 'R', so the item text length would
    // lie past it; the final 0 is text_length.
    Bytes itemLengthMissing{0x4E, 8, 0x00, 'd', 'e', 'u', 2, 1, 'R', 0};
    // Five bytes cover the number byte, the language and length_of_items, but not text_length.
    const Bytes tooShortExtended{0x4E, 5, 0x00, 'd', 'e', 'u', 0};

    struct Case {
        const char* What;
        Bytes Run;
        SectionResult Result;
        std::size_t Events;
    };
    // An entry header takes 12 bytes, so 11 stray zero bytes cannot form another entry. Once an
    // entry's header fits, its event is taken even when its descriptors are broken; a run whose
    // loop length overruns it yields no event.
    const Case cases[] = {
        {"two entries", Join({good, NamedEntry(2, "Auch gut")}), SectionResult::Accepted, 2},
        {"an empty run", {}, SectionResult::Accepted, 0},
        {"loop length past the run", Bytes(good.begin(), good.end() - 1), SectionResult::StructureBeyondContainer, 0},
        {"stray bytes after the entries", Join({good, Bytes(11, 0)}), SectionResult::LoopNotExact, 1},
        {"descriptor past the entry", descriptorsOf(ShortEventDescriptor("deu", "Name", ""), 2),
         SectionResult::DescriptorBeyondLoop, 1},
        {"a lone tag byte", descriptorsOf(Join({ShortEventDescriptor("deu", "N", ""), Bytes{0x4D}}), 0),
         SectionResult::DescriptorBeyondLoop, 1},
        {"name past the descriptor", Entry(3, nameBeyond), SectionResult::StructureBeyondContainer, 1},
        {"no text_length", Entry(3, textLengthMissing), SectionResult::StructureBeyondContainer, 1},
        {"item past the item loop", Entry(3, itemBeyond), SectionResult::DescriptorBeyondLoop, 1},
        {"no item_length", Entry(3, itemLengthMissing), SectionResult::StructureBeyondContainer, 1},
        {"text shorter than the descriptor", Entry(3, textLengthWrong), SectionResult::LoopNotExact, 1},
        {"extended descriptor without its fixed fields", Entry(3, tooShortExtended), SectionResult::StructureBeyondContainer, 1},
        {"an error ends the run", Join({Entry(3, textLengthWrong), good}), SectionResult::LoopNotExact, 1},
        {"other descriptors are skipped", Entry(4, Join({Bytes{0x54, 2, 0x10, 0x00}, nameBeyond})),
         SectionResult::StructureBeyondContainer, 1},
    };
    // Each case uses a fresh table, so seen pairs and events do not carry over between cases.
    for (const Case& c : cases) {
        TEventInformationTable table;
        EXPECT_EQ(table.ParseEventLoop(c.Run), c.Result) << c.What;
        EXPECT_EQ(table.Events().size(), c.Events) << c.What;
    }
}

// A broken extended part discards the extended text collected so far but keeps the event and its
// name. Events read through ParseEventLoop alone get service id 0.
TEST(ParseEventLoop, AnEventWhoseDescriptorIsBrokenKeepsItsNameButNotItsExtendedText) {
    Bytes broken = ExtendedEventDescriptor(1, 1, "deu", {}, "Zweiter Teil");
    broken[7] = 50;
    const Bytes descriptors = Join({ShortEventDescriptor("deu", "Name", ""),
                                    ExtendedEventDescriptor(0, 1, "deu", {}, "Erster Teil"), broken});
    TEventInformationTable table;
    EXPECT_EQ(table.ParseEventLoop(Entry(1, descriptors)), SectionResult::LoopNotExact);
    ASSERT_EQ(table.Events().size(), 1u);
    EXPECT_EQ(table.Events()[0].EventName, u"Name");
    EXPECT_TRUE(table.Events()[0].ExtendedText.empty());
    EXPECT_TRUE(table.Seen(0, 1));
}

// Only accepted events widen EarliestStart and LatestEnd; the entry with status 1 would span 100
// to 9100 but is filtered out.
TEST(TEventInformationTableTimes, TracksTheSpanOfTheEventsItAccepts) {
    TEventInformationTableTimes table;
    EXPECT_FALSE(table.HasEvents());
    table.RunningStatusFilter = 4;
    samplegen::EventEntrySpec later;
    later.EventId = 2;
    later.Start = 2000;
    later.Duration = 500;
    later.Descriptors = ShortEventDescriptor("deu", "Später", "");
    samplegen::EventEntrySpec earlier = later;
    earlier.EventId = 1;
    earlier.Start = 1000;
    samplegen::EventEntrySpec notRunning = later;
    notRunning.EventId = 3;
    notRunning.Start = 100;
    notRunning.Duration = 9000;
    notRunning.RunningStatus = 1;

    table.EventSectionHandler(EventSection(1, 0, {EventEntry(later)}));
    table.EventSectionHandler(EventSection(1, 1, {EventEntry(notRunning)}));
    EXPECT_TRUE(table.HasEvents());
    EXPECT_EQ(table.EarliestStart, 2000u);
    EXPECT_EQ(table.LatestEnd, 2500u);

    // An event taken before still counts for the times after a reset.
    table.ResetTimes();
    EXPECT_FALSE(table.HasEvents());
    table.EventSectionHandler(EventSection(1, 0, {EventEntry(later)}));
    EXPECT_EQ(table.EarliestStart, 2000u);
    table.EventSectionHandler(EventSection(1, 0, {EventEntry(earlier)}));
    EXPECT_EQ(table.EarliestStart, 1000u);
    EXPECT_EQ(table.LatestEnd, 2500u);
    EXPECT_EQ(table.Events().size(), 2u);

    // Sorting by start puts event 1 (start 1000) before event 2 (start 2000).
    table.SortByStartTime();
    EXPECT_EQ(table.Events()[0].EventId, 1);
    EXPECT_EQ(table.Events()[1].EventId, 2);
}

TEST(TEventInformationTableTimes, AnEndBeyond32BitTimeCountsAsItsLastSecond) {
    // A fuzzing find: start MJD 0x9E8A is the day before 1970, so the start
    // wraps to the last day of 32-bit time and start + duration wraps again.
    std::vector<std::uint8_t> section = {0x4E, 0xF0, 0x83, 0x6D, 0xCA, 0xC1, 0x00, 0x01, 0x03, 0xFB, 0x00, 0x01, 0x01,
                                         0x4E, 0x12, 0x34, 0x9E, 0x8A, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00};
    const std::uint32_t crc = Crc32Mpeg2(section);
    // The CRC is appended most significant byte first, as the MPEG-2 section CRC is sent.
    for (int shift = 24; shift >= 0; shift -= 8) section.push_back(static_cast<std::uint8_t>(crc >> shift));
    TEventInformationTableTimes table;
    ASSERT_EQ(table.EventSectionHandler(section), SectionResult::Accepted);
    ASSERT_EQ(table.Events().size(), 1u);
    EXPECT_TRUE(table.HasEvents());
    // Start plus duration wrapped past 32 bits, and the end is held at 0xFFFFFFFF instead of
    // taking the wrapped value.
    EXPECT_EQ(table.LatestEnd, 0xFFFFFFFFu);
}

// As unsigned numbers, 0x80000000 is later than 1; a signed comparison would put it first.
TEST(TEventStartTimeComparer, ComparesStartTimesAsUnsignedNumbers) {
    TEventObject early, late;
    early.StartTime = 1;
    late.StartTime = 0x80000000;
    const TEventStartTimeComparer compare;
    EXPECT_EQ(compare.Compare(early, late), -1);
    EXPECT_EQ(compare.Compare(late, early), 1);
    EXPECT_EQ(compare.Compare(late, late), 0);
}

}  // namespace
}  // namespace vudodu::ts
