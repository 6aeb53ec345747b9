#pragma once
// The catalogue of the character tables of DVB text: one constant record per
// table, with the selector bytes that introduce it, its coder and its German
// display name. The records live for the whole run; everything that names a
// table (a decoded field's hint, the encoding lists of the windows, the
// preset of the text mode) holds a pointer to its record.
//
// Selector bytes at the start of a DVB string (EN 300 468 Annex A):
//   none (first byte >= 0x20)  the default Latin table, ISO/IEC 6937
//   0x01..0x0B                 ISO/IEC 8859-5 .. 8859-15 (0x08 is unused)
//   0x10 hi lo                 ISO/IEC 8859-n for the 16-bit number n
//   0x11 .. 0x15               ISO/IEC 10646, KS X 1001, GB 2312, Big5, UTF-8
//   0x1F id                    a table named by an encoding_type_id (Freesat)

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "dvb/code_tables.h"

namespace vudodu::dvb {

class TEncodingObject;

enum TEncodingType : std::uint8_t {
    etSBCSCodeTable,
    etUCS2,
    etEUCCodeTable,
    etUCS2Subset,
    etUTF8,
    etTypeId,
    etCodePage,  // no record uses it
};

struct TEncodingInformation {
    std::uint8_t TextChar;       // selector byte; 0x00 for the default table, which has none
    std::uint16_t EncodingTable; // after TextChar 0x10: the table number (big-endian on the wire)
    TEncodingType EncodingType;
    const TEncodingObject* EncodingClass;
    std::uint8_t EncodingTypeId;  // after TextChar 0x1F: the encoding_type_id
    std::int32_t CodePage;        // the corresponding Windows code page, for information
    std::string_view Name;        // German display name, UTF-8
    char16_t ReplacementChar;     // written for unmappable characters of double-byte text
    // Single-byte tables: the code table; EUC tables: the lead-byte table.
    const TSBCSCodeTable* CodeTable;
    // EUC tables: base of the private codes that stand for undecodable bytes.
    char16_t PrivateUseBase;
};

inline constexpr std::size_t kEncodingCount = 24;
// The tables a user can choose: all but the two Freesat tables without a decoder.
inline constexpr std::size_t kSelectableEncodingCount = 22;

// Every record in catalogue order.
std::span<const TEncodingInformation> Encodings();
// The first 22 records, the list of the encoding choosers.
std::span<const TEncodingInformation> SelectableEncodings();
// ISO/IEC 6937, the table of text without a selector.
const TEncodingInformation& DefaultEncoding();

// The selector lookups; null where a value has no table.
const TEncodingInformation* EncodingBySelectorByte(std::uint8_t firstByte);  // 0x01..0x15
const TEncodingInformation* EncodingByTableNumber(std::uint16_t number);     // after 0x10
const TEncodingInformation* EncodingByTypeId(std::uint8_t typeId);          // after 0x1F

// A record by its display name or by the part before " (" (for example
// "ISO/IEC 8859-5"), ignoring ASCII case; null when none matches.
const TEncodingInformation* FindEncoding(std::string_view name);

}  // namespace vudodu::dvb
