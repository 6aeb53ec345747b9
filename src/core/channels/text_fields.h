#pragma once
// Fields of the text files of channel lists: a line is cut into fields at a
// delimiter, and numbers are read with range checks. A number that does not
// fit raises a ConversionError carrying the message the user sees.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vudodu::channels {

class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::u16string text);
    const std::u16string& Text() const { return text_; }

private:
    std::u16string text_;
};

// "'text' ist kein gültiger Integerwert"
[[noreturn]] void ThrowInvalidInteger(std::u16string_view text);

// The field of line that starts at position (0-based): the characters up to
// the next delimiter or the end of the line, without leading and trailing
// characters up to U+0020. position moves past the delimiter, or to the end
// of the line when there is none.
std::u16string NextField(std::u16string_view line, std::size_t& position, char16_t delimiter);

// Decimal text: leading blanks skipped, an empty text is 0, one "+" allowed,
// "$", "x", "X", "0x" or "0X" switch to hexadecimal. The value must fit the
// width; anything else is a ConversionError.
std::uint32_t StrToUInt32(std::u16string_view text);
std::uint16_t StrToUInt16(std::u16string_view text);
std::uint8_t StrToUInt8(std::u16string_view text);

// Signed decimal text (blanks, "+" or "-", or the same hexadecimal prefixes,
// whose value is taken as 32-bit two's complement).
std::int32_t StrToInt32(std::u16string_view text);
std::int32_t StrToInt32Def(std::u16string_view text, std::int32_t fallback);

// Hexadecimal digits only, either case, no prefix; an empty text is 0.
std::uint64_t HexToUInt64(std::u16string_view text);
std::uint32_t HexToUInt32(std::u16string_view text);
std::uint16_t HexToUInt16(std::u16string_view text);
std::uint8_t HexToUInt8(std::u16string_view text);

}  // namespace vudodu::channels
