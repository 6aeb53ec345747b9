/*
 * Cuts delimited fields out of a line and reads integers from them with range checks. The number
 * readers share private steps: skipping blanks and a sign, an optional hexadecimal prefix, then a
 * digit run read into 64 bits with an overflow check. Each width then compares the value against
 * its own limit. A value that does not fit, or text that is no number, throws a ConversionError
 * quoting the whole original text. StrToInt32Def is the only number reader that never throws; it
 * returns its fallback instead.
 */
#include "channels/text_fields.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "base/utf.h"

namespace vudodu::channels {
namespace {

std::optional<unsigned> DigitValue(char16_t c, unsigned base) {
    // 16 marks a character that is no digit at all, so the single comparison with base rejects it.
    // The same comparison rejects "a" (value 10) in base 10.
    unsigned value = 16;
    if (c >= u'0' && c <= u'9') value = c - u'0';
    else if (c >= u'a' && c <= u'f') value = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F') value = c - u'A' + 10;
    if (value >= base) return std::nullopt;
    return value;
}

// A non-empty run of digits of the base, read exactly up to 2^64 - 1.
std::optional<std::uint64_t> ReadDigits(std::u16string_view digits, unsigned base) {
    if (digits.empty()) return std::nullopt;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t value = 0;
    for (const char16_t c : digits) {
        const std::optional<unsigned> digit = DigitValue(c, base);
        // Rejects exactly when value * base + digit would exceed 2^64 - 1. The test comes before
        // the multiplication, so nothing wraps.
        if (!digit || value > (kMax - *digit) / base) return std::nullopt;
        value = value * base + *digit;
    }
    return value;
}

std::u16string_view SkipLeadingBlanks(std::u16string_view text) {
    while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
    return text;
}

struct Magnitude {
    std::uint64_t Value = 0;
    bool Hexadecimal = false;
};

// The digits after an optional hexadecimal prefix, read in their base.
std::optional<Magnitude> ReadMagnitude(std::u16string_view text) {
    // A prefix with no digits behind it, such as "$" alone, is invalid rather than read as
    // decimal. Trailing blanks are invalid too, since every remaining character must be a digit.
    for (const std::u16string_view prefix : {u"0x", u"0X", u"$", u"x", u"X"}) {
        if (!text.starts_with(prefix)) continue;
        const std::optional<std::uint64_t> value = ReadDigits(text.substr(prefix.size()), 16);
        if (!value) return std::nullopt;
        return Magnitude{*value, true};
    }
    const std::optional<std::uint64_t> value = ReadDigits(text, 10);
    if (!value) return std::nullopt;
    return Magnitude{*value, false};
}

std::uint64_t ReadUnsignedDecimal(std::u16string_view text, std::uint64_t limit) {
    std::u16string_view rest = SkipLeadingBlanks(text);
    // Blank-only text counts as empty and reads as 0. No "-" is accepted, so "-1" throws.
    if (rest.empty()) return 0;
    if (rest.front() == u'+') rest.remove_prefix(1);
    const std::optional<Magnitude> magnitude = ReadMagnitude(rest);
    // The error quotes the text as given, blanks included.
    if (!magnitude || magnitude->Value > limit) ThrowInvalidInteger(text);
    return magnitude->Value;
}

std::optional<std::int32_t> ReadSigned(std::u16string_view text) {
    std::u16string_view rest = SkipLeadingBlanks(text);
    // Unlike the unsigned readers, empty or blank text is no number here. StrToInt32 throws on it
    // and StrToInt32Def returns its fallback.
    const bool negative = rest.starts_with(u'-');
    if (negative || rest.starts_with(u'+')) rest.remove_prefix(1);
    const std::optional<Magnitude> magnitude = ReadMagnitude(rest);
    if (!magnitude) return std::nullopt;
    // Hexadecimal text may use all 32 bits: $FFFFFFFF is -1.
    const std::uint64_t limit = magnitude->Hexadecimal ? 0xFFFFFFFFu : negative ? 0x80000000u : 0x7FFFFFFFu;
    if (magnitude->Value > limit) return std::nullopt;
    const auto bits = static_cast<std::uint32_t>(magnitude->Value);
    // 0u - bits wraps modulo 2^32 and the conversion to int32 keeps the bits. So 2147483648
    // negated gives -2147483648, and "-$1" gives -1.
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

std::uint64_t ReadHex(std::u16string_view text, std::uint64_t limit) {
    // No blank skipping and no prefix: "0x10" throws because "x" is no hex digit.
    if (text.empty()) return 0;
    const std::optional<std::uint64_t> value = ReadDigits(text, 16);
    if (!value || *value > limit) ThrowInvalidInteger(text);
    return *value;
}

}  // namespace

// what() carries the UTF-8 form of the message and Text() the UTF-16 original.
ConversionError::ConversionError(std::u16string text) : std::runtime_error(Utf16ToUtf8(text)), text_(std::move(text)) {}

void ThrowInvalidInteger(std::u16string_view text) {
    throw ConversionError(u"'" + std::u16string(text) + u"' ist kein g\u00FCltiger Integerwert");
}

std::u16string NextField(std::u16string_view line, std::size_t& position, char16_t delimiter) {
    // At or past the end, the field is empty and position is clamped to the size. Calls after the
    // last field therefore keep returning empty fields.
    if (position >= line.size()) {
        position = line.size();
        return {};
    }
    // With ":" on "a: b:c", successive calls give "a" (position 2), "b" (5) and "c" (6, the size).
    // A line ending in the delimiter yields nothing more, just as if it ended there.
    const std::size_t end = std::min(line.find(delimiter, position), line.size());
    std::u16string_view field = line.substr(position, end - position);
    position = std::min(end + 1, line.size());
    while (!field.empty() && field.front() <= u' ') field.remove_prefix(1);
    while (!field.empty() && field.back() <= u' ') field.remove_suffix(1);
    return std::u16string(field);
}

std::uint32_t StrToUInt32(std::u16string_view text) {
    // The cast narrows a value already checked against the width's maximum, so it never truncates.
    return static_cast<std::uint32_t>(ReadUnsignedDecimal(text, std::numeric_limits<std::uint32_t>::max()));
}
std::uint16_t StrToUInt16(std::u16string_view text) {
    return static_cast<std::uint16_t>(ReadUnsignedDecimal(text, std::numeric_limits<std::uint16_t>::max()));
}
std::uint8_t StrToUInt8(std::u16string_view text) {
    return static_cast<std::uint8_t>(ReadUnsignedDecimal(text, std::numeric_limits<std::uint8_t>::max()));
}

std::int32_t StrToInt32(std::u16string_view text) {
    const std::optional<std::int32_t> value = ReadSigned(text);
    if (!value) ThrowInvalidInteger(text);
    return *value;
}

std::int32_t StrToInt32Def(std::u16string_view text, std::int32_t fallback) {
    // Malformed and out-of-range text both give fallback.
    return ReadSigned(text).value_or(fallback);
}

std::uint64_t HexToUInt64(std::u16string_view text) {
    // With the full 64-bit limit, only a digit run that overflows 64 bits is rejected.
    return ReadHex(text, std::numeric_limits<std::uint64_t>::max());
}
std::uint32_t HexToUInt32(std::u16string_view text) {
    return static_cast<std::uint32_t>(ReadHex(text, std::numeric_limits<std::uint32_t>::max()));
}
std::uint16_t HexToUInt16(std::u16string_view text) {
    return static_cast<std::uint16_t>(ReadHex(text, std::numeric_limits<std::uint16_t>::max()));
}
std::uint8_t HexToUInt8(std::u16string_view text) {
    return static_cast<std::uint8_t>(ReadHex(text, std::numeric_limits<std::uint8_t>::max()));
}

}  // namespace vudodu::channels
