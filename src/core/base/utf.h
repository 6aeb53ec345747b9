#pragma once
// Conversions between the UTF forms. Broadcast text lives as UTF-16
// (std::u16string); names of files and everything printed are UTF-8.
// Malformed input never throws: an invalid UTF-8 sequence or a lone surrogate
// becomes U+FFFD.

#include <string>
#include <string_view>

namespace vudodu {

constexpr char32_t kReplacementCharacter = U'\uFFFD';

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
std::u32string Utf8ToUtf32(std::string_view text);
std::string Utf32ToUtf8(std::u32string_view text);
std::u32string Utf16ToUtf32(std::u16string_view text);
std::u16string Utf32ToUtf16(std::u32string_view text);

// Appends one code point in the given form (invalid code points as U+FFFD).
void AppendUtf8(std::string& out, char32_t codePoint);
void AppendUtf16(std::u16string& out, char32_t codePoint);

// Decodes the UTF-8 sequence at text[pos]; advances pos by the bytes used
// (at least one). Returns U+FFFD for a malformed sequence and sets *valid to
// false when valid is given.
char32_t DecodeUtf8At(std::string_view text, std::size_t& pos, bool* valid = nullptr);

}  // namespace vudodu
