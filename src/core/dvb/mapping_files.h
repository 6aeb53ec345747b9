#pragma once
// The Unicode mapping files of the double-byte tables. The user names one
// file per table, in the line form of the published mapping tables:
//
//   0x2121<TAB>0x3000<TAB># IDEOGRAPHIC SPACE
//
// a six-character code field, blanks, a six-character Unicode field, and
// optionally blanks and a "#" comment; lines that begin with "#" are
// comments. KS X 1001 and GB 2312 files list row/cell codes 0x2121..0x7E7E;
// the map read from them is cached in a binary file beside the text (same
// name, extension ".bin", see mapping_cache.h), which later loads read
// instead of the text as long as the text is unchanged. Big5 files list Big5
// codes 0xA140..0xF9FE and have no cache.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/messages.h"
#include "dvb/huffman.h"

namespace vudodu::dvb {

inline constexpr std::uint16_t kDbcsFirstCode = 0x2121;
inline constexpr std::uint16_t kDbcsLastCode = 0x7E7E;
inline constexpr std::size_t kDbcsMapSize = kDbcsLastCode - kDbcsFirstCode + 1;  // 23 902
inline constexpr std::size_t kDbcsCacheFileSize = 2 * kDbcsMapSize;               // 47 804 bytes
inline constexpr std::uint16_t kBig5FirstCode = 0xA140;
inline constexpr std::uint16_t kBig5LastCode = 0xF9FE;
inline constexpr std::size_t kBig5MapSize = kBig5LastCode - kBig5FirstCode + 1;  // 22 719

// The loader's errors, with the file and the line they concern.
inline constexpr std::u16string_view kMappingFileError = u"Unbekannte Zeichenkodierung in der Unicode-Mapping-Datei!";
inline constexpr std::u16string_view kMappingLineError = u"Ungültige Zeile in der Unicode-Mapping-Datei.";
inline constexpr std::u16string_view kMappingEmptyError = u"Die Unicode-Mapping-Datei enthält keine Zuordnung.";

// KS X 1001 or GB 2312: the character of row/cell code c at c - 0x2121.
struct TExtDBCSCodeTable {
    std::vector<char16_t> Map = std::vector<char16_t>(kDbcsMapSize);
    bool Loaded = false;   // the map is complete
    bool Loading = false;  // a load began and did not complete (also after a failure)
};

// Big5: the character of Big5 code c at c - 0xA140.
struct TExtUCS2Subset {
    std::vector<char16_t> Map = std::vector<char16_t>(kBig5MapSize);
    bool Loaded = false;
    bool Loading = false;
};

// Reads the next six characters as a number ("0x" or "$" with hexadecimal
// digits, or decimal digits) and moves position past them; a field that is
// no number reads as 0 and leaves position where it was.
std::uint32_t ReadCodeField(std::u16string_view text, std::size_t& position);

// Stores the lines of a mapping text in map (index code - firstCode); later
// lines overwrite earlier ones. stopPosition, when given, receives the
// position in the line where reading ended (the end of the text when complete).
TableParse ParseMappingText(std::u16string_view text, std::uint16_t firstCode, std::uint16_t lastCode,
                            std::span<char16_t> map, std::size_t* stopPosition = nullptr);

// Both loaders do nothing while the table is loaded or a load is pending; a
// caller that wants to load again clears both flags first. A missing,
// unreadable or malformed file, or one that maps no code, leaves Loading set
// and writes no cache. A code out of range is reported to sink as an error
// (kMappingFileError with the file and the line), and so is a file that
// cannot be read; a malformed line (kMappingLineError with the file and the
// line) and a file without any mapping (kMappingEmptyError) as warnings. A
// missing file is reported by nobody here: the caller knows what it asked for.
void LoadDBCSMap(TExtDBCSCodeTable& table, const std::string& fileName, const MessageSink& sink);
void LoadBig5Map(TExtUCS2Subset& table, const std::string& fileName, const MessageSink& sink);

// The cache file of a KS X 1001 or GB 2312 mapping file.
std::string CacheFileName(std::string_view mappingFileName);

}  // namespace vudodu::dvb
