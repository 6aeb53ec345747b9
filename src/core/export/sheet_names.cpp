/*
 * Derives the name of a new workbook sheet from a volume label. A blank label (spaces and tabs
 * only) becomes the fixed name; otherwise forbidden and control characters, and apostrophes at
 * either end, become '_'. The first sheet gets the label alone, cut to 31 units, and later sheets
 * get " (n)". The number keeps rising until no existing name equals the candidate when case is
 * ignored.
 */
#include "export/sheet_names.h"

#include <algorithm>

#include "platform/text_case.h"

namespace vudodu::exporting {
namespace {

constexpr std::u16string_view kForbidden = u"[]:*?/\\";

bool IsBlank(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c == u' ' || c == u'\t'; });
}

std::u16string ValidCharacters(std::u16string_view label) {
    std::u16string name(label);
    for (char16_t& c : name)
        if (kForbidden.find(c) != std::u16string_view::npos || c < u' ') c = u'_';
    if (!name.empty() && name.front() == u'\'') name.front() = u'_';
    if (!name.empty() && name.back() == u'\'') name.back() = u'_';
    return name;
}

// Shortened to room code units, never inside a surrogate pair.
std::u16string Shortened(std::u16string name, std::size_t room) {
    if (name.size() <= room) return name;
    // When the cut would end on a lead surrogate, one more unit goes, so the pair is dropped
    // whole. The cut can expose an apostrophe at the new end, which is replaced again.
    if (room > 0 && name[room - 1] >= 0xD800 && name[room - 1] <= 0xDBFF) --room;
    name.resize(room);
    if (!name.empty() && name.back() == u'\'') name.back() = u'_';
    return name;
}

std::u16string Numbered(const std::u16string& base, std::size_t number) {
    std::u16string suffix = u" (";
    for (const char c : std::to_string(number)) suffix += static_cast<char16_t>(c);
    suffix += u')';
    // The label's room is 31 minus the suffix, e.g. " (12)" takes 5 units and leaves 26.
    std::u16string name = Shortened(base, kMaxSheetNameLength - suffix.size());
    while (name.ends_with(u' ')) name.pop_back();  // "Name (2)", not "Name  (2)"
    return name + suffix;
}

bool Taken(std::u16string_view name, std::span<const std::u16string> existing) {
    return std::any_of(existing.begin(), existing.end(),
                       [&](const std::u16string& other) { return platform::EqualsIgnoringCase(name, other); });
}

}  // namespace

std::u16string SheetNameFor(std::u16string_view volumeLabel, std::span<const std::u16string> existingNames) {
    const std::u16string base = IsBlank(volumeLabel) ? std::u16string(kBlankLabelSheetName) : ValidCharacters(volumeLabel);
    // The number starts at the sheet count after the addition: with two existing sheets the
    // candidate is "Label (3)".
    std::size_t number = existingNames.size() + 1;
    std::u16string name = number == 1 ? Shortened(base, kMaxSheetNameLength) : Numbered(base, number);
    while (Taken(name, existingNames)) name = Numbered(base, ++number);
    return name;
}

}  // namespace vudodu::exporting
