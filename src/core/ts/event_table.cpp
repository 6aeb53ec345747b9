#include "ts/event_table.h"

#include <algorithm>

#include "base/bytes.h"
#include "times/time_conversions.h"
#include "ts/psi_handlers.h"
#include "ts/section_crc.h"

namespace vudodu::ts {
namespace {

constexpr std::size_t kEitHeaderSize = 14;  // table_id ... last_table_id
constexpr std::size_t kCrcSize = 4;

std::uint32_t SeenKey(std::uint16_t serviceId, std::uint16_t eventId) {
    return static_cast<std::uint32_t>(serviceId) << 16 | eventId;
}

}  // namespace

TEventEntryHeader ReadEventEntryHeader(std::span<const std::uint8_t> entry) {
    ByteReader reader(entry);
    TEventEntryHeader header;
    header.EventId = reader.U16();
    const std::uint16_t mjd = reader.U16();
    const std::uint8_t hours = reader.U8();
    const std::uint8_t minutes = reader.U8();
    const std::uint8_t seconds = reader.U8();
    header.StartTime = times::MJDTimeToUnix(mjd, hours, minutes, seconds);
    const std::uint8_t durationHours = reader.U8();
    const std::uint8_t durationMinutes = reader.U8();
    const std::uint8_t durationSeconds = reader.U8();
    header.Duration = times::BCDDurationToSeconds(durationHours, durationMinutes, durationSeconds);
    const std::uint16_t flags = reader.U16();
    header.RunningStatus = static_cast<std::uint8_t>(flags >> 13);
    header.FreeCA = static_cast<std::uint8_t>(flags >> 12 & 1);
    header.DescriptorsLength = flags & 0x0FFF;
    return header;
}

void TEventInformationTable::Clear() {
    events_.clear();
    seen_.clear();
}

bool TEventInformationTable::Seen(std::uint16_t serviceId, std::uint16_t eventId) const {
    return seen_.contains(SeenKey(serviceId, eventId));
}

void TEventInformationTable::SortByStartTime() {
    std::stable_sort(events_.begin(), events_.end(), TEventStartTimeComparer{});
}

int TEventInformationTable::EventSectionHandler(std::span<const std::uint8_t> section) {
    const std::uint16_t serviceId = ByteReader(section).U16At(3);
    if (ServiceFilter != 0 && serviceId != ServiceFilter) return kSectionAccepted;
    if (!SectionCrcOk(section)) return kSectionCrcError;
    if (section.size() < kEitHeaderSize + kCrcSize) return kStructureBeyondContainer;
    return ParseEventLoop(section.subspan(kEitHeaderSize, section.size() - kEitHeaderSize - kCrcSize), serviceId);
}

int TEventInformationTable::ParseEventLoop(std::span<const std::uint8_t> run, std::uint16_t serviceId) {
    ByteReader reader(run);
    while (reader.Remaining() >= kEventEntryHeaderSize) {
        const std::size_t size = kEventEntryHeaderSize + (reader.U16At(reader.Position() + 10) & 0x0FFF);
        if (reader.Remaining() < size) return kStructureBeyondContainer;
        const int result = ParseEvent(reader.Bytes(size), serviceId);
        if (result != kSectionAccepted) return result;
    }
    return reader.AtEnd() ? kSectionAccepted : kLoopNotExact;
}

int TEventInformationTable::ParseEvent(std::span<const std::uint8_t> entry, std::uint16_t serviceId) {
    if (entry.size() < kEventEntryHeaderSize) return kStructureBeyondContainer;
    const TEventEntryHeader header = ReadEventEntryHeader(entry);
    if (RunningStatusFilter != 0 && header.RunningStatus != RunningStatusFilter) return kSectionAccepted;
    // Event ids are unique only within a service: real multiplexes reuse them
    // across services, so the key holds both.
    if (!seen_.insert(SeenKey(serviceId, header.EventId)).second) return kSectionAccepted;

    // The event is kept even when one of its descriptors turns out broken.
    TEventObject& event = events_.emplace_back();
    event.ServiceId = serviceId;
    event.EventId = header.EventId;
    event.StartTime = header.StartTime;
    event.Duration = header.Duration;
    event.RunningStatus = header.RunningStatus;
    event.FreeCA = header.FreeCA;
    extendedText_.Clear();
    const int result = ParseDescriptors(entry.subspan(kEventEntryHeaderSize), event);
    if (result != kSectionAccepted) return result;
    if (!extendedText_.Empty()) event.ExtendedText = extendedText_.Text();
    return kSectionAccepted;
}

int TEventInformationTable::ParseDescriptors(std::span<const std::uint8_t> loop, TEventObject& event) {
    TEventTextState state{Text, Text.PresetEncoding, &extendedText_};
    ByteReader reader(loop);
    while (!reader.AtEnd()) {
        const std::uint8_t tag = reader.U8();
        const std::size_t length = reader.U8();
        const auto body = reader.Bytes(length);
        if (!reader.Ok()) return kDescriptorBeyondLoop;
        int result = kSectionAccepted;
        if (tag == kShortEventDescriptor) result = ParseShortEventDescriptor(body, event, state);
        else if (tag == kExtendedEventDescriptor) result = ParseExtendedEventDescriptor(body, event, state);
        if (result != kSectionAccepted) return result;
    }
    return kSectionAccepted;
}

int TEventInformationTableTimes::ParseEvent(std::span<const std::uint8_t> entry, std::uint16_t serviceId) {
    const TEventEntryHeader header = ReadEventEntryHeader(entry);
    if (RunningStatusFilter != 0 && header.RunningStatus != RunningStatusFilter) return kSectionAccepted;
    const int result = TEventInformationTable::ParseEvent(entry, serviceId);
    if (result == kSectionAccepted) {
        EarliestStart = std::min(EarliestStart, header.StartTime);
        LatestEnd = std::max(LatestEnd, header.StartTime + header.Duration);
    }
    return result;
}

}  // namespace vudodu::ts
