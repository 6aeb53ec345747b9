#pragma once
// Freesat Huffman-coded text. Freesat compresses programme guide texts with
// codes that depend on the previous symbol; the two code tables are text
// files the user supplies ("freesat.t1", "freesat.t2"), one line per code:
//
//   context symbol ":" bit string ":" next symbol ":"
//
// A symbol is "START", "STOP", "ESCAPE", "0x" with two hexadecimal digits,
// or the character itself. START is the context of the first code; after
// ESCAPE, raw bytes follow (UTF-8 for characters beyond ASCII) until one
// below 0x80 becomes the context again; STOP ends the text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/messages.h"
#include "dvb/coding_output.h"

namespace vudodu::dvb {

inline constexpr std::uint8_t kHuffmanStart = 0;
inline constexpr std::uint8_t kHuffmanEscape = 1;
inline constexpr std::uint8_t kHuffmanStop = 2;
inline constexpr std::size_t kHuffmanSymbols = 128;

inline constexpr std::u16string_view kHuffmanFileError = u"Unknown text coding in Huffman file!";

struct THuffmanCode {
    std::uint32_t Pattern = 0;  // left-aligned: the first bit of the code is bit 31
    std::uint8_t Length = 0;    // in bits, 1..32
    std::uint8_t Next = 0;      // the symbol it stands for, the next context
};

struct HuffmanTable {
    // Per context symbol, its codes in file order.
    std::array<std::vector<THuffmanCode>, kHuffmanSymbols> Codes;
    bool Loaded = false;   // the table is complete
    bool Loading = false;  // a load began and did not complete (also after a failure)

    void Clear() { *this = HuffmanTable{}; }
};

// "freesat.t1" or "freesat.t2" in folder; the bare name without a folder.
std::string HuffmanTableFileName(const std::string& folder, int number);

enum class TableParse {
    Complete,
    Malformed,    // a line that is not a code line; what came before it is kept
    UnknownCode,  // a symbol or code outside its range
};

// Appends the codes of the lines of text to table (flags untouched). Lines
// that begin with "#" followed by anything but ":" are comments.
// stopPosition, when given, receives the position in the line where reading
// ended (the end of the text when complete).
TableParse ParseHuffmanTable(std::u16string_view text, HuffmanTable& table, std::size_t* stopPosition = nullptr);

// Loads the table file unless the table is loaded or a load is pending.
// A missing, unreadable or malformed file leaves Loading set; a symbol out
// of range also reports "Unknown text coding in Huffman file!" to sink, with
// the file and the line.
void LoadHuffmanTable(HuffmanTable& table, const std::string& fileName, const MessageSink& sink);

// Decodes Huffman-coded bytes (after the selector) into out and returns the
// offset just past the last byte whose bits were used. Bits that no code
// matches end the text with "..." and the remaining bytes as "[XX]".
std::size_t HuffmanDecode(TextOutput& out, std::span<const std::uint8_t> source, const HuffmanTable& table);

}  // namespace vudodu::dvb
