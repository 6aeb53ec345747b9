// The rule text at the end of a zone file, over arbitrary bytes.
#include "fuzz_support.h"
#include "platform/time_zone.h"

namespace {

using namespace vudodu;

// Builds a zone-file header of 44 bytes: the magic and one version character, then zeros, with the
// type count and the character count at two fixed offsets.
fuzz::Input Header(char version, std::uint8_t typeCount, std::uint8_t charCount) {
    fuzz::Input header = fuzz::Concat({"TZif", std::string_view(&version, 1)});
    header.resize(44, 0);
    header[39] = typeCount;
    header[43] = charCount;
    return header;
}

// Each seed is two headers, each followed by ten zero bytes, then the rule text between line
// feeds; the empty rule text covers a file with nothing between them.
fuzz::Seeds MakeSeeds() {
    fuzz::Seeds seeds;
    for (const char* footer : {"CET-1CEST,M3.5.0,M10.5.0/3", "UTC0", ""}) {
        fuzz::Input file = Header('2', 1, 4);
        file.resize(file.size() + 10, 0);
        const fuzz::Input second = Header('2', 1, 4);
        file.insert(file.end(), second.begin(), second.end());
        file.resize(file.size() + 10, 0);
        const fuzz::Input tail = fuzz::Concat({"\n", footer, "\n"});
        file.insert(file.end(), tail.begin(), tail.end());
        seeds.push_back(std::move(file));
    }
    return seeds;
}

}  // namespace

VUDODU_FUZZ_SEEDS(MakeSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto footer = platform::TzifFooter(std::span(data, size));
    // When rule text is returned, it is never empty, shorter than the whole input, and free of the
    // line feeds around it.
    if (footer) {
        fuzz::Check(!footer->empty() && footer->size() < size, "footer longer than the file");
        fuzz::Check(footer->find('\n') == std::string::npos, "footer with a line feed");
    }
    return 0;
}
