// The text-list reconciliation over arbitrary bytes: the input up to the first
// zero byte is the master list, the rest the list. The result must hold every
// list line once (with its emphasis repaired) and nothing else.
#include <algorithm>

#include "channels/text_lines.h"
#include "channels/text_list_reconciliation.h"
#include "fuzz_support.h"
#include "platform/code_page.h"

namespace {

using namespace vudodu;
using namespace vudodu::channels;
using namespace std::literals;

// Each seed is a master and a list joined by one zero byte, the separator the entry point splits
// on; the last seed also puts a zero inside the list part.
fuzz::Seeds MakeSeeds() {
    // The empty line and the short numbered line without the other columns make sure lines of
    // other shapes are seeded as well.
    const std::string_view master = "     1Das Erste\x87 HD              S19E 11837 H 27500\r\n"
                                    "     2\x86ZDF\x87 HD                   S19E 11954 H 27500\r\n"
                                    "     3Sky\x87 Cinema\x86               S19E 12070 H 27500\r\n"
                                    "\r\n     5Arte\r\n";
    // The list shares two lines with the master in another order and adds one line the master
    // lacks; the result must still be exactly these three lines.
    const std::string_view list = "     2\x86ZDF\x87 HD                   S19E 11954 H 27500\r\n"
                                  "     9Tele 5                    S19E 12480 V 27500\r\n"
                                  "     1Das Erste\x87 HD              S19E 11837 H 27500\r\n";
    fuzz::Seeds seeds;
    seeds.push_back(fuzz::Concat({master, "\0"sv, list}));
    seeds.push_back(fuzz::Concat({list, "\0"sv, master}));
    seeds.push_back(fuzz::Concat({master, "\0"sv, master}));
    seeds.push_back(fuzz::Concat({"\xEF\xBB\xBF     1A\xE2\x80\xA1 \n", "\0"sv, "\xFF\xFE A\0"sv}));
    return seeds;
}

}  // namespace

VUDODU_FUZZ_SEEDS(MakeSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // find gives npos when there is no zero byte; min turns that into the whole input being the
    // master and the list being empty.
    const std::size_t split = std::min(input.find('\0'), input.size());
    const TextLines master = SplitLines(DecodeTextFile(input.substr(0, split)));
    // The +1 skips the zero byte; min keeps the start at most at the end, so input without a zero
    // gives an empty list and not an out-of-range substr.
    const TextLines list = SplitLines(DecodeTextFile(input.substr(std::min(split + 1, input.size()))));

    TextLines result = ReconcileLines(master, list);
    TextLines expected;
    // The expected lines are the list's own lines with their emphasis repaired, so a line repeated
    // in the list must also appear that many times in the result.
    for (const std::u16string& line : list) {
        expected.push_back(RepairEmphasis(line));
        fuzz::Check(expected.back().size() == line.size(), "emphasis repair changed the line length");
    }
    // Sorting both sides compares the lines regardless of order, while duplicates still have to
    // match in number.
    std::sort(result.begin(), result.end());
    std::sort(expected.begin(), expected.end());
    fuzz::Check(result == expected, "the result is not the list's lines");

    // Only the master part goes through the code page round trip; any byte changed or lost on the
    // way back fails the check.
    const std::string bytes(input.substr(0, split));
    fuzz::Check(platform::EncodeCodePage(platform::DecodeCodePage(bytes)) == bytes, "code page lost a byte");
    return 0;
}
