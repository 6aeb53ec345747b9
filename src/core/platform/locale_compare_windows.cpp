// Windows realisation of the locale comparison: CompareStringEx by the
// rules of the user's locale, ignoring case and width.
#include <windows.h>

#include <algorithm>
#include <climits>

#include "platform/locale_compare.h"

namespace vudodu::platform {
namespace {

int Length(std::u16string_view text) { return static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX)); }

}  // namespace

int LocaleCompareIgnoringCase(std::u16string_view a, std::u16string_view b) {
    const int result = ::CompareStringEx(LOCALE_NAME_USER_DEFAULT, NORM_IGNORECASE | NORM_IGNOREWIDTH,
                                         reinterpret_cast<const wchar_t*>(a.data()), Length(a),
                                         reinterpret_cast<const wchar_t*>(b.data()), Length(b), nullptr, nullptr, 0);
    if (result == 0) return a.compare(b);  // the system refused: compare the code units
    return result - CSTR_EQUAL;
}

bool LocaleEqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return LocaleCompareIgnoringCase(a, b) == 0;
}

}  // namespace vudodu::platform
