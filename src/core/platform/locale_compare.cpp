#include "platform/locale_compare.h"

#include <unicode/ucol.h>
#include <unicode/uloc.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "base/utf.h"
#include "platform/text_case.h"

namespace vudodu::platform {
namespace {

struct CollatorCloser {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};
using CollatorPtr = std::unique_ptr<UCollator, CollatorCloser>;

// ICU names the C and POSIX locales "en_US_POSIX", whose rules order capitals
// and small letters apart; those locales fall back to the neutral rules.
std::string CollationLocale() {
    const std::string name = uloc_getDefault();
    return name.starts_with("en_US_POSIX") ? std::string() : name;
}

// Secondary strength: base letters and accents count, case does not.
CollatorPtr OpenCollator() {
    UErrorCode status = U_ZERO_ERROR;
    CollatorPtr collator(ucol_open(CollationLocale().c_str(), &status));
    if (U_FAILURE(status)) return nullptr;
    ucol_setStrength(collator.get(), UCOL_SECONDARY);
    return collator;
}

const UCollator* Collator() {
    static const CollatorPtr collator = OpenCollator();
    return collator.get();
}

int Length(std::u16string_view text) { return static_cast<int>(std::min<std::size_t>(text.size(), INT32_MAX)); }

}  // namespace

int LocaleCompareIgnoringCase(std::u16string_view a, std::u16string_view b) {
    const UCollator* collator = Collator();
    if (!collator) return FoldCase(Utf16ToUtf32(a)).compare(FoldCase(Utf16ToUtf32(b)));
    return ucol_strcoll(collator, a.data(), Length(a), b.data(), Length(b));
}

bool LocaleEqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return LocaleCompareIgnoringCase(a, b) == 0;
}

}  // namespace vudodu::platform
