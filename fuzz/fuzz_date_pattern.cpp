// Date and time patterns over arbitrary text: the locale's strftime format
// turned into a pattern, and any pattern applied to a date value. The first
// eight bytes are the date value.
#include <cstring>

#include "fuzz_support.h"
#include "platform/locale_format.h"
#include "times/time_texts.h"

namespace {

using namespace vudodu;

fuzz::Seeds MakeSeeds() {
    fuzz::Seeds seeds;
    const double christmas = 42362.76;
    std::string value(sizeof christmas, '\0');
    std::memcpy(value.data(), &christmas, sizeof christmas);
    for (const char* format : {"%d.%m.%Y", "%r", "%Y年%m月%d日", "dddd, d. MMMM yyyy 'Uhr' h:mm tt", "%-d.%-m.%Ey %%"})
        seeds.push_back(fuzz::Concat({value, format}));
    return seeds;
}

}  // namespace

VUDODU_FUZZ_SEEDS(MakeSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double)) return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    const std::string_view text(reinterpret_cast<const char*>(data) + sizeof value, size - sizeof value);
    const DateTimeFormat format;
    times::FormatDateTime(text, value, format);
    if (const auto pattern = platform::PatternFromStrftime(text, text)) {
        times::FormatDateTime(*pattern, value, format);
        platform::ShortTimeFromLongTime(*pattern);
    }
    return 0;
}
