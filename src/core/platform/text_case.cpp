/*
 * Maps case and composes text with ICU: each code point is folded or lowered on its own, and
 * composition uses ICU's NFC normalizer.
 */
#include "platform/text_case.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>

#include "base/utf.h"

namespace vudodu::platform {

char32_t FoldCase(char32_t c) {
    return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
}

std::u16string LowerCase(std::u16string_view text) {
    std::u16string lower;
    lower.reserve(text.size());
    // u_tolower maps one code point to one, so a character without a simple lower case stays as it
    // is.
    for (const char32_t c : Utf16ToUtf32(text)) AppendUtf16(lower, static_cast<char32_t>(u_tolower(static_cast<UChar32>(c))));
    return lower;
}

std::u16string ComposedText(std::u16string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
    if (U_FAILURE(status) || text.empty()) return std::u16string(text);
    const auto* source = reinterpret_cast<const UChar*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    // Composition never makes a text longer.
    std::u16string composed(text.size(), u'\0');
    const std::int32_t size =
        unorm2_normalize(nfc, source, length, reinterpret_cast<UChar*>(composed.data()), length, &status);
    // On any failure, a buffer that is too small included, the input comes back unchanged.
    if (U_FAILURE(status)) return std::u16string(text);
    composed.resize(static_cast<std::size_t>(size));
    return composed;
}

}  // namespace vudodu::platform
