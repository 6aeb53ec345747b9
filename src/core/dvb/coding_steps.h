#pragma once
// Steps that several coders share.

#include <cstddef>
#include <string_view>

#include "base/bytes.h"
#include "dvb/coding_output.h"
#include "dvb/text_options.h"

namespace vudodu::dvb {

// tfSkipLeading for byte tables: blanks and line-break codes before the text.
inline void SkipLeadingBlankBytes(ByteReader& reader) {
    while (!reader.AtEnd() && (reader.U8At(reader.Position()) == 0x20 || reader.U8At(reader.Position()) == 0x8A))
        reader.Skip(1);
}

// tfSkipLeading for encoding: the number of leading units up to U+0020 (and,
// where asked, line-break codes).
inline std::size_t LeadingBlankUnits(std::u16string_view text, bool lineBreakCodesToo) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] <= u' ' || (lineBreakCodesToo && text[i] == kLineBreak))) ++i;
    return i;
}

// Delivers the code-table value of one position that is not a diacritical
// mark: a character, a selector code (which ends the run with tfReselect), a
// control code or an undefined position. Returns false when the run ends.
inline bool DeliverTableValue(char16_t value, TextOutput& out, const TextOptions& options) {
    if (value < kSelectorBase) out.Put(value);
    else if (IsSelectorCode(value) && options.Has(tfReselect)) return false;
    else if (IsControlCode(value)) out.PutControl(value);
    else if (options.Has(tfKeepUndefined)) out.Put(value);
    return true;
}

}  // namespace vudodu::dvb
