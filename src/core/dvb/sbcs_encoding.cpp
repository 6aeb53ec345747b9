// The single-byte tables: ISO/IEC 6937 with its diacritical marks and the
// ISO/IEC 8859 parts.
#include <optional>
#include <utility>

#include "base/bytes.h"
#include "dvb/coding_steps.h"
#include "dvb/encoding_objects.h"

namespace vudodu::dvb {
namespace {

constexpr std::uint8_t kLineBreakByte = 0x8A;

// A mark followed by a base letter composes into one letter and takes both
// bytes; otherwise the mark alone is delivered as its spacing form (with
// tfKeepUndefined) and the next byte is decoded on its own.
void DecodeDiacritic(char16_t mark, ByteReader& reader, TextOutput& out, const TextOptions& options) {
    const std::uint8_t next = reader.AtEnd() ? 0 : reader.U8At(reader.Position());
    const int column = next <= 0x7F ? ISO6937BasicLetterIndexTable[next] : 0;
    const char16_t letter = ISO6937AccentedLetterCodeTable[static_cast<std::size_t>(mark - kDiacriticBase + column)];
    if (letter < kDiacriticBase) {
        reader.Skip(1);
        out.Put(letter);
    } else if (options.Has(tfKeepUndefined)) {
        out.Put(static_cast<char16_t>(letter - kDiacriticBase));
    }
}

std::size_t DecodeSingleBytes(const TSBCSCodeTable& table, std::span<const std::uint8_t> source, TextOutput& out,
                              const TextOptions& options) {
    ByteReader reader(source);
    if (options.Has(tfSkipLeading)) SkipLeadingBlankBytes(reader);
    while (!reader.AtEnd() && !out.Full()) {
        const std::size_t at = reader.Position();
        const char16_t value = table[reader.U8()];
        if (value >= kDiacriticBase) DecodeDiacritic(value, reader, out, options);
        else if (!DeliverTableValue(value, out, options)) return at;
    }
    return source.size();
}

// The lowest byte that carries the character. The C1 control codes are left
// to the control rule, which writes them only with tfKeepControls.
std::optional<std::uint8_t> FindByte(const TSBCSCodeTable& table, char16_t unit) {
    if (IsC1ControlCode(unit)) return std::nullopt;
    for (int byte = 1; byte < 256; ++byte)
        if (table[static_cast<std::size_t>(byte)] == unit) return static_cast<std::uint8_t>(byte);
    return std::nullopt;
}

// A letter of ISO/IEC 6937 that is written as a diacritical mark followed by
// its base letter (or a spacing mark written as mark + space).
std::optional<std::pair<std::uint8_t, std::uint8_t>> FindComposedPair(char16_t unit) {
    if (unit >= kDiacriticBase) return std::nullopt;
    for (int row = 0; row < kDiacriticCount; ++row)
        for (int column = 1; column < kAccentedLetterColumns; ++column)
            if (ISO6937AccentedLetterCodeTable[static_cast<std::size_t>(row * kAccentedLetterColumns + column)] == unit)
                return std::pair{ISO6937DiacriticByte(row), static_cast<std::uint8_t>(ISO6937BaseLetter(column))};
    return std::nullopt;
}

// Writes the byte of a unit that no table position carries. Returns false
// when the output is full.
bool EncodeWithoutTablePosition(char16_t unit, ByteOutput& out, const TextOptions& options) {
    if (unit == u'\n') return out.Put(kLineBreakByte);
    if (IsC1ControlCode(unit) && options.Has(tfKeepControls)) return out.Put(static_cast<std::uint8_t>(unit - kSelectorBase));
    return true;  // dropped
}

void EncodeSingleBytes(const TSBCSCodeTable& table, std::u16string_view text, ByteOutput& out,
                       const TextOptions& options, bool composeDiacritics) {
    const std::size_t first = options.Has(tfSkipLeading) ? LeadingBlankUnits(text, false) : 0;
    for (const char16_t unit : text.substr(first)) {
        bool written = true;
        if (const auto byte = FindByte(table, unit)) {
            written = out.Put(*byte);
        } else if (const auto pair = composeDiacritics ? FindComposedPair(unit) : std::nullopt) {
            written = out.Put(pair->first, pair->second);
        } else {
            written = EncodeWithoutTablePosition(unit, out, options);
        }
        if (!written) return;
    }
}

bool IsDiacriticByte(std::uint8_t byte) { return ISO6937CodeTable[byte] >= kDiacriticBase; }

}  // namespace

std::size_t TEncodingObject::TrimmedLength(std::span<const std::uint8_t> encoded) const {
    std::size_t length = encoded.size();
    while (length > 0 && encoded[length - 1] <= 0x20) --length;
    return length;
}

std::size_t TISO6937Encoding::Decode(const TEncodingInformation& encoding, std::span<const std::uint8_t> source,
                                     TextOutput& out, const TextOptions& options) const {
    return DecodeSingleBytes(*encoding.CodeTable, source, out, options);
}

void TISO6937Encoding::Encode(const TEncodingInformation& encoding, std::u16string_view text, ByteOutput& out,
                              const TextOptions& options) const {
    EncodeSingleBytes(*encoding.CodeTable, text, out, options, true);
}

// A space after a diacritical mark is part of the spacing mark it writes.
std::size_t TISO6937Encoding::TrimmedLength(std::span<const std::uint8_t> encoded) const {
    std::size_t length = encoded.size();
    while (length > 0 && encoded[length - 1] <= 0x20) {
        if (encoded[length - 1] == 0x20 && length >= 2 && IsDiacriticByte(encoded[length - 2])) break;
        --length;
    }
    return length;
}

std::size_t TISO8859Encoding::Decode(const TEncodingInformation& encoding, std::span<const std::uint8_t> source,
                                     TextOutput& out, const TextOptions& options) const {
    return DecodeSingleBytes(*encoding.CodeTable, source, out, options);
}

void TISO8859Encoding::Encode(const TEncodingInformation& encoding, std::u16string_view text, ByteOutput& out,
                              const TextOptions& options) const {
    EncodeSingleBytes(*encoding.CodeTable, text, out, options, false);
}

}  // namespace vudodu::dvb
