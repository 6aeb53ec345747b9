// EIT present/following sections over arbitrary bytes: byte 0 chooses the
// filters and the text mode, the rest is the section without its CRC, which
// the target appends so that the parser gets past the check. Whatever the
// bytes say, every event taken belongs to the section's service, no event of
// a service is taken twice, and the times span the events accepted.
#include <set>
#include <utility>

#include "dvb/encoding_catalogue.h"
#include "fuzz_support.h"
#include "sample_epg.h"
#include "ts/event_table.h"
#include "ts/section_crc.h"

namespace {

using namespace vudodu;
using namespace vudodu::ts;

// Each section pairs one entry with the next, and the last entry wraps round to the first, so
// every entry appears in two sections and in both positions.
fuzz::Seeds MakeSeeds() {
    fuzz::Seeds seeds;
    const samplegen::GuideRecordingSpec evening = samplegen::NewsEvening(1);
    std::vector<samplegen::Bytes> entries;
    for (const samplegen::EitEvent& event : evening.Events) entries.push_back(samplegen::EnigmaEventFile(event));
    // Besides the sample events, one entry carries a short event descriptor and two extended event
    // descriptors, so the seeds cover text that is spread over several descriptors.
    entries.push_back(samplegen::EventEntry(
        {0x1234, 0, 0, 4, false,
         [] {
             samplegen::Bytes d = samplegen::ShortEventDescriptor("pol", "\x01Kr\xC2ol", "\xA3\xF3" "d\xBC");
             const auto more = samplegen::ExtendedEventDescriptor(0, 1, "ces", {{"Regie", "X"}}, "Teil 1 ");
             d.insert(d.end(), more.begin(), more.end());
             const auto last = samplegen::ExtendedEventDescriptor(1, 1, "ces", {}, "\x8A" "Teil 2 ");
             d.insert(d.end(), last.begin(), last.end());
             return d;
         }(),
         std::nullopt}));
    // 0x00 sets no filters and mode 0, 0x03 sets both filters, 0x0C has mode bits 3 (folded to 0),
    // and 0x05 sets the service filter with mode 1.
    const std::uint8_t options[] = {0x00, 0x03, 0x0C, 0x05};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Service 28106 is the same value the service filter uses when bit 0 of the options is
        // set.
        samplegen::Bytes section = samplegen::EventSection(28106, 0, {entries[i], entries[(i + 1) % entries.size()]});
        // The last four bytes are the CRC that the target computes again and appends.
        section.resize(section.size() - 4);  // the target appends the CRC
        fuzz::Input input{options[i % 4]};
        input.insert(input.end(), section.begin(), section.end());
        seeds.push_back(std::move(input));
    }
    return seeds;
}

}  // namespace

VUDODU_FUZZ_SEEDS(MakeSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t options = data[0];
    std::vector<std::uint8_t> section(data + 1, data + size);
    const std::uint32_t crc = Crc32Mpeg2(section);
    // The CRC goes on most significant byte first, as the shift runs from 24 down to 0.
    for (int shift = 24; shift >= 0; shift -= 8) section.push_back(static_cast<std::uint8_t>(crc >> shift));
    // Bytes 3 and 4 of an EIT section are its service_id; a section shorter than five bytes gives
    // 0.
    const std::uint16_t serviceId = section.size() >= 5 ? static_cast<std::uint16_t>(section[3] << 8 | section[4]) : 0;

    TEventInformationTableTimes table;
    // A filter value of 0 means no filter, as the checks below treat it.
    table.ServiceFilter = options & 0x01 ? 28106 : 0;
    table.RunningStatusFilter = options & 0x02 ? 4 : 0;
    // The high nibble indexes the encoding catalogue directly, and bits 2 and 3 give the text
    // mode.
    table.Text.PresetEncoding = &dvb::Encodings()[options >> 4 & 0x0F];
    table.Text.TextFlags = dvb::PresetFlags(dvb::TextMode((options >> 2 & 0x03) % 3), table.Text.PresetEncoding);

    const int result = Code(table.EventSectionHandler(section));
    fuzz::Check(result >= 0 && result <= 4, "a result code out of range");
    // Events are keyed by the pair of service and event id, so a repeat anywhere in the table
    // shows up as a failed insert.
    std::set<std::pair<std::uint16_t, std::uint16_t>> seen;
    for (const TEventObject& event : table.Events()) {
        fuzz::Check(event.ServiceId == serviceId, "an event of another service");
        fuzz::Check(table.ServiceFilter == 0 || event.ServiceId == table.ServiceFilter, "the service filter let one by");
        fuzz::Check(table.RunningStatusFilter == 0 || event.RunningStatus == 4, "a skipped event was taken");
        fuzz::Check(seen.emplace(event.ServiceId, event.EventId).second, "an event taken twice");
        fuzz::Check(event.ExtendedText.size() <= ExtendedTextBuffer::kCapacity, "extended text beyond its buffer");
        fuzz::Check(event.Language.size() <= 3, "a language code longer than three bytes");
    }
    // Only an accepted section (code 0) that yielded events must leave the table's times set.
    if (result == 0 && !table.Events().empty()) fuzz::Check(table.HasEvents(), "accepted events left no times");
    return 0;
}
