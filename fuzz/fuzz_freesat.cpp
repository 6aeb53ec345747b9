// Freesat Huffman tables and text over arbitrary bytes: bytes 0 and 1 give
// the length n of the table text that follows, the rest is Huffman-coded
// text decoded with that table into buffers of several sizes. A table that
// parses must decode any text without running away, and the decoder never
// writes past its output.
#include <string>

#include "dvb/huffman.h"
#include "dvb/table_text.h"
#include "fuzz_support.h"

namespace {

using namespace vudodu;
using namespace vudodu::dvb;

fuzz::Input WithTable(std::string_view table, fuzz::Input text) {
    fuzz::Input input = {static_cast<std::uint8_t>(table.size() & 0xFF), static_cast<std::uint8_t>(table.size() >> 8)};
    input.insert(input.end(), table.begin(), table.end());
    input.insert(input.end(), text.begin(), text.end());
    return input;
}

fuzz::Seeds MakeSeeds() {
    // A canonical code per context over a small alphabet, with ESCAPE and STOP.
    const std::string_view small =
        "# small table\n#\nSTART:00:A:\nSTART:01:b:\nSTART:10:ESCAPE:\nSTART:11:STOP:\nA:00:A:\nA:01:b:\n"
        "A:10:ESCAPE:\nA:11:STOP:\nb:00:A:\nb:01:b:\nb:10:ESCAPE:\nb:11:STOP:\n0x3a:0: :\n#:1:#:\n";
    return {
        WithTable(small, {0x13}),                          // A b A STOP
        WithTable(small, {0xB0, 0xEA, 0x50, 0x70}),        // ESCAPE, C3 A9, "A", back to codes, STOP
        WithTable(small, {0xBF, 0xFF, 0xFF, 0xFF, 0xFF}),  // raw bytes that never end the escape
        WithTable(small, {0x55, 0x55, 0x55}),
        WithTable("START:1:A:\nA:10:b:\nb:11:STOP:\n", {0xA5, 0x5A}),  // no code: the hex output
    };
}

volatile std::size_t g_sink;

}  // namespace

VUDODU_FUZZ_SEEDS(MakeSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t tableLength = std::min<std::size_t>(data[0] | data[1] << 8, size - 2);
    HuffmanTable table;
    if (ParseHuffmanTable(TableFileText({data + 2, tableLength}), table) != TableParse::Complete) return 0;
    const std::span<const std::uint8_t> source(data + 2 + tableLength, size - 2 - tableLength);

    std::size_t sum = 0;
    for (const std::size_t room : {std::size_t{0}, std::size_t{4}, std::size_t{9}, 8 * source.size() + 8}) {
        std::vector<char16_t> units(room + 1, u'\xFFFE');
        TextOutput out(std::span(units).first(room), tfKeepControls);
        const std::size_t stop = HuffmanDecode(out, source, table);
        fuzz::Check(units[room] == u'\xFFFE', "decoding wrote past its buffer");
        fuzz::Check(stop <= source.size(), "stop position beyond the text");
        sum += out.Length() + stop;
    }
    g_sink = sum;
    return 0;
}
