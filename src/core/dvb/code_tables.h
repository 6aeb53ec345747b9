#pragma once
// The single-byte character tables of DVB text and the private codes their
// entries use besides ordinary characters:
//
//   0xDFFF           an undefined position; delivered like any character
//   U+E000..U+E01F   the C0 byte b (U+E000 + b): a table selector in DVB text
//   U+E080..U+E09F   the C1 control code b (U+E000 + b): U+E086/U+E087
//                    emphasis on/off, U+E08A line break
//   U+E0A0..U+EFFF   an undefined position a table keeps distinguishable
//   U+F000 + k       (ISO/IEC 6937 only) a non-spacing diacritical mark whose
//                    row starts at k in ISO6937AccentedLetterCodeTable

#include <array>
#include <cstdint>

namespace vudodu::dvb {

using TSBCSCodeTable = std::array<char16_t, 256>;

inline constexpr char16_t kUndefinedPosition = 0xDFFF;
inline constexpr char16_t kSelectorBase = 0xE000;
inline constexpr char16_t kControlBase = 0xE080;
inline constexpr char16_t kEmphasisOn = 0xE086;
inline constexpr char16_t kEmphasisOff = 0xE087;
inline constexpr char16_t kLineBreak = 0xE08A;
inline constexpr char16_t kUndefinedBase = 0xE0A0;
inline constexpr char16_t kDiacriticBase = 0xF000;

constexpr bool IsSelectorCode(char16_t v) { return v >= 0xE000 && v <= 0xE01F; }
constexpr bool IsControlCode(char16_t v) { return v >= 0xE000 && v <= 0xE09F; }
constexpr bool IsC1ControlCode(char16_t v) { return v >= 0xE080 && v <= 0xE09F; }

// The Latin table of DVB text, used when a text has no selector.
extern const TSBCSCodeTable ISO6937CodeTable;
// ISO/IEC 8859-n at index n, n = 1..11 and 13..15 (0 and 12 are empty).
extern const std::array<TSBCSCodeTable, 16> ISO8859CodeTables;

// For a 7-bit byte the column of a base letter (space 1, then A..Z and a..z
// that carry diacritics, up to 39); 0 for every other byte.
extern const std::array<std::uint8_t, 128> ISO6937BasicLetterIndexTable;
inline constexpr int kAccentedLetterColumns = 40;
inline constexpr int kDiacriticCount = 13;
// One row of 40 entries per diacritic byte (C1..C8, CA, CB, CD, CE, CF):
// the composed letter of each column, or U+F000 + the spacing form of the
// mark where the pair does not compose (always in column 0).
extern const std::array<char16_t, kDiacriticCount * kAccentedLetterColumns> ISO6937AccentedLetterCodeTable;
// The diacritic byte of a row of that table, and the base letter of a
// column (0 for column 0).
std::uint8_t ISO6937DiacriticByte(int row);
char16_t ISO6937BaseLetter(int column);

// The lead-byte table of the EUC forms of KS X 1001 and GB 2312: ASCII, the
// C0 and C1 codes, and for each lead byte L = 0xA1..0xFE the value
// 0x8000 + (L - 0xA1) * 256, the start of its row in the double-byte map.
extern const TSBCSCodeTable EUCLeadByteTable;
inline constexpr char16_t kLeadByteBase = 0x8000;

}  // namespace vudodu::dvb
