#pragma once
// Case-insensitive comparison of names by Unicode simple case folding, the
// way the receivers' home platform compares file names.

#include <string>
#include <string_view>

namespace vudodu::platform {

char32_t FoldCase(char32_t c);
std::u32string FoldCase(std::u32string_view text);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);        // UTF-8
bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b);  // UTF-16
// <0, 0, >0 like strcmp, over the folded code points.
int CompareIgnoringCase(std::string_view a, std::string_view b);
// The simple lower-case mapping of every character (the length stays).
std::u16string LowerCase(std::u16string_view text);
// The canonical composition (Unicode NFC): a letter followed by combining
// marks becomes the precomposed character where there is one, so that text
// typed with "è" and text built from "e" and U+0300 compare equal.
std::u16string ComposedText(std::u16string_view text);
// Whether text begins with prefix, ignoring case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

}  // namespace vudodu::platform
