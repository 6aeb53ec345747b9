// ISO/IEC 10646 in two-byte form and its Big5 subset.
#include "base/bytes.h"
#include "dvb/coding_steps.h"
#include "dvb/encoding_objects.h"
#include "dvb/text_context.h"

namespace vudodu::dvb {
namespace {

const Big5Subset& SubsetOf(const TextOptions& options) {
    return options.Context ? options.Context->Big5() : Big5Subset::AsciiOnly();
}

// Units outside the subset (when one is given) are dropped.
void DecodeUnits(std::span<const std::uint8_t> source, TextOutput& out, const TextOptions& options,
                 const Big5Subset* subset) {
    ByteReader reader(source, Endian::Big);
    if (options.Has(tfSkipLeading)) {
        while (reader.Remaining() >= 2) {
            const char16_t unit = reader.U16At(reader.Position());
            if (unit > u' ' && unit != kLineBreak) break;
            reader.Skip(2);
        }
    }
    while (reader.Remaining() >= 2 && !out.Full()) {
        const char16_t unit = reader.U16();
        if (IsC1ControlCode(unit)) out.PutControl(unit);
        else if (!subset || subset->Contains(unit)) out.Put(unit);
    }
}

bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// A line feed is written as the line-break code, as every other table
// writes it, so that encoded text keeps its lines.
void EncodeUnits(std::u16string_view text, ByteOutput& out, const TextOptions& options, const Big5Subset* subset) {
    const std::size_t first = options.Has(tfSkipLeading) ? LeadingBlankUnits(text, true) : 0;
    for (char16_t unit : text.substr(first)) {
        if (unit == 0 || unit == u'\r' || IsSurrogate(unit)) continue;
        if (unit == u'\n') unit = kLineBreak;
        else if (IsC1ControlCode(unit) ? !options.Has(tfKeepControls) : subset && !subset->Contains(unit)) continue;
        if (!out.Put(static_cast<std::uint8_t>(unit >> 8), static_cast<std::uint8_t>(unit & 0xFF))) return;
    }
}

}  // namespace

std::size_t TUCS2Encoding::Decode(const TEncodingInformation&, std::span<const std::uint8_t> source, TextOutput& out,
                                  const TextOptions& options) const {
    DecodeUnits(source, out, options, nullptr);
    return source.size();
}

void TUCS2Encoding::Encode(const TEncodingInformation&, std::u16string_view text, ByteOutput& out,
                           const TextOptions& options) const {
    EncodeUnits(text, out, options, nullptr);
}

// Whole units: a trailing character such as U+4E20 ends in a byte 0x20 too.
std::size_t TUCS2Encoding::TrimmedLength(std::span<const std::uint8_t> encoded) const {
    std::size_t length = encoded.size() & ~std::size_t{1};
    while (length >= 2 && encoded[length - 2] == 0 && encoded[length - 1] <= 0x20) length -= 2;
    return length;
}

std::size_t TUCS2SubsetEncoding::Decode(const TEncodingInformation&, std::span<const std::uint8_t> source,
                                        TextOutput& out, const TextOptions& options) const {
    DecodeUnits(source, out, options, options.Has(tfKeepUndefined) ? nullptr : &SubsetOf(options));
    return source.size();
}

void TUCS2SubsetEncoding::Encode(const TEncodingInformation&, std::u16string_view text, ByteOutput& out,
                                 const TextOptions& options) const {
    EncodeUnits(text, out, options, options.Has(tfKeepUndefined) ? nullptr : &SubsetOf(options));
}

}  // namespace vudodu::dvb
