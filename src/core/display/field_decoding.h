#pragma once
// Decoding of the DVB text fields of a header for display: the text, the
// table that was selected for it (for the hint) and where decoding stopped.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "display/display_options.h"

namespace vudodu::display {

struct DecodedField {
    std::u16string Text;
    const dvb::TEncodingInformation* Encoding = nullptr;  // the table selected first, if any
    std::size_t Stop = 0;  // where decoding ended: the ending byte's index, or the field's size
};

// Decoding flags of the window: the text mode's preset bits, line breaks as
// CR LF, trailing blanks trimmed, a selector byte inside the text selects anew.
dvb::TextOptions FieldTextOptions(const DisplayOptions& options);

DecodedField DecodeField(std::span<const std::uint8_t> bytes, const dvb::TextOptions& options);

// "Zeichenkodierung: " and the table's name; empty without a table.
std::u16string EncodingHint(const dvb::TEncodingInformation* encoding);

// Emphasis on and off (U+E086, U+E087) as "‹" and "›".
std::u16string ShowEmphasis(std::u16string text);

}  // namespace vudodu::display
