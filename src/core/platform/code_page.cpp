#include "platform/code_page.h"

#include <algorithm>
#include <array>

#include "base/utf.h"

namespace vudodu::platform {
namespace {

// 0x80-0x9F of Windows-1252; the rest of the code page is ISO/IEC 8859-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

constexpr char kUnmappable = '?';

char EncodeCharacter(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    const auto found = std::find(kHighControls.begin(), kHighControls.end(), c);
    if (found == kHighControls.end()) return kUnmappable;
    return static_cast<char>(0x80 + (found - kHighControls.begin()));
}

}  // namespace

char16_t CodePageToUnicode(std::uint8_t byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char16_t{byte};
}

std::u16string DecodeCodePage(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) text.push_back(CodePageToUnicode(static_cast<std::uint8_t>(byte)));
    return text;
}

std::string EncodeCodePage(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const char32_t c : Utf16ToUtf32(text)) bytes.push_back(EncodeCharacter(c));
    return bytes;
}

}  // namespace vudodu::platform
