#pragma once
// Comparison of texts by the rules of the user's locale, ignoring case: the
// way the receivers' home platform compares names that people typed. Accents
// count ("Tele" and "Télé" differ); case, and other differences of the same
// weight (full-width forms, "ß" against "ss"), do not.
//
// The locale is the one the environment names; a C or POSIX locale, which
// says nothing about language, uses the language-neutral rules.

#include <string_view>

namespace vudodu::platform {

// <0, 0, >0 like strcmp.
int LocaleCompareIgnoringCase(std::u16string_view a, std::u16string_view b);
bool LocaleEqualsIgnoringCase(std::u16string_view a, std::u16string_view b);

}  // namespace vudodu::platform
