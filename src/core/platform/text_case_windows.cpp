// Windows realisation of case folding: the system's case mapping
// (LCMapStringEx) with the rules of no particular language.
#include <windows.h>

#include "base/utf.h"
#include "platform/text_case.h"

namespace vudodu::platform {
namespace {

std::u16string MapCase(std::u16string_view text, DWORD flags) {
    if (text.empty()) return {};
    const auto* source = reinterpret_cast<const wchar_t*>(text.data());
    const int size = static_cast<int>(text.size());
    const int length = ::LCMapStringEx(LOCALE_NAME_INVARIANT, flags, source, size, nullptr, 0, nullptr, nullptr, 0);
    if (length <= 0) return std::u16string(text);
    std::u16string mapped(static_cast<std::size_t>(length), u'\0');
    ::LCMapStringEx(LOCALE_NAME_INVARIANT, flags, source, size, reinterpret_cast<wchar_t*>(mapped.data()), length,
                    nullptr, nullptr, 0);
    return mapped;
}

// Upper case first, then lower case: the two forms of a letter meet in one
// (final sigma and sigma, long s and s, the Kelvin sign and k).
std::u16string Fold(std::u16string_view text) {
    return MapCase(MapCase(text, LCMAP_UPPERCASE), LCMAP_LOWERCASE);
}

char32_t SingleCodePoint(const std::u16string& text, char32_t otherwise) {
    const std::u32string points = Utf16ToUtf32(text);
    return points.size() == 1 ? points.front() : otherwise;
}

}  // namespace

char32_t FoldCase(char32_t c) {
    std::u16string text;
    AppendUtf16(text, c);
    return SingleCodePoint(Fold(text), c);
}

std::u16string LowerCase(std::u16string_view text) {
    std::u16string lower;
    lower.reserve(text.size());
    for (const char32_t c : Utf16ToUtf32(text)) {
        std::u16string one;
        AppendUtf16(one, c);
        AppendUtf16(lower, SingleCodePoint(MapCase(one, LCMAP_LOWERCASE), c));
    }
    return lower;
}

std::u16string ComposedText(std::u16string_view text) {
    if (text.empty()) return {};
    const auto* source = reinterpret_cast<const wchar_t*>(text.data());
    const int size = static_cast<int>(text.size());
    // The first call estimates; a second with the room asked for may still
    // need more, and says so.
    int room = ::NormalizeString(NormalizationC, source, size, nullptr, 0);
    for (int attempt = 0; attempt < 3 && room > 0; ++attempt) {
        std::u16string composed(static_cast<std::size_t>(room), u'\0');
        auto* target = reinterpret_cast<wchar_t*>(composed.data());
        const int length = ::NormalizeString(NormalizationC, source, size, target, room);
        if (length > 0) {
            composed.resize(static_cast<std::size_t>(length));
            return composed;
        }
        if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
        room = -length;
    }
    return std::u16string(text);
}

}  // namespace vudodu::platform
