/*
 * Builds the fixed display texts of header values: "$"-prefixed hexadecimal, decimal numbers with
 * units, durations and date-times. The hexadecimal forms share HexDigits, and the unit forms share
 * WithUnit. The date texts hand formatting to the times library and differ only in what surrounds
 * it: HeaderTimeFieldText appends " ±X" to TimeFieldText, and ExpiryTimeFieldText puts a dash in
 * place of zero. Every result is returned as UTF-16.
 */
#include "recinfo/field_formats.h"

#include <cstdio>

#include "base/utf.h"
#include "times/time_conversions.h"

namespace vudodu::recinfo {
namespace {

std::u16string WithUnit(std::uint32_t value, std::u16string_view unit) {
    return Utf8ToUtf16(std::to_string(value)) + std::u16string(unit);
}

std::string HexDigits(std::uint32_t value, int digits) {
    char text[16];
    // "%0*X" pads with zeros to `digits` places, so HexDigits(0x1F, 2) is "1F" and HexDigits(5, 4)
    // is "0005"; a longer value keeps all its digits.
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

}  // namespace

// Appended rather than prefixed: "$" + a temporary string makes gcc 12 warn
// about an overlapping copy that cannot happen (-Wrestrict).
std::u16string HexText(std::uint32_t value, int digits) {
    std::string text = "$";
    text += HexDigits(value, digits);
    return Utf8ToUtf16(text);
}

std::u16string ReservedBytesText(std::span<const std::uint8_t> bytes) {
    std::string text = "$";
    // Each byte is followed by a blank, so the text ends in one; an empty span gives just "$".
    for (const std::uint8_t byte : bytes) text += HexDigits(byte, 2) + " ";
    return Utf8ToUtf16(text);
}

std::u16string FileFlagsReservedText(std::uint8_t byte0, std::uint8_t byte1) {
    std::string text = "$";
    // Only the reserved bits survive the masks: byte0 0xA3 and byte1 0xFF give "$A0 1F".
    text += HexDigits(byte0 & 0xF0u, 2);
    text += ' ';
    text += HexDigits(byte1 & 0x1Fu, 2);
    return Utf8ToUtf16(text);
}

std::u16string DecimalText(std::uint64_t value) {
    const std::string digits = std::to_string(value);
    // Decimal digits are ASCII, so widening each char gives the same UTF-16 code unit without a
    // UTF-8 conversion.
    return std::u16string(digits.begin(), digits.end());
}

std::u16string MegahertzText(std::uint32_t value) { return WithUnit(value, u" MHz"); }
std::u16string KilohertzText(std::uint32_t value) { return WithUnit(value, u" kHz"); }
std::u16string SymbolRateText(std::uint32_t value) { return WithUnit(value, u" kS/s"); }

std::u16string DurationText(std::uint32_t seconds) { return Utf8ToUtf16(times::FormatDuration(seconds)); }

std::u16string TimeFieldText(std::uint32_t seconds, const DateTimeFormat& format) {
    return Utf8ToUtf16(times::DateTimeText(times::UnixToDateValue(seconds), format));
}

std::u16string HeaderTimeFieldText(std::uint32_t seconds, const DateTimeFormat& format) {
    return TimeFieldText(seconds, format) + u" ±X";
}

std::u16string ExpiryTimeFieldText(std::uint32_t seconds, const DateTimeFormat& format) {
    // Zero stands for no expiry and is never formatted as a date.
    if (seconds == 0) return u"–";
    return HeaderTimeFieldText(seconds, format);
}

std::u16string FileTimeFieldText(times::FileTime time, const DateTimeFormat& format) {
    // A FILETIME that has no calendar date yields an empty text rather than a formatted value.
    if (!times::FileTimeToSystemTime(time)) return {};
    return Utf8ToUtf16(times::DateTimeText(times::FileTimeToDateValue(time), format));
}

}  // namespace vudodu::recinfo
