// Unicode mapping files over arbitrary bytes: the file is read as a
// KS X 1001 / GB 2312 file and as a Big5 file, the maps it gives are turned
// into the coding tables, and a few strings are decoded and encoded with
// them. The parse stops at the first bad line; nothing may be written
// outside the maps.
#include <string>

#include "dvb/dvb_text.h"
#include "dvb/mapping_files.h"
#include "dvb/table_text.h"
#include "dvb/text_context.h"
#include "fuzz_support.h"

namespace {

using namespace vudodu;
using namespace vudodu::dvb;

std::vector<std::uint8_t> Utf16(std::string_view text, bool mark) {
    std::vector<std::uint8_t> bytes;
    if (mark) bytes = {0xFF, 0xFE};
    for (const char c : text) bytes.insert(bytes.end(), {static_cast<std::uint8_t>(c), 0});
    return bytes;
}

fuzz::Seeds MakeSeeds() {
    const std::string_view lines =
        "#\n#\tName: KS X 1001 to Unicode\n#\n0x2121\t0x3000\t# IDEOGRAPHIC SPACE\n0x3021\t0xAC00\t# HANGUL\r\n"
        "0x3022 0xAC01\n\n0xA140\t0x3000\n0xA440\t0x4E00 # ONE\n";
    fuzz::Seeds seeds = {fuzz::Concat({lines}), Utf16(lines, false), Utf16(lines, true),
                         fuzz::Concat({"0x2020\t0x3000\n"}), fuzz::Concat({"0x3021\t0xAC00 x\n"}),
                         fuzz::Concat({"\xEF\xBB\xBF" "008481\t$03000\n"})};
    return seeds;
}

volatile std::size_t g_sink;

}  // namespace

VUDODU_FUZZ_SEEDS(MakeSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string text = TableFileText({data, size});

    TExtDBCSCodeTable dbcs;
    ParseMappingText(text, kDbcsFirstCode, kDbcsLastCode, dbcs.Map);
    fuzz::Check(dbcs.Map.size() == kDbcsMapSize, "the map changed its size");
    TExtUCS2Subset big5;
    ParseMappingText(text, kBig5FirstCode, kBig5LastCode, big5.Map);
    fuzz::Check(big5.Map.size() == kBig5MapSize, "the map changed its size");
    for (std::size_t position = 0; position < std::min<std::size_t>(text.size(), 64); ++position) {
        std::size_t at = position;
        ReadCodeField(text, at);
        fuzz::Check(at == position || at == position + 6, "a code field is six characters or nothing");
    }

    TextContext context;
    context.SetEucMap(0x12, dbcs);
    context.SetBig5Map(big5);
    std::size_t sum = 0;
    using namespace std::string_view_literals;
    for (const std::string_view bytes : {"\x12\xB0\xA1\xA1\xA1\xFE\xFE\xA1\x41"sv, "\x14\x30\x00\x4E\x00\xAC\x00"sv}) {
        for (const std::uint16_t flags : {std::uint16_t{0}, std::uint16_t{tfKeepUndefined}}) {
            const TextOptions options{flags, nullptr, &context};
            const std::u16string decoded =
                DecodeTextToString({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, options);
            std::vector<std::uint8_t> field(32);
            sum += EncodeText(field, decoded + text.substr(0, 8), FindEncoding(bytes[0] == 0x12 ? "KS X 1001:2004" : "Big5"),
                              options);
        }
    }
    g_sink = sum;
    return 0;
}
