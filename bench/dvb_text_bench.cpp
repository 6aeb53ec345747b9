// Decoding speed of typical event texts in the tables broadcasters use most,
// in bytes of DVB text per second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "dvb/dvb_text.h"

namespace {

using namespace vudodu::dvb;

// An extended event text of a German programme guide, about 400 characters
// with umlauts, accents and a line break.
constexpr std::u16string_view kEventText =
    u"Die Köchin Hélène Dupré besucht für ihre Reihe „Märkte der Welt“ den Fischmarkt von Göteborg. "
    u"Zwischen Ständen mit Räucheraal, Krabben und Hummer trifft sie Fischer, die seit Generationen "
    u"vor der schwedischen Küste arbeiten, und lässt sich zeigen, wie man Heringe richtig einlegt.\n"
    u"Anschließend kocht sie mit Jörg Åkesson ein Gericht aus Zander, Dill und Kartoffeln – "
    u"ein Rezept seiner Großmutter, das in keinem Kochbuch steht. Moderation: Björn Müller-Lüdenscheidt.";

// Encodes the event text once, before any timing, into a 4096-byte field with the encoding
// FindEncoding returns for the name, so every decode benchmark reads the same input.
std::vector<std::uint8_t> Encoded(const char* encodingName) {
    std::vector<std::uint8_t> field(4096);
    const std::size_t used = EncodeText(field, kEventText, FindEncoding(encodingName), {});
    field.resize(used - 1);  // without the zero byte
    return field;
}

// The flags of the field display: CR LF line breaks, trimmed, re-selection.
constexpr TextOptions kDisplayOptions{tfCRLF | tfTrimTrailing | tfReselect};

void DecodeIntoBuffer(benchmark::State& state, const char* encodingName) {
    const std::vector<std::uint8_t> bytes = Encoded(encodingName);
    // Leaves room for eight UTF-16 units per input byte and one more, so each pass decodes into
    // this one buffer and no allocation is timed.
    std::vector<char16_t> out(8 * bytes.size() + 1);
    for (auto _ : state) {
        // Both the length and the buffer go to DoNotOptimize so the compiler cannot drop the
        // decode whose result is never read.
        const DecodedText decoded = DecodeText(out, bytes, kDisplayOptions);
        benchmark::DoNotOptimize(decoded.Length);
        benchmark::DoNotOptimize(out.data());
    }
    // Counts encoded input bytes, so the reported rate is bytes of DVB text per second, comparable
    // across encodings of different lengths.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// Unlike DecodeIntoBuffer, each pass builds a new string, so the gap between the two shows the
// cost of returning a string.
void DecodeToString(benchmark::State& state, const char* encodingName) {
    const std::vector<std::uint8_t> bytes = Encoded(encodingName);
    for (auto _ : state) benchmark::DoNotOptimize(DecodeTextToString(bytes, kDisplayOptions));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void EncodeField(benchmark::State& state, const char* encodingName) {
    std::vector<std::uint8_t> field(4096);
    const TEncodingInformation* encoding = FindEncoding(encodingName);
    for (auto _ : state) benchmark::DoNotOptimize(EncodeText(field, kEventText, encoding, {}));
    // Counts UTF-16 units of the source text rather than bytes, since each encoding writes a
    // different number of bytes for the same text.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kEventText.size()));
}

// Each capture passes the name FindEncoding looks up.
BENCHMARK_CAPTURE(DecodeIntoBuffer, iso6937, "ISO/IEC 6937");
BENCHMARK_CAPTURE(DecodeIntoBuffer, iso8859_9, "ISO/IEC 8859-9");
BENCHMARK_CAPTURE(DecodeIntoBuffer, utf8, "UTF-8");
BENCHMARK_CAPTURE(DecodeIntoBuffer, ucs2, "ISO/IEC 10646");
BENCHMARK_CAPTURE(DecodeToString, iso6937, "ISO/IEC 6937");
BENCHMARK_CAPTURE(DecodeToString, utf8, "UTF-8");
BENCHMARK_CAPTURE(DecodeToString, ucs2, "ISO/IEC 10646");
BENCHMARK_CAPTURE(EncodeField, iso6937, "ISO/IEC 6937");
BENCHMARK_CAPTURE(EncodeField, utf8, "UTF-8");

}  // namespace
