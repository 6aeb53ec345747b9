#include "platform/text_case.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "base/utf.h"

namespace vudodu::platform {

char32_t FoldCase(char32_t c) {
    return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
}

std::u32string FoldCase(std::u32string_view text) {
    std::u32string folded(text);
    for (char32_t& c : folded) c = FoldCase(c);
    return folded;
}

std::u16string LowerCase(std::u16string_view text) {
    std::u16string lower;
    lower.reserve(text.size());
    for (const char32_t c : Utf16ToUtf32(text)) AppendUtf16(lower, static_cast<char32_t>(u_tolower(static_cast<UChar32>(c))));
    return lower;
}

int CompareIgnoringCase(std::string_view a, std::string_view b) {
    const std::u32string fa = FoldCase(Utf8ToUtf32(a));
    const std::u32string fb = FoldCase(Utf8ToUtf32(b));
    return fa.compare(fb);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) { return CompareIgnoringCase(a, b) == 0; }

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return FoldCase(Utf16ToUtf32(a)) == FoldCase(Utf16ToUtf32(b));
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    const std::u32string ft = FoldCase(Utf8ToUtf32(text));
    const std::u32string fp = FoldCase(Utf8ToUtf32(prefix));
    return ft.size() >= fp.size() && std::equal(fp.begin(), fp.end(), ft.begin());
}

}  // namespace vudodu::platform
