#include "platform/text_case.h"

#include <unicode/uchar.h>

#include "base/utf.h"

namespace vudodu::platform {

char32_t FoldCase(char32_t c) {
    return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
}

std::u16string LowerCase(std::u16string_view text) {
    std::u16string lower;
    lower.reserve(text.size());
    for (const char32_t c : Utf16ToUtf32(text)) AppendUtf16(lower, static_cast<char32_t>(u_tolower(static_cast<UChar32>(c))));
    return lower;
}

}  // namespace vudodu::platform
