/*
 * Prepares text decoding for the worksheet and joins an extended event record into one text.
 * SheetTextOptions combines the text mode's preset bits with the line-break bits, trailing
 * trimming and reselection. JoinExtendedText cuts the text field out of the record and hands it,
 * with the record's stored length and item count, to the itemized formatter.
 */
#include "export/export_text.h"

#include <algorithm>

#include "base/bytes.h"
#include "display/event_groups.h"

namespace vudodu::exporting {
namespace {

// The record: service id (2 bytes), text length (2), event id (4), the text
// (1024 bytes), the number of items (1).
constexpr std::size_t kTextOffset = 8;
constexpr std::size_t kTextSize = 1024;
constexpr std::size_t kItemCountOffset = 1032;

// LF contributes no bits; CRLF and Space each map to a single text flag.
std::uint16_t LineBreakFlags(LineBreak lineBreak) {
    switch (lineBreak) {
        case LineBreak::CRLF: return dvb::tfCRLF;
        case LineBreak::Space: return dvb::tfBreakToSpace;
        case LineBreak::LF: break;
    }
    return 0;
}

}  // namespace

dvb::TextOptions SheetTextOptions(dvb::TextMode mode, const dvb::TEncodingInformation* encoding,
                                  dvb::TextContext* context, LineBreak lineBreak) {
    dvb::TextOptions options;
    options.TextFlags = static_cast<std::uint16_t>(dvb::PresetFlags(mode, encoding) | LineBreakFlags(lineBreak) |
                                                   dvb::tfTrimTrailing | dvb::tfReselect);
    options.PresetEncoding = encoding;
    options.Context = context;
    return options;
}

std::u16string JoinExtendedText(std::span<const std::uint8_t> extEventRecord, const dvb::TextOptions& options) {
    const ByteReader record(extEventRecord, Endian::Little);
    // A length beyond the 1024-byte field would read the bytes behind it.
    const std::size_t length = std::min<std::size_t>(record.U16At(2), kTextSize);
    // A record of 8 bytes or fewer gives an empty text. A longer one is clipped to at most 1024
    // bytes of text field, and the length read from bytes 2 and 3 is capped at 1024 as well.
    const auto text = extEventRecord.size() > kTextOffset ? extEventRecord.subspan(kTextOffset) : std::span<const std::uint8_t>();
    return display::FormatItemizedText(text.first(std::min(text.size(), kTextSize)), length,
                                       record.U8At(kItemCountOffset), options)
        .Text;
}

}  // namespace vudodu::exporting
