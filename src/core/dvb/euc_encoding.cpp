// KS X 1001 and GB 2312 in EUC form: ASCII in single bytes, every other
// character as a lead byte and a trail byte, both 0xA1..0xFE.
#include "base/bytes.h"
#include "dvb/coding_steps.h"
#include "dvb/encoding_objects.h"
#include "dvb/text_context.h"

namespace vudodu::dvb {
namespace {

constexpr std::uint8_t kFirstTrailByte = 0xA1;
constexpr std::uint8_t kLastTrailByte = 0xFE;

bool IsPrivateUse(char16_t c) { return c >= 0xE000 && c <= 0xF8FF; }

const EucMapping& MappingOf(const TEncodingInformation& encoding, const TextOptions& options) {
    return options.Context ? options.Context->Euc(encoding) : EucMapping::AsciiOnly();
}

// Bytes the map cannot decode, as private codes above the table's base:
// base + lead byte when no trail byte followed, else base + 0x100 + lead
// byte and base + 0x200 + trail byte.
void PutUndecodable(char16_t base, std::uint8_t lead, std::uint8_t trail, TextOutput& out) {
    if (trail < 0xA0) {
        out.Put(static_cast<char16_t>(base + lead));
        return;
    }
    out.Put(static_cast<char16_t>(base + 0x100 + lead));
    out.Put(static_cast<char16_t>(base + 0x200 + trail));
}

// A lead byte and what follows it. A trail byte of 0xA0 or 0xFF is consumed
// with it; any other byte is decoded on its own.
void DecodePair(const TEncodingInformation& encoding, const EucMapping& mapping, char16_t row, std::uint8_t lead,
                ByteReader& reader, TextOutput& out, const TextOptions& options) {
    const std::uint8_t trail = reader.AtEnd() ? 0 : reader.U8At(reader.Position());
    char16_t character = 0;
    if (trail >= kFirstTrailByte && trail <= kLastTrailByte)
        character = mapping.Character(static_cast<std::size_t>(row - kLeadByteBase) + (trail - kFirstTrailByte));
    if (trail >= 0xA0) reader.Skip(1);
    // A code the map leaves empty is as undecodable as a broken pair, and so
    // is one mapped into the private use area, whose codes mean something of
    // their own in decoded text. Fullwidth forms and compatibility
    // ideographs above it are characters like any other.
    if (character != 0 && !IsPrivateUse(character)) out.Put(character);
    else if (options.Has(tfKeepUndefined)) PutUndecodable(encoding.PrivateUseBase, lead, trail, out);
}

}  // namespace

std::size_t TEUCEncoding::Decode(const TEncodingInformation& encoding, std::span<const std::uint8_t> source,
                                 TextOutput& out, const TextOptions& options) const {
    const EucMapping& mapping = MappingOf(encoding, options);
    ByteReader reader(source);
    if (options.Has(tfSkipLeading)) SkipLeadingBlankBytes(reader);
    while (!reader.AtEnd() && !out.Full()) {
        const std::size_t at = reader.Position();
        const std::uint8_t byte = reader.U8();
        const char16_t value = (*encoding.CodeTable)[byte];
        if (value >= kLeadByteBase && value < kUndefinedPosition)  // 0x7F stays an undefined position
            DecodePair(encoding, mapping, value, byte, reader, out, options);
        else if (!DeliverTableValue(value, out, options))
            return at;
    }
    return source.size();
}

// A line feed is written as the line-break code, as every other table
// writes it, so that encoded text keeps its lines.
void TEUCEncoding::Encode(const TEncodingInformation& encoding, std::u16string_view text, ByteOutput& out,
                          const TextOptions& options) const {
    const EucMapping& mapping = MappingOf(encoding, options);
    const std::size_t first = options.Has(tfSkipLeading) ? LeadingBlankUnits(text, true) : 0;
    for (const char16_t unit : text.substr(first)) {
        std::uint16_t code = mapping.Code(unit);
        if (code == 0) {
            if (unit == u'\n') code = 0x8A;
            else if (IsSelectorCode(unit) && options.Has(tfReselect)) code = unit & 0x1F;
            else if (IsC1ControlCode(unit) && options.Has(tfKeepControls)) code = unit - kSelectorBase;
            else if (options.Has(tfKeepUndefined) && unit != 0 && unit != u'\r') code = encoding.ReplacementChar;
            else continue;
        }
        const bool written = code > 0xFF ? out.Put(static_cast<std::uint8_t>(code >> 8), static_cast<std::uint8_t>(code))
                                         : out.Put(static_cast<std::uint8_t>(code));
        if (!written) return;
    }
}

}  // namespace vudodu::dvb
