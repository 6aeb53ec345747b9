#pragma once
// DVB strings (EN 300 468 Annex A): byte runs whose first bytes may select
// the character table. Decoding turns them into UTF-16 text, encoding turns
// text back into a fixed byte field with the selector of a chosen table.
//
// Nothing here fails on malformed text: bytes that cannot be decoded are
// dropped (or delivered as private codes with tfKeepUndefined), a missing or
// unknown selector gives empty text, and a full output ends a run quietly.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dvb/encoding_catalogue.h"
#include "dvb/text_options.h"

namespace vudodu::dvb {

struct SelectedEncoding {
    const TEncodingInformation* Encoding = nullptr;  // none: the text is empty
    std::size_t TextStart = 0;                       // offset of the text after the selector bytes
};

// The table of the DVB string that starts at bytes[0], by its selector and
// the preset bits of the options.
SelectedEncoding SelectEncoding(std::span<const std::uint8_t> bytes, const TextOptions& options);

struct DecodedText {
    std::size_t Length = 0;  // units written, without the terminator
    // Where decoding stopped: the offset of the byte that ended the last run
    // (a zero byte or a selector without a table), bytes.size() when the text
    // ran to its end, 0 when the first byte already ended it.
    std::size_t StopPosition = 0;
    const TEncodingInformation* Encoding = nullptr;  // the table selected at the start
};

// Decodes a whole DVB string (selecting a new table at every byte
// 0x00..0x1F with tfReselect) into out and writes a zero unit after the
// text; the text takes at most out.size() - 1 units.
DecodedText DecodeText(std::span<char16_t> out, std::span<const std::uint8_t> bytes, const TextOptions& options);

// The same into a new string, with room for 8 units per byte (one byte of
// Huffman-coded text can stand for several characters).
std::u16string DecodeTextToString(std::span<const std::uint8_t> bytes, const TextOptions& options,
                                  DecodedText* details = nullptr);

// Writes the selector bytes of encoding and returns their number; nothing
// (and no number) when they do not all fit.
std::optional<std::size_t> WriteSelector(std::span<std::uint8_t> out, const TEncodingInformation& encoding);

// Encodes text into a fixed field: the selector and the encoded text take at
// most field.size() - 1 bytes and a zero byte follows them; the bytes after
// it keep their contents. Without an encoding, or when the selector does not
// fit, the field gets only the zero byte. Returns the bytes used including
// the zero byte (0 for an empty field).
std::size_t EncodeText(std::span<std::uint8_t> field, std::u16string_view text, const TEncodingInformation* encoding,
                       const TextOptions& options);

}  // namespace vudodu::dvb
