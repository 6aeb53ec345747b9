#pragma once
// Conversions between the time forms of broadcast tables, receiver headers,
// the file system and the user interface.
//
// Unix time is the working form of every broadcast and header time: 32-bit
// unsigned seconds since 1970-01-01 00:00; whether a value is UTC or local is
// up to the caller. A date value counts days since 1899-12-30 00:00 with the
// time of day as its fraction (Unix time 0 is 25569.0); before that day the
// whole days count down while the fraction still counts forward into the day
// (-1.25 is 1899-12-29 06:00).

#include <cstdint>

#include "base/bytes.h"
#include "times/calendar.h"

namespace vudodu::times {

using UnixTime = std::uint32_t;
using DateValue = double;

// Seconds between 1601-01-01 and 1970-01-01, and the same in FILETIME ticks.
inline constexpr std::uint64_t kUnixEpochSeconds = 11'644'473'600;
inline constexpr FileTime kUnixEpochFileTime = kUnixEpochSeconds * kTicksPerSecond;
using vudodu::kUnixEpochMjd;

// A DVB UTC time (EN 300 468 Annex C): Modified Julian Date and BCD clock.
// Each BCD byte counts as high nibble * 10 + low nibble, nibbles unchecked
// (0x1A counts 20); the sum wraps modulo 2^32 like the field it fills.
UnixTime MJDTimeToUnix(std::uint16_t mjd, std::uint8_t bcdHours, std::uint8_t bcdMinutes, std::uint8_t bcdSeconds);
// A DVB duration of three BCD bytes, read the same way.
std::uint32_t BCDDurationToSeconds(std::uint8_t bcdHours, std::uint8_t bcdMinutes, std::uint8_t bcdSeconds);

DateValue UnixToDateValue(UnixTime time);
FileTime UnixToFileTime(UnixTime time);
// Whole seconds since 1970, truncated toward zero; the low 32 bits of them.
UnixTime FileTimeToUnix(FileTime time);
// 0.0 for a FILETIME without a calendar date (2^63 ticks and above).
DateValue FileTimeToDateValue(FileTime time);

// The date value of a calendar date and clock time, and back (to the
// millisecond). DateValueToSystemTime gives nothing outside years 1-9999.
DateValue SystemTimeToDateValue(const SystemTime& time);
std::optional<SystemTime> DateValueToSystemTime(DateValue value);

}  // namespace vudodu::times
