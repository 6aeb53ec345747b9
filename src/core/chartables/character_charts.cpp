#include "chartables/character_charts.h"

#include <array>
#include <optional>
#include <set>

#include "dvb/code_tables.h"
#include "dvb/encoding_catalogue.h"
#include "teletext/character_sets.h"
#include "teletext/glyph_resolution.h"

namespace vudodu::chartables {
namespace {

// The non-spacing marks of the ISO/IEC 6937 diacritic bytes C1..C8, CA, CB,
// CD, CE, CF; the mark precedes the letter it belongs to.
constexpr std::array<char32_t, dvb::kDiacriticCount> kIso6937Marks = {
    0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307, 0x0308, 0x030A, 0x0327, 0x030B, 0x0328, 0x030C};

bool IsPrivateUse(char32_t c) { return c >= 0xE000 && c <= 0xF8FF; }

std::optional<ChartEntry> DvbEntry(std::uint8_t code, char16_t value) {
    if (dvb::IsSelectorCode(value)) return std::nullopt;
    switch (value) {
        case dvb::kEmphasisOn: return ChartEntry{code, 0, "Steuerzeichen: Hervorhebung ein"};
        case dvb::kEmphasisOff: return ChartEntry{code, 0, "Steuerzeichen: Hervorhebung aus"};
        case dvb::kLineBreak: return ChartEntry{code, 0, "Steuerzeichen: Zeilenumbruch"};
        default: break;
    }
    if (dvb::IsC1ControlCode(value)) return std::nullopt;
    if (value >= dvb::kDiacriticBase) {
        const int row = (value - dvb::kDiacriticBase) / dvb::kAccentedLetterColumns;
        return ChartEntry{code, kIso6937Marks[static_cast<std::size_t>(row)],
                          "diakritisches Zeichen vor dem Grundbuchstaben"};
    }
    if (value == dvb::kUndefinedPosition || IsPrivateUse(value)) return ChartEntry{code, 0, "nicht belegt"};
    return ChartEntry{code, value, {}};
}

CharacterChart DvbChart(const dvb::TEncodingInformation& encoding) {
    CharacterChart chart{"DVB-Text: " + std::string(encoding.Name), {}};
    for (int code = 0x20; code <= 0xFF; ++code)
        if (auto entry = DvbEntry(static_cast<std::uint8_t>(code), (*encoding.CodeTable)[static_cast<std::size_t>(code)]))
            chart.Entries.push_back(std::move(*entry));
    return chart;
}

// The block mosaic of sextant bits 0..5 (top left, top right, middle left,
// middle right, bottom left, bottom right) in the Unicode sextant block,
// which leaves out the patterns that the half and full blocks already have.
char32_t SextantCharacter(unsigned bits) {
    switch (bits) {
        case 0: return 0x0020;
        case 21: return 0x258C;  // left half block
        case 42: return 0x2590;  // right half block
        case 63: return 0x2588;  // full block
        default: return 0x1FB00 + bits - 1 - (bits > 21 ? 1 : 0) - (bits > 42 ? 1 : 0);
    }
}

// Private glyphs with a Unicode character of their own; other private codes
// are positions without a character.
ChartEntry WithoutPrivateCodes(ChartEntry entry) {
    if (entry.Character == teletext::kTurkishLiraGlyph) return {entry.Code, 0x20BA, entry.Note};
    if (IsPrivateUse(entry.Character)) return {entry.Code, 0, entry.Note.empty() ? "nicht belegt" : entry.Note};
    return entry;
}

ChartEntry TeletextEntry(std::uint8_t code, teletext::GlyphCode glyph, const teletext::TTTEncodingInformation* set) {
    using namespace teletext;
    if (set && set->NationalOptions && IsNationalOption(glyph))
        return WithoutPrivateCodes({code, (*set->NationalOptions)[glyph - kNationalOptionFirst], "nationale Option"});
    if (IsBlockMosaic(glyph)) return {code, SextantCharacter(glyph & 0x3F), "zusammenhängendes Blockmosaik"};
    if (IsBlastThrough(glyph))
        return {code, ResolveGlyphContextFree(glyph), "Zeichen des G0-Satzes im Mosaikmodus"};
    if (IsSmoothMosaic(glyph)) return {code, 0, "glattes Mosaik oder Linienelement, nur als Grafik"};
    if (glyph == kDotBelowGlyph) return {code, 0x0323, "Punkt unten als eigenes Zeichen"};
    const char* note = IsArabicCode(glyph) ? "arabischer Buchstabe in der Form der Tabelle" : "";
    return WithoutPrivateCodes({code, ResolveGlyphContextFree(glyph), note});
}

CharacterChart TeletextChart(std::string title, const teletext::GlyphTable& table,
                             const teletext::TTTEncodingInformation* set = nullptr) {
    CharacterChart chart{std::move(title), {}};
    for (int code = 0x20; code <= 0x7F; ++code)
        chart.Entries.push_back(TeletextEntry(static_cast<std::uint8_t>(code), table[static_cast<std::size_t>(code)], set));
    return chart;
}

}  // namespace

std::vector<CharacterChart> DvbCharts() {
    std::vector<CharacterChart> charts;
    std::set<const dvb::TSBCSCodeTable*> seen;
    for (const dvb::TEncodingInformation& encoding : dvb::Encodings())
        if (encoding.EncodingType == dvb::etSBCSCodeTable && encoding.CodeTable && seen.insert(encoding.CodeTable).second)
            charts.push_back(DvbChart(encoding));
    return charts;
}

std::vector<CharacterChart> TeletextCharts() {
    using namespace teletext;
    std::vector<CharacterChart> charts;
    for (const TTTEncodingInformation& set : AllG0Sets())
        charts.push_back(TeletextChart("Videotext G0: " + std::string(set.Name), *set.G0, &set));
    for (const TTTG2EncodingInformation& set : AllG2Sets())
        charts.push_back(TeletextChart("Videotext G2: " + std::string(set.Name), *set.G2));
    charts.push_back(TeletextChart("Videotext G1: Blockmosaik", BlockMosaicsG1Table()));
    for (const TTTMosaicsEncodingInformation* mosaics : {&MosaicsLevel25(), &MosaicsLevel15()})
        charts.push_back(TeletextChart("Videotext G3: " + std::string(mosaics->Name), *mosaics->G3));
    return charts;
}

}  // namespace vudodu::chartables
