#include "chartables/chart_output.h"

#include <cctype>
#include <cstdio>

#include "base/utf.h"
#include "platform/character_names.h"

namespace vudodu::chartables {
namespace {

constexpr const char* kLineEnd = "\r\n";

std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

std::string CodeText(const ChartEntry& entry) { return "0x" + Hex(entry.Code, 2); }

std::string CodePointText(const ChartEntry& entry) {
    return entry.Character ? "U+" + Hex(entry.Character, 4) : "-";
}

bool IsCombiningMark(char32_t c) { return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489); }

// What the chart shows of a character: combining marks on a dotted circle,
// nothing for a space.
std::string Glyph(char32_t c) {
    std::string text;
    if (c == 0 || c == 0x20 || c == 0xA0) return text;
    if (IsCombiningMark(c)) AppendUtf8(text, 0x25CC);
    AppendUtf8(text, c);
    return text;
}

std::string NameText(const ChartEntry& entry) {
    std::string name = entry.Character ? platform::CharacterName(entry.Character) : std::string();
    if (!entry.Note.empty()) name += name.empty() ? entry.Note : " (" + entry.Note + ")";
    return name;
}

std::string Padded(std::string text, std::size_t width) {
    const std::size_t length = Utf8ToUtf32(text).size();
    if (length < width) text.append(width - length, ' ');
    return text;
}

// Markup characters of wiki tables and of HTML become numeric entities.
std::string WikiGlyph(char32_t c) {
    if (c == 0) return {};
    if (c < 0x80 && !std::isalnum(static_cast<unsigned char>(c))) return "&#x" + Hex(c, 2) + ";";
    return Glyph(c);
}

}  // namespace

std::string ChartsText(std::span<const CharacterChart> charts) {
    std::string text;
    for (const CharacterChart& chart : charts) {
        text += chart.Title + kLineEnd + std::string(Utf8ToUtf32(chart.Title).size(), '=') + kLineEnd;
        text += Padded("Code", 6) + Padded("Unicode", 10) + Padded("Zeichen", 9) + "Name" + kLineEnd;
        for (const ChartEntry& entry : chart.Entries)
            text += Padded(CodeText(entry), 6) + Padded(CodePointText(entry), 10) + Padded(Glyph(entry.Character), 9) +
                    NameText(entry) + kLineEnd;
        text += kLineEnd;
    }
    return text;
}

std::string ChartsWiki(std::span<const CharacterChart> charts) {
    std::string text;
    for (const CharacterChart& chart : charts) {
        text += "== " + chart.Title + " ==" + kLineEnd;
        text += std::string("{| class=\"wikitable sortable\"") + kLineEnd;
        text += std::string("! Code !! Unicode !! Zeichen !! Name") + kLineEnd;
        for (const ChartEntry& entry : chart.Entries) {
            text += std::string("|-") + kLineEnd;
            text += "| " + CodeText(entry) + " || " + CodePointText(entry) + " || " + WikiGlyph(entry.Character) +
                    " || " + NameText(entry) + kLineEnd;
        }
        text += std::string("|}") + kLineEnd + kLineEnd;
    }
    return text;
}

}  // namespace vudodu::chartables
