#include "ts/event_descriptors.h"

#include "base/bytes.h"
#include "dvb/dvb_text.h"

namespace vudodu::ts {
namespace {

using dvb::tfCRLF;
using dvb::tfForcePreset;
using dvb::tfTrimTrailing;
using dvb::tfUsePreset;

constexpr std::size_t kLanguageSize = 3;
constexpr std::uint16_t kLatin2TableNumber = 2;  // ISO/IEC 8859-2 (selector 0x10 0x00 0x02)
constexpr std::uint8_t kCyrillicSelector = 0x01;

char AsciiLower(std::uint8_t c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); }

bool IsLanguage(std::span<const std::uint8_t> code, std::string_view language) {
    if (code.size() != language.size()) return false;
    for (std::size_t i = 0; i < code.size(); ++i)
        if (AsciiLower(code[i]) != language[i]) return false;
    return true;
}

// Czech broadcasters send their default-table text with whatever selector,
// Polish ones send ISO/IEC 8859-2 without one and mark ISO/IEC 6937 text with
// the selector of Cyrillic. The preset chosen stays for the event's later
// descriptors; the flags hold for this descriptor only.
void ApplyLanguageException(std::span<const std::uint8_t> language, std::uint8_t firstNameByte,
                            std::uint16_t& flags, EventTextState& state) {
    if (IsLanguage(language, "cze") || IsLanguage(language, "ces")) {
        state.Preset = &dvb::DefaultEncoding();
        flags |= tfForcePreset;
    } else if (IsLanguage(language, "pol")) {
        state.Preset = dvb::EncodingByTableNumber(kLatin2TableNumber);
        flags |= tfUsePreset;
        if (firstNameByte == kCyrillicSelector) {
            state.Preset = &dvb::DefaultEncoding();
            flags |= tfUsePreset | tfForcePreset;
        }
    }
}

dvb::TextOptions Options(const EventTextState& state, std::uint16_t flags) {
    dvb::TextOptions options = state.Table;
    options.TextFlags = flags;
    options.PresetEncoding = state.Preset;
    return options;
}

void Decode(std::span<const std::uint8_t> dvbString, const dvb::TextOptions& options, std::u16string& text,
            const dvb::TEncodingInformation*& encoding) {
    dvb::DecodedText details;
    text = dvb::DecodeTextToString(dvbString, options, &details);
    encoding = details.Encoding;
}

}  // namespace

const dvb::TEncodingInformation* ExtendedTextBuffer::Append(std::span<const std::uint8_t> dvbString,
                                                            const dvb::TextOptions& options) {
    const dvb::DecodedText decoded = dvb::DecodeText(std::span(units_).subspan(length_), dvbString, options);
    length_ += decoded.Length;
    return decoded.Encoding;
}

SectionResult ParseShortEventDescriptor(std::span<const std::uint8_t> body, TEventObject& event, EventTextState& state) {
    ByteReader reader(body);
    const auto language = reader.Bytes(kLanguageSize);
    const std::size_t nameLength = reader.U8();
    if (!reader.Ok()) return SectionResult::StructureBeyondContainer;

    std::uint16_t flags = state.Table.TextFlags | tfCRLF | tfTrimTrailing;
    ApplyLanguageException(language, nameLength > 0 ? reader.U8At(reader.Position()) : 0, flags, state);
    const dvb::TextOptions options = Options(state, flags);
    event.Language.assign(language.begin(), language.end());

    const auto name = reader.Bytes(nameLength);
    if (!reader.Ok()) return SectionResult::StructureBeyondContainer;
    if (!name.empty()) Decode(name, options, event.EventName, event.NameEncoding);

    const std::size_t textLength = reader.U8();
    const auto text = reader.Bytes(textLength);
    if (!reader.Ok()) return SectionResult::StructureBeyondContainer;
    if (!text.empty()) Decode(text, options, event.ShortText, event.ShortTextEncoding);
    return SectionResult::Accepted;
}

SectionResult ParseExtendedEventDescriptor(std::span<const std::uint8_t> body, TEventObject& event, EventTextState& state) {
    constexpr std::size_t kFixedSize = 6;  // numbers, language, length_of_items, text_length
    if (body.size() < kFixedSize) return SectionResult::StructureBeyondContainer;
    ByteReader reader(body);
    const unsigned number = reader.Bits(4);      // descriptor_number
    const unsigned lastNumber = reader.Bits(4);  // last_descriptor_number
    reader.Skip(kLanguageSize);                  // ISO_639_language_code
    ByteReader items = reader.Counted(8);        // length_of_items
    if (!reader.Ok()) return SectionResult::StructureBeyondContainer;

    // Items are joined as they come, without line breaks of their own.
    const dvb::TextOptions itemOptions = Options(state, state.Table.TextFlags);
    while (!items.AtEnd()) {
        const auto description = items.Bytes(items.U8());  // item_description_length, its characters
        if (!items.Ok()) return SectionResult::DescriptorBeyondLoop;
        if (items.AtEnd()) return SectionResult::StructureBeyondContainer;  // no item_length
        const auto item = items.Bytes(items.U8());         // item_length, its characters
        if (!items.Ok()) return SectionResult::DescriptorBeyondLoop;
        if (!description.empty()) state.Extended->Append(description, itemOptions);
        if (!item.empty()) state.Extended->Append(item, itemOptions);
    }

    if (reader.AtEnd()) return SectionResult::StructureBeyondContainer;  // no text_length
    const std::size_t textLength = reader.U8();  // text_length
    if (reader.Remaining() != textLength) return SectionResult::LoopNotExact;
    const auto text = reader.Rest();             // text_char
    // Only the last part is trimmed: a part may end inside a word or after the
    // blank that separates it from the next part.
    const bool last = number == lastNumber;
    const std::uint16_t flags = state.Table.TextFlags | tfCRLF | (last ? tfTrimTrailing : 0);
    if (!text.empty()) event.ExtendedTextEncoding = state.Extended->Append(text, Options(state, flags));
    return SectionResult::Accepted;
}

}  // namespace vudodu::ts
