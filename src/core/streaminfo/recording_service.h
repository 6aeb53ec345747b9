#pragma once
// Which service a recording belongs to, for the name the fast EPG search
// proposes: a stream may carry the present/following events of a whole
// multiplex, and only the recording's own service names it. The service is
// the one the recording's header names (or the user chose for the listing);
// without one, the program of the stream's program map table (ISO/IEC
// 13818-1, 2.4.4.8) when the stream has exactly one, else the program of its
// program association table (2.4.4.3) when that lists exactly one; without
// either, the service with the most events.

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "ts/event_object.h"

namespace vudodu::streaminfo {

// The programs a scan met in the PAT and PMT sections it looked at.
class StreamPrograms {
public:
    void Clear();
    // A whole section of table_id 0x02: its program_number (table_id_extension).
    void TakePmt(std::span<const std::uint8_t> section);
    // A whole section of table_id 0x00: the program_numbers of its loop (0, the network PID, is none).
    void TakePat(std::span<const std::uint8_t> section);

    // The one program of the PMT sections, else the one of the PAT, else 0.
    std::uint16_t SoleProgram() const;

private:
    std::set<std::uint16_t> pmtPrograms_;
    std::set<std::uint16_t> patPrograms_;
};

// The recording's service among the events: chosen when it is not 0, else
// soleProgram when it is not 0, else the service with the most events (the
// lowest id of equals); 0 when there are no events.
std::uint16_t RecordingService(std::uint16_t chosen, std::uint16_t soleProgram,
                               std::span<const ts::TEventObject> events);

// The events of the service, in their order.
std::vector<ts::TEventObject> EventsOfService(std::span<const ts::TEventObject> events, std::uint16_t serviceId);

// Why the fast search proposes no name: it found no event, none of the
// recording's service, or none with a name.
std::u16string NoProposalText(std::span<const ts::TEventObject> events, std::uint16_t serviceId);

}  // namespace vudodu::streaminfo
