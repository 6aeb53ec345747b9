// Windows realisation of the 8-bit code page: the system's conversions of
// code page 1252.
#include <algorithm>
#include <climits>

#include "base/utf.h"
#include "platform/code_page.h"
#include "platform/windows_text.h"

namespace vudodu::platform {
namespace {

constexpr UINT kCodePage = 1252;

}  // namespace

std::u16string DecodeCodePage(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > INT_MAX) return {};
    const int size = static_cast<int>(bytes.size());
    std::wstring text(bytes.size(), L'\0');
    const int length = ::MultiByteToWideChar(kCodePage, 0, bytes.data(), size, text.data(), size);
    return std::u16string(reinterpret_cast<const char16_t*>(text.data()), static_cast<std::size_t>(std::max(length, 0)));
}

char16_t CodePageToUnicode(std::uint8_t byte) {
    const char one = static_cast<char>(byte);
    const std::u16string text = DecodeCodePage(std::string_view(&one, 1));
    return text.size() == 1 ? text.front() : char16_t{byte};
}

// A character beyond the 16-bit range becomes one "?" before the conversion,
// so that every code point the code page lacks gives one "?"; no best-fit
// look-alikes ("A" for "Ā") are put in.
std::string EncodeCodePage(std::u16string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    for (const char32_t c : Utf16ToUtf32(text)) wide.push_back(c > 0xFFFF ? L'?' : static_cast<wchar_t>(c));
    if (wide.empty() || wide.size() > INT_MAX) return {};
    const int size = static_cast<int>(wide.size());
    std::string bytes(wide.size(), '\0');
    const int length =
        ::WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), size, bytes.data(), size, "?", nullptr);
    bytes.resize(static_cast<std::size_t>(std::max(length, 0)));
    return bytes;
}

}  // namespace vudodu::platform
