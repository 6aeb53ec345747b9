#pragma once
// Text files of channel lists as lines of UTF-16 text.
//
// Service databases are UTF-8. Text lists are in the system's 8-bit code page
// unless they begin with a byte-order mark. Bytes that are not valid UTF-8
// where UTF-8 is expected become the code page's character of that byte, so
// that no byte of a damaged name is lost.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vudodu::channels {

using TextLines = std::vector<std::u16string>;

// Lines end at LF, CR LF or CR; a line break at the very end opens no further line.
TextLines SplitLines(std::u16string_view text);

std::u16string DecodeUtf8Leniently(std::string_view bytes);
// UTF-8, UTF-16 LE or UTF-16 BE after their byte-order mark, else the code page.
std::u16string DecodeTextFile(std::string_view bytes);

// Each line in the code page, followed by CR LF.
std::string EncodeTextLines(const TextLines& lines);

inline std::string_view AsChars(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace vudodu::channels
