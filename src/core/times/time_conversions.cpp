/*
 * Converts among Unix seconds, FILETIME ticks, SystemTime records and date values, and decodes the
 * DVB time fields of broadcast tables by repacking them as table bytes for ByteReader. Date values
 * are built from the civil day counts of calendar.cpp shifted to 1899-12-30, and turning one back
 * keeps to years 1 to 9999.
 */
#include "times/time_conversions.h"

#include <cmath>

#include "base/bytes.h"

namespace vudodu::times {
namespace {

constexpr double kSecondsPerDay = 86'400.0;
constexpr std::int64_t kMillisecondsPerDay = 86'400'000;
// Days from 1899-12-30 to 1970-01-01.
constexpr std::int64_t kDateValueUnixDay = 25'569;
// The date values of 0001-01-01 and of the day after 9999-12-31.
constexpr double kFirstDateValue = -693'593.0;
constexpr double kEndDateValue = 2'958'466.0;

}  // namespace

// The fields as they stand in a table, read the way every table reads them.
UnixTime MJDTimeToUnix(std::uint16_t mjd, std::uint8_t bcdHours, std::uint8_t bcdMinutes, std::uint8_t bcdSeconds) {
    // The MJD goes high byte first, followed by the three BCD bytes, five bytes in all.
    const std::uint8_t field[] = {static_cast<std::uint8_t>(mjd >> 8), static_cast<std::uint8_t>(mjd), bcdHours,
                                  bcdMinutes, bcdSeconds};
    return ByteReader(field).MjdUtc();
}

std::uint32_t BCDDurationToSeconds(std::uint8_t bcdHours, std::uint8_t bcdMinutes, std::uint8_t bcdSeconds) {
    const std::uint8_t field[] = {bcdHours, bcdMinutes, bcdSeconds};
    return ByteReader(field).BcdSeconds();
}

DateValue UnixToDateValue(UnixTime time) {
    // Shifts the seconds to 1899-12-30 before dividing, e.g. Unix time 43,200 gives 25,569.5.
    return (static_cast<double>(time) + static_cast<double>(kDateValueUnixDay) * kSecondsPerDay) / kSecondsPerDay;
}

FileTime UnixToFileTime(UnixTime time) { return time * kTicksPerSecond + kUnixEpochFileTime; }

UnixTime FileTimeToUnix(FileTime time) {
    // Before 1970 the unsigned difference wraps and the cast makes it negative: 1.5 s before the
    // epoch gives -1 second after truncation, which becomes 0xFFFFFFFF as UnixTime.
    const std::int64_t ticks = static_cast<std::int64_t>(time - kUnixEpochFileTime);
    return static_cast<UnixTime>(static_cast<std::uint64_t>(ticks / static_cast<std::int64_t>(kTicksPerSecond)));
}

DateValue FileTimeToDateValue(FileTime time) {
    const auto st = FileTimeToSystemTime(time);
    return st ? SystemTimeToDateValue(*st) : 0.0;
}

DateValue SystemTimeToDateValue(const SystemTime& t) {
    const double day = static_cast<double>(DaysFromCivil(t.wYear, t.wMonth, t.wDay) + kDateValueUnixDay);
    const double fraction =
        (((t.wHour * 60.0 + t.wMinute) * 60.0 + t.wSecond) * 1000.0 + t.wMilliseconds) / kMillisecondsPerDay;
    // Before 1899-12-30 the fraction is subtracted, so it still runs forward into the day: day -2
    // at 18:00 gives -2.75.
    return day < 0 ? day - fraction : day + fraction;
}

std::optional<SystemTime> DateValueToSystemTime(DateValue value) {
    // Written as a negation so that NaN is refused; the lower bound is one day early because
    // values down to -693,593.999 truncate to the first day.
    if (!(value > kFirstDateValue - 1.0 && value < kEndDateValue)) return std::nullopt;
    std::int64_t day = static_cast<std::int64_t>(std::trunc(value));
    std::int64_t ms = std::llround(std::fabs(value - static_cast<double>(day)) * kMillisecondsPerDay);
    if (ms >= kMillisecondsPerDay) {  // rounded up into the next day
        ms -= kMillisecondsPerDay;
        ++day;
    }
    // Rounding can push the last day into the one after, e.g. 2,958,465.9999999999 rounds to a
    // full day and is refused here.
    if (day < kFirstDateValue || day >= kEndDateValue) return std::nullopt;
    const CivilDate date = CivilFromDays(day - kDateValueUnixDay);
    SystemTime st;
    st.wYear = static_cast<std::uint16_t>(date.Year);
    st.wMonth = static_cast<std::uint16_t>(date.Month);
    st.wDay = static_cast<std::uint16_t>(date.Day);
    st.wDayOfWeek = static_cast<std::uint16_t>(DayOfWeek(date.Year, date.Month, date.Day));
    st.wHour = static_cast<std::int16_t>(ms / 3'600'000);
    st.wMinute = static_cast<std::uint16_t>(ms / 60'000 % 60);
    st.wSecond = static_cast<std::uint16_t>(ms / 1000 % 60);
    st.wMilliseconds = static_cast<std::uint16_t>(ms % 1000);
    return st;
}

}  // namespace vudodu::times
