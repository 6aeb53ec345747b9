// The command-line splitter over arbitrary UTF-16 text: tokens never keep a
// quote, and arguments joined into a command line split into them again.
#include "fuzz_support.h"
#include "filelist/command_line.h"

namespace {

using namespace vudodu;
using namespace vudodu::filelist;

// Each seed text is stored as UTF-16 little-endian, two bytes per unit, the layout
// LLVMFuzzerTestOneInput reads back; for example the unit 0x00C4 becomes the bytes 0xC4, 0x00.
fuzz::Seeds MakeSeeds() {
    fuzz::Seeds seeds;
    for (const std::u16string text :
         {u"\"C:\\Programme\\KV Info\\vudodu.exe\" +1 \"Mein Film.rec\"", u"a\"b c\"d \"\" \"\"\"\"x \"open",
          u"vudodu\t/rec/\u00C4rger.rec\x01sep", u"\"\"\""}) {
        fuzz::Input input;
        for (const char16_t unit : text) {
            input.push_back(static_cast<std::uint8_t>(unit & 0xFF));
            input.push_back(static_cast<std::uint8_t>(unit >> 8));
        }
        seeds.push_back(std::move(input));
    }
    return seeds;
}

}  // namespace

VUDODU_FUZZ_SEEDS(MakeSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string text;
    // Pairs bytes low byte first into units; an odd trailing byte is dropped because i + 1 must
    // stay below size.
    for (std::size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));

    const std::vector<std::u16string> tokens = TokenizeCommandLine(text);
    // Joining and splitting again must give back the tokens with the empty ones left out, so
    // nonEmpty holds that expected list.
    std::vector<std::u16string> nonEmpty;
    for (const std::u16string& token : tokens) {
        fuzz::Check(token.find(u'"') == std::u16string::npos, "a token kept a quote");
        fuzz::Check(token.find(u'\0') == std::u16string::npos, "a token went past the zero unit");
        if (!token.empty()) nonEmpty.push_back(token);
    }
    const auto joined = JoinCommandLine(tokens);
    // Whatever the tokenizer yields must be joinable again, so an empty optional counts as a
    // failure.
    fuzz::Check(joined.has_value(), "tokens of a command line cannot be joined again");
    fuzz::Check(TokenizeCommandLine(*joined) == nonEmpty, "a joined command line splits differently");
    return 0;
}
