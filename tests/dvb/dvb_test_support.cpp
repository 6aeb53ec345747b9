/*
 * Implements the DVB test helpers: hex text to bytes and back, one-call decoding, catalogue lookup
 * by name, and reference data taken from the C library's iconv. Converter wraps one iconv handle
 * that turns a one- or two-byte code into a single UTF-16 unit. IconvByte, IconvCharacter and
 * MappingFileText each build a fresh Converter, so no shift state carries over between calls.
 * MappingFileText walks the whole code range of a double-byte charset and writes one line per
 * converted code. Utf16LeFile re-encodes such text for the file-form tests.
 */
#include "dvb_test_support.h"

#ifndef _WIN32
#include <iconv.h>
#endif

#include <cstdio>
#include <stdexcept>

#include "base/utf.h"
#include "dvb/ascii.h"
#include "dvb/dvb_text.h"

namespace vudodu::dvb::testing {
namespace {

#ifdef _WIN32
// Never used: every test that needs the tables skips first.
class Converter {
public:
    // Throwing makes any accidental use end the test with an exception instead of producing empty
    // reference data.
    explicit Converter(const char* from) { throw std::runtime_error(std::string("no iconv for ") + from); }
    char16_t Convert(std::uint8_t, std::uint8_t) { return 0; }
    char16_t Convert(std::vector<std::uint8_t>) { return 0; }
};
#else
class Converter {
public:
    // Converts from the given charset to UTF-16LE. iconv_open signals failure with (iconv_t)-1.
    explicit Converter(const char* from) : handle_(iconv_open("UTF-16LE", from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("iconv lacks ") + from);
    }
    ~Converter() { iconv_close(handle_); }
    // Copying is deleted so that the handle is closed exactly once, by the destructor.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // The single UTF-16 unit of a one- or two-byte code, 0 for none.
    char16_t Convert(std::uint8_t lead, std::uint8_t trail) { return Convert({lead, trail}); }
    // First resets the shift state with a null-input call. The result counts only when all input
    // was consumed and exactly two output bytes came out. A character needing a surrogate pair (4
    // bytes) or none at all gives 0. Example: ISO-8859-1 byte 0xE9 yields E9 00, reassembled low
    // byte first as 0x00E9.
    char16_t Convert(std::vector<std::uint8_t> code) {
        char out[8] = {};
        char* inPointer = reinterpret_cast<char*>(code.data());
        char* outPointer = out;
        std::size_t inLeft = code.size(), outLeft = sizeof out;
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        const std::size_t result = iconv(handle_, &inPointer, &inLeft, &outPointer, &outLeft);
        if (result == static_cast<std::size_t>(-1) || inLeft != 0 || sizeof out - outLeft != 2) return 0;
        return static_cast<char16_t>(static_cast<std::uint8_t>(out[0]) | static_cast<std::uint8_t>(out[1]) << 8);
    }

private:
    iconv_t handle_;
};
#endif

// Picks the iconv charset name for each mapping table.
const char* IconvName(MappingTable table) {
    switch (table) {
        case MappingTable::Ksx1001: return "EUC-KR";
        case MappingTable::Gb2312: return "GB2312";
        case MappingTable::Big5: return "BIG5";
    }
    return "";
}

}  // namespace

// Characters that are not hex digits, such as spaces, are skipped, so "05 41" and "0541" give the
// same bytes. A final lone digit is dropped.
std::vector<std::uint8_t> Hex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    int high = -1;
    for (const char c : hex) {
        const int digit = HexDigitValue(static_cast<unsigned char>(c));
        if (digit < 0) continue;
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high << 4 | digit));
            high = -1;
        }
    }
    return bytes;
}

// Writes uppercase two-digit bytes separated by single spaces. The buffer of 4 holds a space, two
// digits and the terminator; empty input gives an empty string.
std::string ToHex(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    char buffer[4];
    for (const std::uint8_t byte : bytes) {
        std::snprintf(buffer, sizeof buffer, "%s%02X", text.empty() ? "" : " ", byte);
        text += buffer;
    }
    return text;
}

std::u16string Decode(std::string_view hex, std::uint16_t flags, const TEncodingInformation* preset,
                      TextContext* context) {
    return DecodeTextToString(Hex(hex), TextOptions{flags, preset, context});
}

const TEncodingInformation& Encoding(std::string_view name) {
    const TEncodingInformation* encoding = FindEncoding(name);
    if (!encoding) throw std::runtime_error("no encoding " + std::string(name));
    return *encoding;
}

char16_t IconvCharacter(MappingTable table, std::uint8_t lead, std::uint8_t trail) {
    Converter converter(IconvName(table));
    return converter.Convert(lead, trail);
}

char16_t IconvByte(const char* charset, std::uint8_t byte) {
    Converter converter(charset);
    return converter.Convert(std::vector<std::uint8_t>{byte});
}

// Lines start with '#' for the header. Zero results are skipped, so only codes that iconv maps to
// one unit appear.
std::string MappingFileText(MappingTable table) {
    Converter converter(IconvName(table));
    std::string text = "#\n#\tName: generated from iconv " + std::string(IconvName(table)) + "\n#\n";
    char line[64];
    const auto add = [&](unsigned code, char16_t character) {
        if (character == 0) return;
        std::snprintf(line, sizeof line, "0x%04X\t0x%04X\t# from iconv\n", code, static_cast<unsigned>(character));
        text += line;
    };
    if (table == MappingTable::Big5) {
        // Big5 lead bytes run from 0xA1 to 0xF9. Trail bytes run from 0x40 to 0x7E and from 0xA1
        // to 0xFE, skipping the gap between.
        for (unsigned lead = 0xA1; lead <= 0xF9; ++lead)
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail)
                if (trail <= 0x7E || trail >= 0xA1)
                    add(lead << 8 | trail, converter.Convert(static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail)));
    } else {
        // EUC rows and cells run from 0x21 to 0x7E. The file lists that code, while iconv sees
        // both bytes with the high bit set: 0x3021 is converted as B0 A1.
        for (unsigned row = 0x21; row <= 0x7E; ++row)
            for (unsigned cell = 0x21; cell <= 0x7E; ++cell)
                add(row << 8 | cell, converter.Convert(static_cast<std::uint8_t>(row | 0x80),
                                                       static_cast<std::uint8_t>(cell | 0x80)));
    }
    return text;
}

// An optional FF FE mark, then each unit low byte first: "A" becomes 41 00.
std::vector<std::uint8_t> Utf16LeFile(std::string_view text, bool byteOrderMark) {
    std::vector<std::uint8_t> bytes;
    if (byteOrderMark) bytes = {0xFF, 0xFE};
    for (const char16_t unit : Utf8ToUtf16(text)) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

}  // namespace vudodu::dvb::testing
