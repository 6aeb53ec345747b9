// Enigma 2 event files over arbitrary bytes (byte 0 chooses the text mode and
// its table): a file maps exactly when the event loop parses without error
// and holds an event, and its event is then the first of the table.
#include "dvb/encoding_catalogue.h"
#include "fuzz_support.h"
#include "recinfo/enigma_layout.h"
#include "sample_epg.h"
#include "ts/event_table.h"
#include "ts/psi_handlers.h"

namespace {

using namespace vudodu;

fuzz::Seeds MakeSeeds() {
    fuzz::Seeds seeds;
    std::uint8_t options = 0;
    for (const samplegen::EitEvent& event : samplegen::NewsEvening(1).Events) {
        const samplegen::Bytes file = samplegen::EnigmaEventFile(event);
        fuzz::Input input{options};
        // The options byte steps by 0x15 per event and wraps at 256, so the seeds spread over
        // modes and tables: 0x15 gives mode 1 and table 5, 0x2A mode 2 and table 10, 0x3F mode 0
        // (3 folds to 0) and table 15.
        options = static_cast<std::uint8_t>(options + 0x15);
        input.insert(input.end(), file.begin(), file.end());
        seeds.push_back(input);
        // The input already holds the options byte and one file, so appending the file again makes
        // the second seed the same file twice in a row.
        input.insert(input.end(), file.begin(), file.end());  // two entries
        seeds.push_back(std::move(input));
    }
    return seeds;
}

}  // namespace

VUDODU_FUZZ_SEEDS(MakeSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no options byte, so there is nothing to test.
    if (size == 0) return 0;
    const std::uint8_t options = data[0];
    const std::span<const std::uint8_t> file(data + 1, size - 1);

    recinfo::EnigmaEventFile eventFile;
    // Bits 2 to 7 pick the table modulo the catalogue's count, so every byte value names an
    // existing entry.
    eventFile.OverrideEncoding = &dvb::Encodings()[(options >> 2) % dvb::kEncodingCount];
    // The low two bits give the text mode, with 3 folded onto 0.
    eventFile.OverrideFlags = dvb::PresetFlags(dvb::TextMode((options & 0x03) % 3), eventFile.OverrideEncoding);
    const bool mapped = eventFile.Map(file);

    // A second parse of the same bytes, with the same flags and table and no context, is the
    // reference that the mapping must agree with.
    ts::TEventInformationTable reference;
    reference.Text = {eventFile.OverrideFlags, eventFile.OverrideEncoding, nullptr};
    const ts::SectionResult result = reference.ParseEventLoop(file);
    fuzz::Check(mapped == (result == ts::SectionResult::Accepted && !reference.Events().empty()),
                "mapped does not follow the parse");
    fuzz::Check(mapped == (eventFile.CurrentEvent() != nullptr), "a current event without a mapping");
    if (!mapped) return 0;
    fuzz::Check(eventFile.CurrentEvent() == &eventFile.EventTable()->Events().front(), "not the first event");
    fuzz::Check(eventFile.CurrentEvent()->EventName == reference.Events().front().EventName,
                "two parses of one file differ");
    // These event files carry no service, so every event they give must have ServiceId 0.
    for (const ts::TEventObject& event : eventFile.EventTable()->Events())
        fuzz::Check(event.ServiceId == 0, "an event of a file with a service");
    return 0;
}
