// DVB text decoding and encoding over arbitrary bytes. Byte 0 and 1 are the
// flag word, byte 2 chooses the preset table (and the table that encodes),
// byte 3 the size of the output buffer and of the encoded field; the rest is
// the DVB string. The double-byte tables and Freesat table 1 have small maps,
// so that every coder runs. No run may write past its buffer, a decoded text
// ends where its length says, and an encoded field is zero-terminated.
#include <string>

#include "dvb/dvb_text.h"
#include "dvb/text_context.h"
#include "fuzz_support.h"

namespace {

using namespace vudodu;
using namespace vudodu::dvb;

fuzz::Input WithHeader(std::uint16_t flags, std::uint8_t table, std::uint8_t size, fuzz::Input text) {
    fuzz::Input input = {static_cast<std::uint8_t>(flags & 0xFF), static_cast<std::uint8_t>(flags >> 8), table, size};
    input.insert(input.end(), text.begin(), text.end());
    return input;
}

fuzz::Seeds MakeSeeds() {
    using namespace std::string_view_literals;
    const std::uint16_t display = tfCRLF | tfTrimTrailing | tfReselect;
    fuzz::Seeds seeds;
    for (const std::string_view text : {"Tagesschau"sv, "\x05" "Ank\xFCndigung"sv, "\x10\x00\x02\xB1\x8A"sv, "\xC2" "e\xC8"sv,
                                        "\x15\xE2\x82\xAC\xC2\x8A"sv, "\x11\x00\x41\xE0\x8A\x4E\x2D"sv,
                                        "\x12\xB0\xA1\xB0\xA2\xA1\x41"sv, "\x13\xB0\xA1"sv, "\x14\x00\x41\x4E\x00"sv,
                                        "\x1F\x01\xC0\x55"sv, "a\x01\xB0\x00\x08"sv, "\x1F\x03x"sv})
        for (const std::uint16_t flags : {std::uint16_t{0}, display, std::uint16_t{0x03FF}})
            seeds.push_back(WithHeader(flags, 2, 40, fuzz::Concat({text})));
    return seeds;
}

TextContext& Context() {
    static TextContext context = [] {
        TextContext c;
        TExtDBCSCodeTable map;
        for (std::size_t i = 0; i < map.Map.size(); i += 7) map.Map[i] = static_cast<char16_t>(0x4E00 + i);
        map.Map[0x0F00] = 0xAC00;
        map.Map[0x0F01] = 0xFF01;
        map.Map[0x0F02] = 0xE123;  // a private code stays undecodable
        c.SetEucMap(0x12, map);
        c.SetEucMap(0x13, map);
        TExtUCS2Subset big5;
        for (std::size_t i = 0; i < big5.Map.size(); i += 3) big5.Map[i] = static_cast<char16_t>(0x4E00 + i);
        c.SetBig5Map(big5);
        HuffmanTable freesat;
        ParseHuffmanTable(u"START:0:ESCAPE:\nSTART:10:A:\nSTART:11:b:\nA:0:STOP:\nA:1:b:\nb:00:A:\nb:01:ESCAPE:\nb:1:STOP:\n",
                          freesat);
        c.SetFreesatTable(1, std::move(freesat));
        return c;
    }();
    return context;
}

volatile std::size_t g_sink;

}  // namespace

VUDODU_FUZZ_SEEDS(MakeSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const auto flags = static_cast<std::uint16_t>(data[0] | data[1] << 8);
    const auto encodings = Encodings();
    const TEncodingInformation* table = data[2] < encodings.size() ? &encodings[data[2]] : nullptr;
    const std::size_t room = data[3];
    const std::span<const std::uint8_t> bytes(data + 4, size - 4);
    const TextOptions options{flags, table, &Context()};

    DecodedText details;
    const std::u16string text = DecodeTextToString(bytes, options, &details);
    fuzz::Check(details.Length == text.size(), "length and text differ");
    fuzz::Check(text.size() <= 8 * bytes.size(), "more than 8 units per byte");
    fuzz::Check(details.StopPosition <= bytes.size(), "stop position beyond the string");

    // The same into a small buffer, guarded by a fence.
    std::vector<char16_t> out(room + 1, u'\xFFFE');
    const DecodedText small = DecodeText(std::span(out).first(room), bytes, options);
    fuzz::Check(out[room] == u'\xFFFE', "decoding wrote past its buffer");
    if (room > 0) {
        fuzz::Check(small.Length < room && out[small.Length] == 0, "no terminator after the text");
        fuzz::Check(std::u16string_view(out.data(), small.Length) == std::u16string_view(text).substr(0, small.Length) ||
                        (flags & tfTrimTrailing) || (flags & tfCRLF),
                    "a smaller buffer decoded other text");
    }

    // Encoding the text back into a field of the chosen table.
    std::vector<std::uint8_t> field(room + 1, 0xEE);
    const std::size_t used = EncodeText(std::span(field).first(room), text, table, options);
    fuzz::Check(field[room] == 0xEE, "encoding wrote past its field");
    fuzz::Check(used <= room && (used == 0 || field[used - 1] == 0), "field without its zero byte");
    g_sink = used + small.Length;
    return 0;
}
