/*
 * Converts file bytes to UTF-16 lines and back. Reading picks the form by byte-order mark and
 * decodes UTF-8 leniently; SplitLines then cuts at any of the three line breaks. Writing always
 * uses the code page with CR LF, so a list read as UTF-8 or UTF-16 is written back in the code
 * page.
 */
#include "channels/text_lines.h"

#include <algorithm>

#include "base/utf.h"
#include "platform/code_page.h"

namespace vudodu::channels {
namespace {

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string text;
    text.reserve(bytes.size() / 2);
    // A trailing odd byte cannot form a unit and is dropped. In little-endian order the bytes 41
    // 00 give U+0041.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<std::uint8_t>(bytes[i]);
        const auto second = static_cast<std::uint8_t>(bytes[i + 1]);
        text.push_back(static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first));
    }
    return text;
}

}  // namespace

TextLines SplitLines(std::u16string_view text) {
    TextLines lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of(u"\r\n", start), text.size());
        lines.emplace_back(text.substr(start, end - start));
        if (end == text.size()) break;
        start = end + 1;
        // A CR directly followed by LF counts as one break. "a\n\nb" gives three lines with an
        // empty middle one, and an empty text gives none.
        if (text[end] == u'\r' && start < text.size() && text[start] == u'\n') ++start;
    }
    return lines;
}

std::u16string DecodeUtf8Leniently(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t start = pos;
        bool valid = false;
        const char32_t c = DecodeUtf8At(bytes, pos, &valid);
        if (valid) AppendUtf16(text, c);
        else text.push_back(platform::CodePageToUnicode(static_cast<std::uint8_t>(bytes[start])));
    }
    return text;
}

std::u16string DecodeTextFile(std::string_view bytes) {
    // Each mark is stripped before decoding.
    if (bytes.starts_with("\xEF\xBB\xBF")) return DecodeUtf8Leniently(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) return DecodeUtf16(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return DecodeUtf16(bytes.substr(2), true);
    return platform::DecodeCodePage(bytes);
}

std::string EncodeTextLines(const TextLines& lines) {
    std::string bytes;
    // Every line ends in CR LF, the last one included; an empty list gives an empty file.
    for (const std::u16string& line : lines) bytes += platform::EncodeCodePage(line) + "\r\n";
    return bytes;
}

}  // namespace vudodu::channels
