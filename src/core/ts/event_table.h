#pragma once
// The event information tables of the programme guide (EN 300 468, 5.2.4).
// Events come from EIT present/following sections of the actual stream
// (table_id 0x4E, handed over by the scanner) and from Enigma 2 ".eit" files,
// which hold event loop entries without the section around them:
//
//   offset  size  field
//   0       2     event_id
//   2       5     start_time: MJD (16 bits), UTC as BCD hh mm ss (Annex C)
//   7       3     duration: BCD hh mm ss
//   10      2     running_status (3 bits), free_CA_mode (1), descriptors_loop_length (12)
//   12      n     descriptors
//
// Every parse returns a SectionResult; events taken before an error stay in
// the list. The table holds events up to a memory budget, far above what the
// present/following sections of a real multiplex or an ".eit" file bring;
// an event beyond it is not taken (MemoryLimit), so that a stream of ever new
// events cannot make the table grow without end.

#include <cstdint>
#include <span>
#include <unordered_set>
#include <vector>

#include "base/bytes.h"
#include "dvb/text_options.h"
#include "ts/event_descriptors.h"
#include "ts/event_object.h"
#include "ts/section_result.h"

namespace vudodu::ts {

inline constexpr std::uint8_t kEitPresentFollowingActual = 0x4E;
inline constexpr std::size_t kEventEntryHeaderSize = 12;
inline constexpr std::size_t kEventMemoryBudget = 8u << 20;

// The fixed fields of an event loop entry.
struct EventEntryHeader {
    std::uint16_t EventId = 0;
    std::uint32_t StartTime = 0;  // Unix seconds, UTC
    std::uint32_t Duration = 0;   // seconds
    std::uint8_t RunningStatus = 0;
    std::uint8_t FreeCA = 0;
    std::uint16_t DescriptorsLength = 0;
};
// Reads the 12 bytes of the fixed fields from the reader's position.
EventEntryHeader ReadEventEntryHeader(ByteReader& reader);

class TEventInformationTable {
public:
    TEventInformationTable() = default;
    virtual ~TEventInformationTable() = default;
    TEventInformationTable(const TEventInformationTable&) = delete;
    TEventInformationTable& operator=(const TEventInformationTable&) = delete;

    // The user's text mode (0, tfUsePreset or tfUsePreset + tfForcePreset),
    // its preset table and the user's table files.
    dvb::TextOptions Text;
    // Sections of other services are ignored; 0 takes every service.
    std::uint16_t ServiceFilter = 0;
    // Events of another running status are skipped; 0 takes all.
    std::uint8_t RunningStatusFilter = 0;
    // Bytes the taken events may use, their texts and bookkeeping included.
    std::size_t MemoryBudget = kEventMemoryBudget;

    // A new collection: no events, no ids seen, the budget unspent.
    void Clear();
    // In order of first appearance, or as sorted.
    const std::vector<TEventObject>& Events() const { return events_; }
    bool Seen(std::uint16_t serviceId, std::uint16_t eventId) const;
    // By start time; events that start together keep their order.
    void SortByStartTime();

    // The section handler for table_id 0x4E.
    SectionResult EventSectionHandler(std::span<const std::uint8_t> section);
    // A run of event loop entries that must fill it exactly; a whole ".eit"
    // file is one run (its events belong to no service: 0).
    SectionResult ParseEventLoop(std::span<const std::uint8_t> run, std::uint16_t serviceId = 0);
    // One entry, its descriptors included. The first occurrence of an event
    // of a service wins; later versions of it are skipped, not merged.
    virtual SectionResult ParseEvent(std::span<const std::uint8_t> entry, std::uint16_t serviceId);

private:
    SectionResult ParseDescriptors(std::span<const std::uint8_t> loop, TEventObject& event);
    // Charges the event to the budget; false when it does not fit.
    bool Charge(const TEventObject& event);

    std::vector<TEventObject> events_;
    // Ids of the events taken, with their service: service_id << 16 | event_id.
    std::unordered_set<std::uint32_t> seen_;
    std::size_t memoryUsed_ = 0;
    ExtendedTextBuffer extendedText_;
};

// Also keeps the earliest start and the latest end of the events it accepts,
// for the probing searches over a long recording.
class TEventInformationTableTimes : public TEventInformationTable {
public:
    std::uint32_t EarliestStart = 0xFFFFFFFF;
    std::uint32_t LatestEnd = 0;

    void ResetTimes() {
        EarliestStart = 0xFFFFFFFF;
        LatestEnd = 0;
    }
    bool HasEvents() const { return EarliestStart <= LatestEnd; }

    // An event seen before still counts for the times.
    SectionResult ParseEvent(std::span<const std::uint8_t> entry, std::uint16_t serviceId) override;
};

}  // namespace vudodu::ts
