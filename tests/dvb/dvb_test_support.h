#pragma once
// Small helpers of the DVB text tests: byte runs written in hex, one-call
// decoding, and Unicode mapping files written from the system's iconv tables.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dvb/encoding_catalogue.h"
#include "dvb/text_context.h"

// The reference tables come from the C library's iconv. Windows has none;
// there the tests built on them skip (the Linux build runs them).
#ifdef _WIN32
#define VUDODU_SKIP_WITHOUT_ICONV() GTEST_SKIP() << "no iconv on Windows for the reference tables"
#else
#define VUDODU_SKIP_WITHOUT_ICONV() static_cast<void>(0)
#endif

namespace vudodu::dvb::testing {

// "05 41 6E" or "05416E" -> bytes.
std::vector<std::uint8_t> Hex(std::string_view hex);
std::string ToHex(const std::vector<std::uint8_t>& bytes);

std::u16string Decode(std::string_view hex, std::uint16_t flags = 0, const TEncodingInformation* preset = nullptr,
                      TextContext* context = nullptr);

// A catalogue record by its short name ("ISO/IEC 8859-2"); fails the test when absent.
const TEncodingInformation& Encoding(std::string_view name);

enum class MappingTable { Ksx1001, Gb2312, Big5 };

// A mapping file in the line form of the published tables
// ("0x3021<TAB>0xAC00<TAB># ..."), as 8-bit text, with every code that
// iconv's EUC-KR, GB2312 or BIG5 converter maps to one UTF-16 unit.
std::string MappingFileText(MappingTable table);
// The same text as UTF-16 little-endian, with or without byte-order mark.
std::vector<std::uint8_t> Utf16LeFile(std::string_view text, bool byteOrderMark);

// The character iconv gives for one byte of a single-byte charset
// ("ISO-8859-5"), 0 when it has none.
char16_t IconvByte(const char* charset, std::uint8_t byte);
// The character iconv gives for a double-byte code, 0 when it has none.
char16_t IconvCharacter(MappingTable table, std::uint8_t lead, std::uint8_t trail);

}  // namespace vudodu::dvb::testing
