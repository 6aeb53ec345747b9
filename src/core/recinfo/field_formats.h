#pragma once
// The fixed display forms of header values: hexadecimal reserved values with
// a "$" prefix, frequencies and symbol rates with their units, durations and
// date-times. Header times are shown as they are stored, without time-zone
// conversion; those that come from a header area carry " ±X", because the
// receivers do not say in which zone they wrote them.

#include <cstdint>
#include <span>
#include <string>

#include "times/calendar.h"
#include "times/time_texts.h"

namespace vudodu::recinfo {

// "$" and `digits` upper-case hexadecimal digits: HexText(0x3010, 4) is "$3010".
std::u16string HexText(std::uint32_t value, int digits);
// "$" and every byte as two hexadecimal digits followed by a blank: "$00 1F ".
std::u16string ReservedBytesText(std::span<const std::uint8_t> bytes);
// The reserved bits of the file flags: byte 0 masked with 0xF0 and byte 1
// masked with 0x1F, as "$F0 1F".
std::u16string FileFlagsReservedText(std::uint8_t byte0, std::uint8_t byte1);

// Unsigned decimal: identifiers, PIDs, counts, positions.
std::u16string DecimalText(std::uint64_t value);

std::u16string MegahertzText(std::uint32_t value);   // "11494 MHz"
std::u16string KilohertzText(std::uint32_t value);   // "450000 kHz"
std::u16string SymbolRateText(std::uint32_t value);  // "22000 kS/s"

// Seconds as h:mm:ss, hours not wrapped at a day.
std::u16string DurationText(std::uint32_t seconds);

// Seconds since 1970 in the user's short date and long time format.
std::u16string TimeFieldText(std::uint32_t seconds, const DateTimeFormat& format);
// The same for a time taken from a header area, followed by " ±X".
std::u16string HeaderTimeFieldText(std::uint32_t seconds, const DateTimeFormat& format);
// An expiry time: "–" when there is none (0), else as a header time.
std::u16string ExpiryTimeFieldText(std::uint32_t seconds, const DateTimeFormat& format);
// A file date (a FILETIME as it is stored, UTC) without suffix; empty when
// the FILETIME has no calendar date.
std::u16string FileTimeFieldText(times::FileTime time, const DateTimeFormat& format);

}  // namespace vudodu::recinfo
