#pragma once
// Programme-guide samples: event loop entries and their descriptors built
// byte by byte (malformed ones too), EIT present/following sections of them,
// Enigma 2 ".eit" files, and recordings of several hours whose EIT follows a
// sequence of events, for the probing searches of the scan.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sample_recordings.h"
#include "sample_streams.h"

namespace vudodu::samplegen {

struct EventEntrySpec {
    std::uint16_t EventId = 0;
    std::uint32_t Start = 0;     // seconds since 1970, UTC
    std::uint32_t Duration = 0;  // seconds
    std::uint8_t RunningStatus = 4;
    bool FreeCa = false;
    Bytes Descriptors;
    // descriptors_loop_length as stored; none: the size of descriptors.
    std::optional<std::uint16_t> DescriptorsLength;
};
// The 12-byte entry header and the descriptors.
Bytes EventEntry(const EventEntrySpec& spec);

// Tag 0x4D: language, name and short text (DVB strings).
Bytes ShortEventDescriptor(std::string_view language, std::string_view name, std::string_view text);

struct ExtendedItem {
    std::string Description;  // DVB strings
    std::string Text;
};
// Tag 0x4E: part `number` of the parts 0..last, with items and text.
Bytes ExtendedEventDescriptor(std::uint8_t number, std::uint8_t last, std::string_view language,
                              const std::vector<ExtendedItem>& items, std::string_view text);

// An EIT present/following section (table_id 0x4E) holding the entries.
Bytes EventSection(std::uint16_t serviceId, std::uint8_t number, const std::vector<Bytes>& entries,
                   std::uint8_t version = 0);

// The event file an Enigma 2 receiver writes beside a recording: the event
// loop entry of one event.
Bytes EnigmaEventFile(const EitEvent& event);

// An event of a guide: its texts are DVB strings.
EitEvent GuideEvent(std::uint16_t id, std::uint32_t start, std::uint32_t minutes, std::string_view name,
                    std::string_view shortText, std::string_view extendedText);

// A recording whose clock runs evenly from FirstPacketTime to LastPacketTime
// over its packets, and whose EIT present/following sections announce the
// event running at that moment (status 4) and the one after it (status 1).
struct GuideRecordingSpec {
    std::vector<EitEvent> Events;  // back to back, in broadcast order
    std::uint32_t FirstPacketTime = 0;
    std::uint32_t LastPacketTime = 0;
    std::uint64_t Packets = 0;
    std::size_t PacketSize = kTsPacketSize;  // 188 or 192
    std::uint64_t SectionInterval = 500;     // packets from one present/following pair to the next
    std::uint16_t ServiceId = 28106;
    std::uint16_t TransportStreamId = 1019;
    std::uint16_t OriginalNetworkId = 1;
};

// Writes the recording in pieces to sink: a PAT now and then, the EIT, and
// video packets with a running payload in between.
void WriteGuideRecording(const GuideRecordingSpec& spec,
                         const std::function<void(std::span<const std::uint8_t>)>& sink);

// The evening of 2015-03-29 (clocks went forward that morning in central
// Europe): "Wetter" until 20:00 local time, "Nachrichten" from 20:00 to 20:15,
// then "Tatort" until 21:45; the recording runs from 19:50 to 21:00.
GuideRecordingSpec NewsEvening(std::uint64_t packets);

// A multiplex of 30 000 packets whose EIT announces the present and
// following events of three services, the present ones running, from
// 2026-03-14 19:00 UTC: for 100 "Film A" (90 minutes) and "Nacht A", for 200
// "Film B" and "Nacht B", for 300 "Film C" and "Nacht C". In its second half
// service 300 has moved on: "Nacht C" runs and "Spät C" follows, so 300 has
// the most events. PAT and PMT sections for the given programs go out with
// the EIT (none: the stream has no PAT or PMT).
struct MultiplexPrograms {
    std::vector<std::uint16_t> PatPrograms;
    std::vector<std::uint16_t> PmtPrograms;
};
Bytes ThreeServiceMultiplex(const MultiplexPrograms& programs);

// The demo's programme-guide recordings: the news evening as abend.ts (about
// 56 MB) and an Enigma 2 recording (a short stream and its ".eit" file with
// German texts in ISO/IEC 8859-9, as the receivers write them).
std::vector<WrittenRecording> WriteGuideDemoSet(const std::string& folder);

}  // namespace vudodu::samplegen
