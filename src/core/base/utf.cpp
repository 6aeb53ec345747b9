/*
 * Converts text between UTF-8, UTF-16 and UTF-32 without throwing. DecodeUtf8At and the two Append
 * functions handle one code point each, and every whole-string conversion loops over them; UTF-16
 * to UTF-8 goes by way of UTF-32. Malformed bytes, lone surrogates and values above U+10FFFF
 * become U+FFFD, both when read and when written.
 */
#include "base/utf.h"

namespace vudodu {
namespace {

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool IsValidScalar(char32_t c) { return c <= 0x10FFFF && !IsSurrogate(c); }

}  // namespace

// pos must be below text.size(), because the lead byte is read without a check. Example: for E2 82
// AC the value starts at 2, becomes (2 << 6) | 0x02 = 0x82, then (0x82 << 6) | 0x2C = 0x20AC,
// which passes the 0x800 minimum, so pos moves by three.
char32_t DecodeUtf8At(std::string_view text, std::size_t& pos, bool* valid) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++pos;
        if (valid) *valid = true;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    }
    // A continuation byte, or a byte of 0xF8 or above, leaves length 0 as a lead. A sequence cut
    // off by the end also fails here, and because pos then moves by only one, each following byte
    // is decoded again on its own.
    bool ok = length != 0 && pos + length <= text.size();
    for (std::size_t i = 1; ok && i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) ok = false;
        else value = (value << 6) | (next & 0x3F);
    }
    // The minimum rejects overlong forms such as C0 80 (value 0). The scalar test rejects encoded
    // surrogates and leads F5 to F7, whose values lie above U+10FFFF.
    ok = ok && value >= minimum && IsValidScalar(value);
    if (valid) *valid = ok;
    if (!ok) {
        ++pos;
        return kReplacementCharacter;
    }
    pos += length;
    return value;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (!IsValidScalar(c)) c = kReplacementCharacter;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

void AppendUtf16(std::u16string& out, char32_t c) {
    if (!IsValidScalar(c)) c = kReplacementCharacter;
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        // Example: U+1F600 minus 0x10000 is 0xF600; its top ten bits 0x3D and its low ten bits
        // 0x200 give the pair D83D DE00.
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

std::u32string Utf8ToUtf32(std::string_view text) {
    std::u32string out;
    // Each code point takes at least one byte, so the byte count is an upper bound on the output.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) out.push_back(DecodeUtf8At(text, pos));
    return out;
}

std::u32string Utf16ToUtf32(std::u16string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        // Only a high surrogate directly followed by a low one combines; any other surrogate unit
        // becomes U+FFFD.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            out.push_back(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            out.push_back(IsSurrogate(unit) ? kReplacementCharacter : unit);
        }
    }
    return out;
}

std::string Utf32ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text) AppendUtf8(out, c);
    return out;
}

std::u16string Utf32ToUtf16(std::u32string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (const char32_t c : text) AppendUtf16(out, c);
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) AppendUtf16(out, DecodeUtf8At(text, pos));
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) { return Utf32ToUtf8(Utf16ToUtf32(text)); }

}  // namespace vudodu
