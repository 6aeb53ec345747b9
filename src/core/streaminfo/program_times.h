#pragma once
// Where a player starts a recording and where it ends. A player counts a
// recording's time from the earliest time stamp (PTS, or DTS where a video
// picture is decoded before it is shown) of the elementary streams of the
// program it plays, normally the video's; a teletext stream often starts
// later. The program maps (PMT) name the streams of each program, and the
// headers of their PES packets carry the time stamps.
//
// Only the PIDs that a program map names are looked at, and of those only
// the packets that begin a PES packet.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>

#include "ts/section_result.h"
#include "ts/ts_info_object.h"

namespace vudodu::streaminfo {

class ProgramTimes {
public:
    // Reads the program maps (table_id 0x02) and the PES starts of the PIDs
    // they name in the scans of scanner, which must outlive them. The scans
    // must assemble sections (ScanSettings::SectionProcessing).
    void Attach(ts::TTSInfoObject& scanner);
    // A new scan: every map and time is forgotten.
    void Reset();

    // The first and the last time stamp of the program whose map lists pid,
    // in 90 kHz ticks from reference, a time stamp of that program's clock
    // (the first PTS of pid, say); negative before it. Nothing when no map
    // lists pid or none of its streams had a time stamp.
    struct Span {
        std::int64_t Start = 0;
        std::int64_t End = 0;
        bool operator==(const Span&) const = default;
    };
    std::optional<Span> SpanOf(std::uint16_t pid, std::uint64_t reference) const;

    // The scanner's handlers.
    ts::SectionResult ProgramMapHandler(std::span<const std::uint8_t> section);
    void PesStarted(std::uint16_t pid, std::span<const std::uint8_t> start);

private:
    // The time stamps of one stream, counted from its first one across the
    // wrap of the 33-bit clock.
    struct StreamTimes {
        std::uint64_t First = 0;
        std::uint64_t Previous = 0;
        std::int64_t Elapsed = 0;
        std::int64_t Earliest = 0;
        std::int64_t Latest = 0;
        void Add(std::uint64_t time);
    };

    ts::TTSInfoObject* scanner_ = nullptr;
    // By program_number, every PID its maps have listed.
    std::map<std::uint16_t, std::set<std::uint16_t>> programs_;
    std::map<std::uint16_t, StreamTimes> streams_;
};

}  // namespace vudodu::streaminfo
