// POSIX TZ rule texts over arbitrary text. A rule that parses must be usable:
// its change dates are well-formed and every conversion by it runs for the
// years of the data without overflow.
#include "fuzz_support.h"
#include "times/posix_tz.h"

namespace {

using namespace vudodu;
using namespace vudodu::times;

fuzz::Seeds MakeSeeds() {
    fuzz::Seeds seeds;
    for (const char* rule : {"CET-1CEST,M3.5.0,M10.5.0/3", "UTC0", "<+0545>-5:45", "EST5EDT",
                             "AEST-10AEDT,M10.1.0,M4.1.0/3", "IST-2IDT,M3.4.4/26,M10.5.0",
                             "<-02>2<-01>,M3.5.0/-1,M10.5.0/0", "EST5EDT,0/0,J365/25", "XXX3YYY2:30,J60/-167,300/167",
                             "XXX3YYY,60/-167:3:30,300/1",
                             "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0"})
        seeds.push_back(fuzz::Concat({rule}));
    return seeds;
}

void CheckChangeDate(const SystemTime& date) {
    fuzz::Check(date.wMonth <= 12, "change date with a month above 12");
    if (date.wMonth == 0) return;
    if (date.wYear == 0) fuzz::Check(date.wDay >= 1 && date.wDay <= 5 && date.wDayOfWeek <= 6, "bad weekday rule");
    // Hours carry the sign, minutes and seconds count forward from them, so
    // -167:03:30 is stored as -168 hours and 56:30.
    fuzz::Check(date.wMinute < 60 && date.wSecond < 60, "change time with minutes or seconds above 59");
    const int seconds = (date.wHour * 60 + date.wMinute) * 60 + date.wSecond;
    constexpr int kLongestChange = (167 * 60 + 59) * 60 + 59;
    fuzz::Check(seconds >= -kLongestChange && seconds <= kLongestChange, "change time beyond a week");
}

}  // namespace

VUDODU_FUZZ_SEEDS(MakeSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto rules = ParsePosixTzRule(text);
    if (!rules) return 0;
    CheckChangeDate(rules->DaylightDate);
    CheckChangeDate(rules->StandardDate);
    for (const UnixTime t : {0u, 951782400u, 1435708800u, 1451606399u, 4102444800u, 0xFFFFFFFFu}) {
        const FileTime utc = UnixToFileTime(t);
        const FileTime local = UTCToLocalFileTime(utc, *rules);
        LocalToUTCFileTime(local, *rules);
        UTCToLocalUnix(t, *rules);
    }
    return 0;
}
