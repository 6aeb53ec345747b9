#pragma once
// The groups of decoded texts: the service name of "Sender", "Sendung" and
// "Sendung (erweiterte Informationen)".

#include <span>

#include "display/display_options.h"
#include "display/recording_display.h"
#include "recinfo/recinfo_object.h"

namespace vudodu::display {

// Adds the decoded service name to a "Sender" group filled with the numbers.
void FillServiceName(FieldGroup& serviceGroup, const recinfo::TRecInfoObject& object, const DisplayOptions& options);

FieldGroup FillEventGroup(const recinfo::TRecInfoObject& object, const DisplayOptions& options);
FieldGroup FillExtEventGroup(const recinfo::TRecInfoObject& object, const DisplayOptions& options);

struct ItemizedText {
    std::u16string Text;
    const dvb::TEncodingInformation* Encoding = nullptr;  // for the hint
};

// The extended text field: k itemised pairs (description, item) as
// "description: item" lines, then the free text, from the first length bytes.
// Items and the free text are parted by the line break of the options (CR LF
// with tfCRLF, a blank with tfBreakToSpace, else LF).
ItemizedText FormatItemizedText(std::span<const std::uint8_t> field, std::size_t length, std::size_t pairs,
                                const dvb::TextOptions& options);

}  // namespace vudodu::display
