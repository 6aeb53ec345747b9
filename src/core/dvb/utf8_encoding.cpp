// UTF-8 text (RFC 3629) within the 16-bit range of DVB text.
#include "base/bytes.h"
#include "dvb/coding_steps.h"
#include "dvb/encoding_objects.h"

namespace vudodu::dvb {
namespace {

bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }
bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// The code point of the sequence that starts with lead, consuming its
// continuation bytes; nothing (and nothing consumed) for a lead byte without
// a valid sequence. Overlong forms and surrogates are no valid sequences.
std::optional<char32_t> ReadSequence(std::uint8_t lead, ByteReader& reader) {
    const std::size_t at = reader.Position();
    if (lead >= 0xC0 && lead < 0xE0 && reader.Remaining() >= 1 && IsContinuation(reader.U8At(at))) {
        const char32_t c = (lead & 0x1Fu) << 6 | (reader.U8At(at) & 0x3Fu);
        if (c < 0x80) return std::nullopt;
        reader.Skip(1);
        return c;
    }
    if (lead >= 0xE0 && lead < 0xF0 && reader.Remaining() >= 2 && IsContinuation(reader.U8At(at)) &&
        IsContinuation(reader.U8At(at + 1))) {
        const char32_t c = (lead & 0x0Fu) << 12 | (reader.U8At(at) & 0x3Fu) << 6 | (reader.U8At(at + 1) & 0x3Fu);
        if (c < 0x800 || IsSurrogate(c)) return std::nullopt;
        reader.Skip(2);
        return c;
    }
    return std::nullopt;
}

void PutCodePoint(char32_t c, TextOutput& out) {
    if (c >= 0x80 && c <= 0x9F) out.PutControl(static_cast<char16_t>(kSelectorBase + c));
    else if (IsC1ControlCode(static_cast<char16_t>(c))) out.PutControl(static_cast<char16_t>(c));
    else out.Put(static_cast<char16_t>(c));
}

}  // namespace

std::size_t TUTF8Encoding::Decode(const TEncodingInformation&, std::span<const std::uint8_t> source, TextOutput& out,
                                  const TextOptions& options) const {
    ByteReader reader(source);
    if (options.Has(tfSkipLeading))
        while (!reader.AtEnd() && reader.U8At(reader.Position()) == 0x20) reader.Skip(1);
    while (!reader.AtEnd() && !out.Full()) {
        const std::size_t at = reader.Position();
        const std::uint8_t byte = reader.U8();
        if (byte < 0x80) {
            if (byte < 0x20 && options.Has(tfReselect)) return at;
            out.Put(byte);
        } else if (const auto c = ReadSequence(byte, reader)) {
            PutCodePoint(*c, out);
        }
    }
    return source.size();
}

void TUTF8Encoding::Encode(const TEncodingInformation&, std::u16string_view text, ByteOutput& out,
                           const TextOptions& options) const {
    const std::size_t first = options.Has(tfSkipLeading) ? LeadingBlankUnits(text, true) : 0;
    for (char16_t unit : text.substr(first)) {
        if (unit == 0 || unit == u'\r' || IsSurrogate(unit)) continue;
        if (unit == u'\n') unit = 0x8A;  // the line-break code
        // A character whose bytes do not all fit is left out; a shorter one may still fit.
        if (unit < 0x80) {
            out.Put(static_cast<std::uint8_t>(unit));
        } else if (unit < 0x800) {
            out.Put(static_cast<std::uint8_t>(0xC0 | unit >> 6), static_cast<std::uint8_t>(0x80 | (unit & 0x3F)));
        } else {
            const std::uint8_t bytes[] = {static_cast<std::uint8_t>(0xE0 | unit >> 12),
                                          static_cast<std::uint8_t>(0x80 | (unit >> 6 & 0x3F)),
                                          static_cast<std::uint8_t>(0x80 | (unit & 0x3F))};
            out.Put(bytes);
        }
    }
}

}  // namespace vudodu::dvb
