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
    recinfo::Transponder kind = recinfo::tkSat;
    // Satellite: bits 0-7 satellite, 8 polarisation, 9-11 mode, 12 system,
    // 13-14 modulation, 15-18 FEC, 19 pilot.
    std::uint32_t satelliteWord = 0;
    std::uint32_t frequency = 0;  // satellite: MHz; cable and terrestrial: kHz
    std::uint16_t symbolRate = 0;  // kS/s
    std::uint16_t transportStreamId = 0;
    std::uint16_t originalNetworkId = 0;
    std::uint16_t satelliteFlags = 0;  // bit 0: clock synchronisation
    std::uint8_t cableModulation = 0;
    std::uint16_t logicalChannel = 0;
    std::uint8_t bandwidth = 8;
    std::uint8_t streamPriority = 1;
};

struct SampleEvent {
    std::uint8_t durationHours = 0;
    std::uint8_t durationMinutes = 0;
    std::uint32_t eventId = 0;
    std::uint32_t start = 0;  // seconds since 1970, UTC
    std::uint32_t end = 0;
    std::uint8_t runningStatus = 4;
    std::uint8_t parentalRating = 0;
    Bytes name;       // DVB string
    Bytes shortText;  // DVB string
};

struct SampleExtendedEvent {
    std::uint16_t serviceId = 0;
    std::uint32_t eventId = 0;
    std::vector<std::pair<Bytes, Bytes>> items;  // description, text
    Bytes text;
};

struct SamplePreview {
    std::uint32_t position = 0;
    std::uint32_t seed = 0;  // picks the picture's colours
};

struct SampleHeader {
    recinfo::TRecInfoKind kind = recinfo::rkQuenWend;
    std::uint8_t headerFlags = 0;  // byte 7: bit 0 FileRebuildNAV
    std::uint16_t durationMinutes = 0;
    std::uint16_t serviceNumber = 0;
    std::uint16_t serviceType = 0;
    std::uint32_t start = 0;        // Quen/Wend recording start, Tavi preamble
    std::uint16_t durationSeconds = 0;  // Quen/Wend packed duration
    std::uint16_t fileParts = 1;    // Tavi
    std::uint8_t satelliteIndex = 0;
    std::uint16_t transponderWord = 0;  // bits 0-9 index, 10-15 flags
    std::uint16_t serviceId = 0;
    std::uint16_t pmtPid = 0;
    std::uint16_t pcrPid = 0;
    std::uint16_t videoPid = 0;
    std::uint16_t audioWord = 0;  // bits 0-12 PID, 13-14 type, 15 automatic
    Bytes serviceName;
    std::uint8_t videoStreamType = 2;
    std::uint8_t audioStreamType = 4;
    SampleTransponder transponder;
    SampleEvent event;
    SampleExtendedEvent extendedEvent;
    std::uint8_t fileFlags[4] = {0, 0, 0, 0};
    std::uint32_t expiry = 0;
    std::uint16_t ciPlusControl = 0;
    std::uint16_t ciPlusFlags = 0;
    std::vector<std::uint32_t> bookmarks;
    std::uint32_t resumePosition = 0;
    std::vector<SamplePreview> previews;  // Quen/Wend, at most four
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
    std::string recordingName;        // the list name: folder/base + recording extension
    std::vector<std::string> files;  // every file written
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
