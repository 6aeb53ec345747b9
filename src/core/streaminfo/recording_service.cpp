#include "streaminfo/recording_service.h"

#include <algorithm>
#include <map>

#include "base/bytes.h"
#include "base/utf.h"
#include "ts/section_crc.h"

namespace vudodu::streaminfo {
namespace {

constexpr std::size_t kCrcSize = 4;

// The fields up to last_section_number of a long-form section; the reader
// stands at the first byte after them. False for a section that is not
// current or fails its CRC.
bool ReadLongHeader(ByteReader& reader, std::uint16_t& extension) {
    reader.U8();                      // table_id
    reader.SkipBits(4);               // section_syntax_indicator, '0', reserved
    reader.Bits(12);                  // section_length
    extension = reader.U16();         // transport_stream_id or program_number
    reader.SkipBits(7);               // reserved, version_number
    const bool current = reader.Flag();  // current_next_indicator
    reader.U8();                      // section_number
    reader.U8();                      // last_section_number
    return reader.Ok() && current;
}

}  // namespace

void StreamPrograms::Clear() {
    pmtPrograms_.clear();
    patPrograms_.clear();
}

void StreamPrograms::TakePmt(std::span<const std::uint8_t> section) {
    if (!ts::SectionCrcOk(section)) return;
    ByteReader reader(section);
    std::uint16_t programNumber = 0;
    if (ReadLongHeader(reader, programNumber)) pmtPrograms_.insert(programNumber);
}

void StreamPrograms::TakePat(std::span<const std::uint8_t> section) {
    if (!ts::SectionCrcOk(section) || section.size() < kCrcSize) return;
    ByteReader reader(section.first(section.size() - kCrcSize));
    std::uint16_t transportStreamId = 0;
    if (!ReadLongHeader(reader, transportStreamId)) return;
    while (reader.Remaining() >= 4) {
        const std::uint16_t programNumber = reader.U16();  // program_number
        reader.SkipBits(16);                               // reserved, network_PID or program_map_PID
        if (programNumber != 0) patPrograms_.insert(programNumber);
    }
}

std::uint16_t StreamPrograms::SoleProgram() const {
    const std::set<std::uint16_t>& programs = pmtPrograms_.empty() ? patPrograms_ : pmtPrograms_;
    return programs.size() == 1 ? *programs.begin() : 0;
}

std::uint16_t RecordingService(std::uint16_t chosen, std::uint16_t soleProgram,
                               std::span<const ts::TEventObject> events) {
    if (chosen != 0) return chosen;
    if (soleProgram != 0) return soleProgram;
    std::map<std::uint16_t, std::size_t> counts;
    for (const ts::TEventObject& event : events) ++counts[event.ServiceId];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? 0 : most->first;
}

std::vector<ts::TEventObject> EventsOfService(std::span<const ts::TEventObject> events, std::uint16_t serviceId) {
    std::vector<ts::TEventObject> own;
    std::copy_if(events.begin(), events.end(), std::back_inserter(own),
                 [serviceId](const ts::TEventObject& event) { return event.ServiceId == serviceId; });
    return own;
}

std::u16string NoProposalText(std::span<const ts::TEventObject> events, std::uint16_t serviceId) {
    if (events.empty()) return u"Kein Namensvorschlag: Die schnelle EPG-Suche hat keine Sendung gefunden.";
    const std::vector<ts::TEventObject> own = EventsOfService(events, serviceId);
    if (own.empty())
        return u"Kein Namensvorschlag: Die schnelle EPG-Suche hat keine Sendung des Dienstes " +
               Utf8ToUtf16(std::to_string(serviceId)) + u" gefunden.";
    return u"Kein Namensvorschlag: Die gefundenen Sendungen haben keinen Namen.";
}

}  // namespace vudodu::streaminfo
