/*
 * Defines the shared coder instances and the constant catalogue whose records point at them and at
 * their code tables, plus the lookups by selector byte, table number, type id and name. The
 * selector tables hold catalogue indices, with kNone for values without a table, and
 * EncodingByTypeId and SelectableEncodings also rely on record positions, so moving or inserting a
 * record means updating all of them.
 */
#include "dvb/encoding_catalogue.h"

#include <array>

#include "dvb/ascii.h"
#include "dvb/encoding_objects.h"

namespace vudodu::dvb {

// Records of one kind share an instance; every 8859 part, for example, uses kISO8859Encoding with
// its own table.
const TISO6937Encoding kISO6937Encoding{};
const TISO8859Encoding kISO8859Encoding{};
const TUCS2Encoding kUCS2Encoding{};
const TUCS2SubsetEncoding kUCS2SubsetEncoding{};
const TEUCEncoding kEUCEncoding{};
const TUTF8Encoding kUTF8Encoding{};
const TTypeIdEncoding kTypeIdEncoding{};
const TFreesatEncoding kFreesatEncoding{};

namespace {

// An address constant into ISO8859CodeTables, which keeps the catalogue constant-initialized.
constexpr const TSBCSCodeTable* Part(int n) { return &ISO8859CodeTables[static_cast<std::size_t>(n)]; }

// TextChar, EncodingTable, EncodingType, EncodingClass, EncodingTypeId, CodePage, Name,
// ReplacementChar, CodeTable, PrivateUseBase
constinit const std::array<TEncodingInformation, kEncodingCount> kCatalogue = {{
    {0x00, 0, etSBCSCodeTable, &kISO6937Encoding, 0, 20269, "ISO/IEC 6937 (Europäisch)", 0, &ISO6937CodeTable, 0},
    {0x10, 1, etSBCSCodeTable, &kISO8859Encoding, 0, 28591, "ISO/IEC 8859-1 (Westeuropäisch)", 0, Part(1), 0},
    {0x10, 2, etSBCSCodeTable, &kISO8859Encoding, 0, 28592, "ISO/IEC 8859-2 (Mitteleuropäisch)", 0, Part(2), 0},
    {0x10, 3, etSBCSCodeTable, &kISO8859Encoding, 0, 28593, "ISO/IEC 8859-3 (Südeuropäisch)", 0, Part(3), 0},
    {0x10, 4, etSBCSCodeTable, &kISO8859Encoding, 0, 28594, "ISO/IEC 8859-4 (Nordeuropäisch)", 0, Part(4), 0},
    {0x01, 0, etSBCSCodeTable, &kISO8859Encoding, 0, 28595, "ISO/IEC 8859-5 (Kyrillisch)", 0, Part(5), 0},
    {0x02, 0, etSBCSCodeTable, &kISO8859Encoding, 0, 28596, "ISO/IEC 8859-6 (Arabisch)", 0, Part(6), 0},
    {0x03, 0, etSBCSCodeTable, &kISO8859Encoding, 0, 28597, "ISO/IEC 8859-7 (Griechisch)", 0, Part(7), 0},
    {0x04, 0, etSBCSCodeTable, &kISO8859Encoding, 0, 28598, "ISO/IEC 8859-8 (Hebräisch)", 0, Part(8), 0},
    {0x05, 0, etSBCSCodeTable, &kISO8859Encoding, 0, 28599, "ISO/IEC 8859-9 (Türkisch)", 0, Part(9), 0},
    {0x06, 0, etSBCSCodeTable, &kISO8859Encoding, 0, 28600, "ISO/IEC 8859-10 (Nordisch)", 0, Part(10), 0},
    {0x07, 0, etSBCSCodeTable, &kISO8859Encoding, 0, 28601, "ISO/IEC 8859-11 (Thai)", 0, Part(11), 0},
    {0x09, 0, etSBCSCodeTable, &kISO8859Encoding, 0, 28603, "ISO/IEC 8859-13 (Baltisch)", 0, Part(13), 0},
    {0x0A, 0, etSBCSCodeTable, &kISO8859Encoding, 0, 28604, "ISO/IEC 8859-14 (Keltisch)", 0, Part(14), 0},
    {0x0B, 0, etSBCSCodeTable, &kISO8859Encoding, 0, 28605, "ISO/IEC 8859-15 (Westeuropäisch)", 0, Part(15), 0},
    {0x11, 0, etUCS2, &kUCS2Encoding, 0, 1201, "ISO/IEC 10646 (Unicode)", 0, nullptr, 0},
    {0x12, 0, etEUCCodeTable, &kEUCEncoding, 0, 20949, "KS X 1001:2004 (Koreanisch)", u'?', &EUCLeadByteTable,
     0xF000},
    {0x13, 0, etEUCCodeTable, &kEUCEncoding, 0, 20936, "GB 2312-1980 (Chinesisch vereinfacht)", u'?',
     &EUCLeadByteTable, 0xF400},
    {0x14, 0, etUCS2Subset, &kUCS2SubsetEncoding, 0, 1201, "Big5 (Chinesisch traditionell)", 0, nullptr, 0},
    {0x15, 0, etUTF8, &kUTF8Encoding, 0, 65001, "UTF-8 (Unicode)", 0, nullptr, 0},
    {0x1F, 0, etTypeId, &kFreesatEncoding, 1, 0, "BBC 1 (Freesat)", 0, nullptr, 0},
    {0x1F, 0, etTypeId, &kFreesatEncoding, 2, 0, "BBC 2 (Freesat)", 0, nullptr, 0},
    {0x1F, 0, etTypeId, &kTypeIdEncoding, 3, 0, "BBC 3 (Freesat)", 0, nullptr, 0},
    {0x1F, 0, etTypeId, &kTypeIdEncoding, 4, 0, "BBC 4 (Freesat)", 0, nullptr, 0},
}};

// Indices follow catalogue order: 5..14 are 8859-5..8859-15 and 15..19 ISO/IEC 10646 to UTF-8, so
// byte 0x09 maps to 12, ISO/IEC 8859-13.
constexpr int kNone = -1;

// Catalogue index by the first byte of a string (0x00..0x1F).
constexpr std::array<int, 32> kBySelectorByte = {
    kNone, 5,     6,     7,     8,     9,     10,    11,     // 00..07: 8859-5 .. 8859-11
    kNone, 12,    13,    14,    kNone, kNone, kNone, kNone,  // 08..0F: 8859-13 .. 8859-15
    kNone, 15,    16,    17,    18,    19,    kNone, kNone,  // 10..17: 10646, KS X 1001, GB 2312, Big5, UTF-8
    kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone,  // 18..1F
};

// Catalogue index by the 16-bit number after 0x10 (0x0000..0x000F).
constexpr std::array<int, 16> kByTableNumber = {
    kNone, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, kNone, 12, 13, 14,
};

// Any index but kNone must lie inside kCatalogue; the two tables hold only 1..19.
const TEncodingInformation* At(int index) { return index == kNone ? nullptr : &kCatalogue[static_cast<std::size_t>(index)]; }

}  // namespace

std::span<const TEncodingInformation> Encodings() { return kCatalogue; }

// Records 0..19 plus BBC 1 and 2 at 20 and 21, which use the Freesat decoder; BBC 3 and 4 at 22
// and 23 are left out.
std::span<const TEncodingInformation> SelectableEncodings() {
    return std::span(kCatalogue).first(kSelectableEncodingCount);
}

const TEncodingInformation& DefaultEncoding() { return kCatalogue[0]; }

// Bytes from 0x20 up fall outside the table; 0x00, 0x08, 0x10 and 0x1F give null here, the last
// two being looked up with their following bytes through EncodingByTableNumber and
// EncodingByTypeId.
const TEncodingInformation* EncodingBySelectorByte(std::uint8_t firstByte) {
    return firstByte < kBySelectorByte.size() ? At(kBySelectorByte[firstByte]) : nullptr;
}

// Numbers 0, 12 and from 16 up give null; 13 maps to index 12, ISO/IEC 8859-13.
const TEncodingInformation* EncodingByTableNumber(std::uint16_t number) {
    return number < kByTableNumber.size() ? At(kByTableNumber[number]) : nullptr;
}

// Ids 1..4 sit at indices 20..23 in order, so id 2 gives 21, BBC 2.
const TEncodingInformation* EncodingByTypeId(std::uint8_t typeId) {
    return typeId >= 1 && typeId <= 4 ? &kCatalogue[19 + typeId] : nullptr;
}

const TEncodingInformation* FindEncoding(std::string_view name) {
    for (const TEncodingInformation& encoding : kCatalogue) {
        // Without " (" find gives npos and substr keeps the whole name.
        const std::string_view shortName = encoding.Name.substr(0, encoding.Name.find(" ("));
        // Only ASCII letters compare case-blind, so the umlauts of full names must match exactly;
        // the first match in catalogue order wins.
        if (EqualIgnoringAsciiCase(name, encoding.Name) || EqualIgnoringAsciiCase(name, shortName)) return &encoding;
    }
    return nullptr;
}

}  // namespace vudodu::dvb
