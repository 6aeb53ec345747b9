#pragma once
// One event of the programme guide, as an EIT event entry (EN 300 468 table 7)
// carries it: its ids, its start and duration, its running status and the
// texts of its short and extended event descriptors, decoded.

#include <cstdint>
#include <string>

#include "dvb/encoding_catalogue.h"

namespace vudodu::ts {

struct TEventObject {
    // Event ids are unique only within a service; 0 for events of ".eit" files.
    std::uint16_t ServiceId = 0;
    std::uint16_t EventId = 0;
    std::uint32_t StartTime = 0;  // Unix seconds, UTC
    std::uint32_t Duration = 0;   // seconds
    std::uint8_t RunningStatus = 0;  // 0-7
    std::uint8_t FreeCA = 0;         // free_CA_mode, 0 or 1
    std::string Language;            // ISO 639 code of the last short event descriptor, as stored
    const dvb::TEncodingInformation* NameEncoding = nullptr;
    std::u16string EventName;
    const dvb::TEncodingInformation* ShortTextEncoding = nullptr;
    std::u16string ShortText;
    const dvb::TEncodingInformation* ExtendedTextEncoding = nullptr;  // of the last extended text part
    std::u16string ExtendedText;  // every extended event descriptor, joined

    std::uint32_t EndTime() const { return StartTime + Duration; }
};

// Orders events by start time, compared as unsigned numbers.
struct TEventStartTimeComparer {
    // -1, 0 or 1.
    int Compare(const TEventObject& a, const TEventObject& b) const {
        return a.StartTime < b.StartTime ? -1 : a.StartTime > b.StartTime ? 1 : 0;
    }
    bool operator()(const TEventObject& a, const TEventObject& b) const { return Compare(a, b) < 0; }
};

}  // namespace vudodu::ts
