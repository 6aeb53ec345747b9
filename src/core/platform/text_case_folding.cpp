// The comparisons over the folded code points, the same on every platform;
// the folding of one character is the system's.
#include <algorithm>

#include "base/utf.h"
#include "platform/text_case.h"

namespace vudodu::platform {

std::u32string FoldCase(std::u32string_view text) {
    std::u32string folded(text);
    for (char32_t& c : folded) c = FoldCase(c);
    return folded;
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
