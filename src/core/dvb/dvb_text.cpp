/*
 * Turns DVB strings into UTF-16 text and back. DecodeText calls SelectEncoding at the start of
 * each run and hands the run's text bytes to the chosen record's coder, which writes into one
 * shared TextOutput and returns where it stopped. EncodeText writes the selector through
 * WriteSelector, lets the coder fill the rest and ends the field with a zero byte.
 */
#include "dvb/dvb_text.h"

#include <vector>

#include "base/bytes.h"
#include "dvb/coding_output.h"
#include "dvb/encoding_objects.h"

namespace vudodu::dvb {
namespace {

constexpr std::uint8_t kTableNumberSelector = 0x10;
constexpr std::uint8_t kTypeIdSelector = 0x1F;
constexpr std::size_t kUnitsPerByte = 8;

// Matches what WriteSelector emits: nothing for the default table, 0x10 with a 16-bit number, 0x1F
// with a type id, else one byte.
std::size_t SelectorLength(const TEncodingInformation& encoding) {
    switch (encoding.TextChar) {
        case 0x00: return 0;
        case kTableNumberSelector: return 3;
        case kTypeIdSelector: return 2;
        default: return 1;
    }
}

}  // namespace

SelectedEncoding SelectEncoding(std::span<const std::uint8_t> bytes, const TextOptions& options) {
    if (bytes.empty()) return {};
    ByteReader reader(bytes, Endian::Big);
    const std::uint8_t first = reader.U8();
    SelectedEncoding selected;
    if (first >= 0x20) {
        selected.Encoding = options.Has(tfUsePreset) ? options.PresetEncoding : &DefaultEncoding();
    } else if (first == 0x00) {
        // A zero first byte gives no table and returns before tfForcePreset, so not even a forced
        // preset yields text here.
        return {nullptr, 1};
    } else if (first == kTableNumberSelector) {
        // For 10 00 05 the number 5 gives ISO/IEC 8859-5 with the text at offset 3; fewer than two
        // number bytes leave Encoding null.
        const std::uint16_t number = reader.U16();
        if (reader.Ok()) selected.Encoding = EncodingByTableNumber(number);
    } else if (first == kTypeIdSelector) {
        const std::uint8_t typeId = reader.U8();
        if (reader.Ok()) selected.Encoding = EncodingByTypeId(typeId);
    } else {
        selected.Encoding = EncodingBySelectorByte(first);
    }
    // A selector cut short by the end of the string leaves no text.
    selected.TextStart = first >= 0x20 ? 0 : reader.Ok() ? reader.Position() : bytes.size();
    // Replaces even a null from an unknown or cut-short selector, though a cut-short one keeps
    // TextStart at the end and so still gives no text.
    if (options.Has(tfForcePreset)) selected.Encoding = options.PresetEncoding;
    return selected;
}

DecodedText DecodeText(std::span<char16_t> out, std::span<const std::uint8_t> bytes, const TextOptions& options) {
    DecodedText result;
    if (out.empty()) return result;
    TextOutput text(out.first(out.size() - 1), options.TextFlags);
    std::size_t position = 0;
    for (bool first = true;; first = false) {
        const SelectedEncoding selected = SelectEncoding(bytes.subspan(position), options);
        if (first) result.Encoding = selected.Encoding;
        if (!selected.Encoding) break;
        const std::size_t start = position + selected.TextStart;
        const std::size_t stop =
            selected.Encoding->EncodingClass->Decode(*selected.Encoding, bytes.subspan(start), text, options);
        // Decode answers within its subspan, hence adding start. With tfReselect, 05 41 42 01 43
        // decodes from 1 to the 0x01 byte (StopPosition 3), then under 8859-5 from 4 to the end
        // (StopPosition 5).
        result.StopPosition = start + stop;
        // Every new run starts at least one byte further on.
        if (!options.Has(tfReselect) || result.StopPosition >= bytes.size() || result.StopPosition <= position) break;
        position = result.StopPosition;
    }
    if (options.Has(tfTrimTrailing)) text.TrimTrailing();
    result.Length = text.Length();
    out[result.Length] = 0;
    return result;
}

std::u16string DecodeTextToString(std::span<const std::uint8_t> bytes, const TextOptions& options,
                                  DecodedText* details) {
    std::vector<char16_t> buffer(kUnitsPerByte * bytes.size() + 1);
    const DecodedText decoded = DecodeText(buffer, bytes, options);
    if (details) *details = decoded;
    return std::u16string(buffer.data(), decoded.Length);
}

std::optional<std::size_t> WriteSelector(std::span<std::uint8_t> out, const TEncodingInformation& encoding) {
    const std::size_t length = SelectorLength(encoding);
    // Checked before writing, so a selector that does not fit leaves out untouched.
    if (length > out.size()) return std::nullopt;
    ByteWriter writer(out, Endian::Big);
    if (length > 0) writer.U8(encoding.TextChar);
    if (encoding.TextChar == kTableNumberSelector) writer.U16(encoding.EncodingTable);
    if (encoding.TextChar == kTypeIdSelector) writer.U8(encoding.EncodingTypeId);
    return length;
}

std::size_t EncodeText(std::span<std::uint8_t> field, std::u16string_view text, const TEncodingInformation* encoding,
                       const TextOptions& options) {
    if (field.empty()) return 0;
    const auto room = field.first(field.size() - 1);
    const auto selectorLength = encoding ? WriteSelector(room, *encoding) : std::nullopt;
    // A 3-byte field leaves 2 bytes of room, too few for the selector 10 00 01 of ISO/IEC 8859-1,
    // so only the zero byte is written.
    if (!selectorLength) {
        field[0] = 0;
        return 1;
    }
    ByteOutput out(room.subspan(*selectorLength));
    encoding->EncodingClass->Encode(*encoding, text, out, options);
    if (options.Has(tfTrimTrailing)) out.Truncate(encoding->EncodingClass->TrimmedLength(out.Written()));
    const std::size_t end = *selectorLength + out.Length();
    field[end] = 0;
    return end + 1;
}

}  // namespace vudodu::dvb
