#pragma once
// Writes realistic recordings of every receiver kind for tests, benchmarks,
// fuzz seeds and the demo: headers built field by field in each kind's byte
// order, the files of a recording family, and a small transport stream body.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "recinfo/kinds.h"

namespace vudodu::samplegen {

using Bytes = std::vector<std::uint8_t>;

struct SampleTransponder {
    recinfo::Transponder Kind = recinfo::tkSat;
    // Satellite: bits 0-7 satellite, 8 polarisation, 9-11 mode, 12 system,
    // 13-14 modulation, 15-18 FEC, 19 pilot.
    std::uint32_t SatelliteWord = 0;
    std::uint32_t Frequency = 0;  // satellite: MHz; cable and terrestrial: kHz
    std::uint16_t SymbolRate = 0;  // kS/s
    std::uint16_t TransportStreamId = 0;
    std::uint16_t OriginalNetworkId = 0;
    std::uint16_t SatelliteFlags = 0;  // bit 0: clock synchronisation
    std::uint8_t CableModulation = 0;
    std::uint16_t LogicalChannel = 0;
    std::uint8_t Bandwidth = 8;
    std::uint8_t StreamPriority = 1;
};

struct SampleEvent {
    std::uint8_t DurationHours = 0;
    std::uint8_t DurationMinutes = 0;
    std::uint32_t EventId = 0;
    std::uint32_t Start = 0;  // seconds since 1970, UTC
    std::uint32_t End = 0;
    std::uint8_t RunningStatus = 4;
    std::uint8_t ParentalRating = 0;
    Bytes Name;       // DVB string
    Bytes ShortText;  // DVB string
};

struct SampleExtendedEvent {
    std::uint16_t ServiceId = 0;
    std::uint32_t EventId = 0;
    std::vector<std::pair<Bytes, Bytes>> Items;  // description, text
    Bytes Text;
};

struct SamplePreview {
    std::uint32_t Position = 0;
    std::uint32_t Seed = 0;  // picks the picture's colours
};

struct SampleHeader {
    recinfo::TRecInfoKind Kind = recinfo::rkQuenWend;
    std::uint8_t HeaderFlags = 0;  // byte 7: bit 0 FileRebuildNAV
    std::uint16_t DurationMinutes = 0;
    std::uint16_t ServiceNumber = 0;
    std::uint16_t ServiceType = 0;
    std::uint32_t Start = 0;        // Quen/Wend recording start, Tavi preamble
    std::uint16_t DurationSeconds = 0;  // Quen/Wend packed duration
    std::uint16_t FileParts = 1;    // Tavi
    std::uint8_t SatelliteIndex = 0;
    std::uint16_t TransponderWord = 0;  // bits 0-9 index, 10-15 flags
    std::uint16_t ServiceId = 0;
    std::uint16_t PmtPid = 0;
    std::uint16_t PcrPid = 0;
    std::uint16_t VideoPid = 0;
    std::uint16_t AudioWord = 0;  // bits 0-12 PID, 13-14 type, 15 automatic
    Bytes ServiceName;
    std::uint8_t VideoStreamType = 2;
    std::uint8_t AudioStreamType = 4;
    SampleTransponder Transponder;
    SampleEvent Event;
    SampleExtendedEvent ExtendedEvent;
    std::uint8_t FileFlags[4] = {0, 0, 0, 0};
    std::uint32_t Expiry = 0;
    std::uint16_t CiPlusControl = 0;
    std::uint16_t CiPlusFlags = 0;
    std::vector<std::uint32_t> Bookmarks;
    std::uint32_t ResumePosition = 0;
    std::vector<SamplePreview> Previews;  // Quen/Wend, at most four
};

// Seconds since 1970 of a UTC date and time.
std::uint32_t UnixTime(int year, int month, int day, int hour, int minute, int second = 0);

// A header of the kind with the given transponder, filled with plausible values.
SampleHeader MakeSample(recinfo::TRecInfoKind kind, recinfo::Transponder transponder);

// The header bytes in file order (the full size of the kind's header).
Bytes BuildHeader(const SampleHeader& header);
// Offset of the transponder record in a built header.
std::uint32_t TransponderOffset(const SampleHeader& header);

// A transport stream of 188-byte packets: a PAT, then null packets.
Bytes MakeTransportStream(std::size_t packets);

struct WrittenRecording {
    std::string RecordingName;        // the list name: folder/base + recording extension
    std::vector<std::string> Files;  // every file written
};

// Writes the family of a recording: Lumo base.rec (header + stream); Tavi
// base.add + base.rec; Quen/Wend base.rec.inf + base.rec.
WrittenRecording WriteRecording(const std::string& folder, const std::string& baseName,
                                const SampleHeader& header);

// The bundled samples: every kind with every transponder kind it carries,
// texts in several DVB character tables.
std::vector<WrittenRecording> WriteDemoSet(const std::string& folder);

// DVB strings for samples.
Bytes DvbString(std::string_view bytes);

}  // namespace vudodu::samplegen
