#pragma once
// The name of a new sheet of the session workbook: the volume label alone for
// the first sheet, for every later one the label and " (n)" with n the number
// of sheets after the addition ("Aufnahmen (3)"). A workbook takes only names
// of at most 31 characters, without any of []:*?/\, not beginning or ending
// with an apostrophe and unique ignoring case: such characters become "_", a
// long label is shortened before its number, a blank label is "Aufnahmen",
// and a name already taken gets the next free number.

#include <span>
#include <string>
#include <string_view>

namespace vudodu::exporting {

inline constexpr std::size_t kMaxSheetNameLength = 31;
inline constexpr std::u16string_view kBlankLabelSheetName = u"Aufnahmen";

std::u16string SheetNameFor(std::u16string_view volumeLabel, std::span<const std::u16string> existingNames);

}  // namespace vudodu::exporting
