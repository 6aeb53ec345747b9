#pragma once
// The system's 8-bit code page, in which bouquets, channel lists and reports
// are read and written. It is Windows-1252 on every platform, the code page of
// the receivers' and list tools' home platform, so that files stay
// interchangeable with it.
//
// The five bytes that Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) decode to the C1 controls of the same value and encode back to their
// byte, so that every byte string survives a decode and encode unchanged.

#include <cstdint>
#include <string>
#include <string_view>

namespace vudodu::platform {

char16_t CodePageToUnicode(std::uint8_t byte);
std::u16string DecodeCodePage(std::string_view bytes);

// Characters the code page cannot hold become "?", one per code point.
std::string EncodeCodePage(std::u16string_view text);

}  // namespace vudodu::platform
