#pragma once
// The text options of both exports and the joined extended description of
// the worksheet. The user's text mode and table apply as in the main window;
// the worksheet also takes the window's line-break choice ("LF", "CR/LF",
// "Leerz."), which decides what stands between the items of an extended
// description and what a line break inside a text becomes.

#include <cstdint>
#include <span>
#include <string>

#include "dvb/text_options.h"

namespace vudodu::exporting {

enum class LineBreak { LF, CRLF, Space };

// The decoding options of a worksheet cell: the preset bits of the text
// mode, the line-break bits, trailing blanks trimmed, a selector byte inside
// a text selects anew.
dvb::TextOptions SheetTextOptions(dvb::TextMode mode, const dvb::TEncodingInformation* encoding,
                                  dvb::TextContext* context, LineBreak lineBreak);

// The extended event record of a header (the ExtEventArea): its items as
// "description: text" with the line break of the options between them, then
// the free text.
std::u16string JoinExtendedText(std::span<const std::uint8_t> extEventRecord, const dvb::TextOptions& options);

}  // namespace vudodu::exporting
