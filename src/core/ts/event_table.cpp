#include "ts/event_table.h"

#include <algorithm>

#include "ts/psi_handlers.h"
#include "ts/section_crc.h"

namespace vudodu::ts {
namespace {

constexpr std::size_t kEitHeaderSize = 14;  // table_id ... last_table_id
constexpr std::size_t kCrcSize = 4;

std::uint32_t SeenKey(std::uint16_t serviceId, std::uint16_t eventId) {
    return static_cast<std::uint32_t>(serviceId) << 16 | eventId;
}

// What an event costs: its texts, the object twice (the list grows by
// doubling) and a node of the set of ids seen.
std::size_t EventFootprint(const TEventObject& event) {
    constexpr std::size_t kSeenNode = 32;
    const std::size_t textUnits = event.EventName.size() + event.ShortText.size() + event.ExtendedText.size();
    return 2 * sizeof(TEventObject) + kSeenNode + event.Language.size() + textUnits * sizeof(char16_t);
}

}  // namespace

EventEntryHeader ReadEventEntryHeader(ByteReader& reader) {
    EventEntryHeader header;
    header.EventId = reader.U16();                                        // event_id
    header.StartTime = reader.MjdUtc();                                   // start_time
    header.Duration = reader.BcdSeconds();                                // duration
    header.RunningStatus = static_cast<std::uint8_t>(reader.Bits(3));     // running_status
    header.FreeCA = static_cast<std::uint8_t>(reader.Bits(1));            // free_CA_mode
    header.DescriptorsLength = static_cast<std::uint16_t>(reader.Bits(12));  // descriptors_loop_length
    return header;
}

void TEventInformationTable::Clear() {
    events_.clear();
    seen_.clear();
    memoryUsed_ = 0;
}

bool TEventInformationTable::Seen(std::uint16_t serviceId, std::uint16_t eventId) const {
    return seen_.contains(SeenKey(serviceId, eventId));
}

void TEventInformationTable::SortByStartTime() {
    std::stable_sort(events_.begin(), events_.end(), TEventStartTimeComparer{});
}

SectionResult TEventInformationTable::EventSectionHandler(std::span<const std::uint8_t> section) {
    ByteReader reader(section);
    reader.U8();                                     // table_id
    reader.SkipBits(4);                              // section_syntax_indicator, reserved_future_use, reserved
    reader.Bits(12);                                 // section_length
    const std::uint16_t serviceId = reader.U16();    // service_id
    if (ServiceFilter != 0 && serviceId != ServiceFilter) return SectionResult::Accepted;
    if (!SectionCrcOk(section)) return SectionResult::CrcError;
    if (section.size() < kEitHeaderSize + kCrcSize) return SectionResult::StructureBeyondContainer;
    reader.SkipBits(2);                              // reserved
    reader.Bits(5);                                  // version_number
    reader.Flag();                                   // current_next_indicator
    reader.U8();                                     // section_number
    reader.U8();                                     // last_section_number
    reader.U16();                                    // transport_stream_id
    reader.U16();                                    // original_network_id
    reader.U8();                                     // segment_last_section_number
    reader.U8();                                     // last_table_id
    return ParseEventLoop(reader.Bytes(reader.Remaining() - kCrcSize), serviceId);
}

SectionResult TEventInformationTable::ParseEventLoop(std::span<const std::uint8_t> run, std::uint16_t serviceId) {
    ByteReader loop(run);
    while (loop.Remaining() >= kEventEntryHeaderSize) {
        ByteReader ahead = loop;
        const std::size_t size = kEventEntryHeaderSize + ReadEventEntryHeader(ahead).DescriptorsLength;
        const auto entry = loop.Bytes(size);
        if (!loop.Ok()) return SectionResult::StructureBeyondContainer;
        const SectionResult result = ParseEvent(entry, serviceId);
        if (result != SectionResult::Accepted) return result;
    }
    return loop.AtEnd() ? SectionResult::Accepted : SectionResult::LoopNotExact;
}

SectionResult TEventInformationTable::ParseEvent(std::span<const std::uint8_t> entry, std::uint16_t serviceId) {
    if (entry.size() < kEventEntryHeaderSize) return SectionResult::StructureBeyondContainer;
    ByteReader reader(entry);
    const EventEntryHeader header = ReadEventEntryHeader(reader);
    if (RunningStatusFilter != 0 && header.RunningStatus != RunningStatusFilter) return SectionResult::Accepted;
    // Event ids are unique only within a service: real multiplexes reuse them
    // across services, so the key holds both.
    const std::uint32_t key = SeenKey(serviceId, header.EventId);
    if (!seen_.insert(key).second) return SectionResult::Accepted;

    // The event is kept even when one of its descriptors turns out broken.
    TEventObject& event = events_.emplace_back();
    event.ServiceId = serviceId;
    event.EventId = header.EventId;
    event.StartTime = header.StartTime;
    event.Duration = header.Duration;
    event.RunningStatus = header.RunningStatus;
    event.FreeCA = header.FreeCA;
    extendedText_.Clear();
    const SectionResult result = ParseDescriptors(reader.Rest(), event);
    if (result == SectionResult::Accepted && !extendedText_.Empty()) event.ExtendedText = extendedText_.Text();
    if (!Charge(event)) {
        events_.pop_back();
        seen_.erase(key);
        return SectionResult::MemoryLimit;
    }
    return result;
}

bool TEventInformationTable::Charge(const TEventObject& event) {
    const std::size_t footprint = EventFootprint(event);
    if (memoryUsed_ + footprint > MemoryBudget) return false;
    memoryUsed_ += footprint;
    return true;
}

SectionResult TEventInformationTable::ParseDescriptors(std::span<const std::uint8_t> loop, TEventObject& event) {
    EventTextState state{Text, Text.PresetEncoding, &extendedText_};
    ByteReader reader(loop);
    while (!reader.AtEnd()) {
        const std::uint8_t tag = reader.U8();                 // descriptor_tag
        const auto body = reader.Bytes(reader.U8());          // descriptor_length, its bytes
        if (!reader.Ok()) return SectionResult::DescriptorBeyondLoop;
        SectionResult result = SectionResult::Accepted;
        if (tag == kShortEventDescriptor) result = ParseShortEventDescriptor(body, event, state);
        else if (tag == kExtendedEventDescriptor) result = ParseExtendedEventDescriptor(body, event, state);
        if (result != SectionResult::Accepted) return result;
    }
    return SectionResult::Accepted;
}

SectionResult TEventInformationTableTimes::ParseEvent(std::span<const std::uint8_t> entry, std::uint16_t serviceId) {
    ByteReader reader(entry);
    const EventEntryHeader header = ReadEventEntryHeader(reader);
    if (RunningStatusFilter != 0 && header.RunningStatus != RunningStatusFilter) return SectionResult::Accepted;
    const SectionResult result = TEventInformationTable::ParseEvent(entry, serviceId);
    // An event that did not fit the budget was still found there.
    if (result == SectionResult::Accepted || result == SectionResult::MemoryLimit) {
        EarliestStart = std::min(EarliestStart, header.StartTime);
        // An end beyond the last second of 32-bit time counts as that second,
        // so a taken event always leaves EarliestStart <= LatestEnd.
        const std::uint64_t end = std::uint64_t{header.StartTime} + header.Duration;
        LatestEnd = std::max(LatestEnd, static_cast<std::uint32_t>(std::min<std::uint64_t>(end, 0xFFFFFFFFu)));
    }
    return result;
}

}  // namespace vudodu::ts
