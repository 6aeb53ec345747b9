/*
 * Defines the teletext character-set catalogue as function-local static tables: five G2 sets,
 * twenty-four G0 sets, nine groups of eight options, and two mosaic sets. Each G0 set pairs a
 * glyph table with an optional national option table and a G2 set. Each table is built on its
 * first call, and later tables point into earlier ones. The public functions hand out spans,
 * pointers or references into these static arrays, which stay valid for the rest of the program.
 */
#include "teletext/character_sets.h"

namespace vudodu::teletext {
namespace {

// National option subsets, positions 0x23 0x24 0x40 0x5B 0x5C 0x5D 0x5E 0x5F 0x60 0x7B 0x7C 0x7D 0x7E.
constexpr NationalOptionTable kStandardOptions = {0x0023, 0x00A4, 0x0040, 0x005B, 0x005C, 0x005D, 0x005E,
                                                  0x005F, 0x0060, 0x007B, 0x007C, 0x007D, 0x007E};
// Each table below gives, for those same thirteen positions and in the same order, the characters
// of one national subset; a Latin-based G0 set refers to one of them.
constexpr NationalOptionTable kCzechOptions = {0x0023, 0x016F, 0x010D, 0x0165, 0x017E, 0x00FD, 0x00ED,
                                               0x0159, 0x00E9, 0x00E1, 0x011B, 0x00FA, 0x0161};
constexpr NationalOptionTable kEnglishOptions = {0x00A3, 0x0024, 0x0040, 0x2190, 0x00BD, 0x2192, 0x2191,
                                                 0x0023, 0x2015, 0x00BC, 0x2225, 0x00BE, 0x00F7};
constexpr NationalOptionTable kEstonianOptions = {0x0023, 0x00F5, 0x0160, 0x00C4, 0x00D6, 0x017D, 0x00DC,
                                                  0x00D5, 0x0161, 0x00E4, 0x00F6, 0x017E, 0x00FC};
constexpr NationalOptionTable kFrenchOptions = {0x00E9, 0x00EF, 0x00E0, 0x00EB, 0x00EA, 0x00F9, 0x00EE,
                                                0x0023, 0x00E8, 0x00E2, 0x00F4, 0x00FB, 0x00E7};
constexpr NationalOptionTable kGermanOptions = {0x0023, 0x0024, 0x00A7, 0x00C4, 0x00D6, 0x00DC, 0x005E,
                                                0x005F, 0x00B0, 0x00E4, 0x00F6, 0x00FC, 0x00DF};
constexpr NationalOptionTable kItalianOptions = {0x00A3, 0x0024, 0x00E9, 0x00B0, 0x00E7, 0x2192, 0x2191,
                                                 0x0023, 0x00F9, 0x00E0, 0x00F2, 0x00E8, 0x00EC};
constexpr NationalOptionTable kLettishOptions = {0x0023, 0x0024, 0x0160, 0x0117, 0x0119, 0x017D, 0x010D,
                                                 0x016B, 0x0161, 0x0105, 0x0173, 0x017E, 0x012F};
constexpr NationalOptionTable kPolishOptions = {0x0023, 0x0144, 0x0105, 0x017B, 0x015A, 0x0141, 0x0107,
                                                0x00F3, 0x0119, 0x017C, 0x015B, 0x0142, 0x017A};
constexpr NationalOptionTable kPortugueseOptions = {0x00E7, 0x0024, 0x00A1, 0x00E1, 0x00E9, 0x00ED, 0x00F3,
                                                    0x00FA, 0x00BF, 0x00FC, 0x00F1, 0x00E8, 0x00E0};
constexpr NationalOptionTable kRomanianOptions = {0x0023, 0x00A4, 0x021A, 0x00C2, 0x0218, 0x0102, 0x00CE,
                                                  0x0131, 0x021B, 0x00E2, 0x0219, 0x0103, 0x00EE};
constexpr NationalOptionTable kSerbianOptions = {0x0023, 0x00CB, 0x010C, 0x0106, 0x017D, 0x0110, 0x0160,
                                                 0x00EB, 0x010D, 0x0107, 0x017E, 0x0111, 0x0161};
constexpr NationalOptionTable kSwedishOptions = {0x0023, 0x00A4, 0x00C9, 0x00C4, 0x00D6, 0x00C5, 0x00DC,
                                                 0x005F, 0x00E9, 0x00E4, 0x00F6, 0x00E5, 0x00FC};
constexpr NationalOptionTable kTurkishOptions = {0xE080, 0x011F, 0x0130, 0x015E, 0x00D6, 0x00C7, 0x00DC,
                                                 0x011E, 0x0131, 0x015F, 0x00F6, 0x00E7, 0x00FC};

// Positions in G2Sets; the enum order must match the order of its initializer, because other
// tables index by it.
enum G2Index { g2Latin, g2Cyrillic, g2Greek, g2Arabic, g2Persian };

// Built at first use: the tables live in another translation unit.
const std::array<TTTG2EncodingInformation, 5>& G2Sets() {
    // The Cyrillic and Greek G2 sets take the Latin diacritics, while the Arabic and Persian ones
    // take none.
    static const std::array<TTTG2EncodingInformation, 5> sets = {{
        {0x00, "Lateinisch", &LatinG2Table(), &LatinDiacritics()},
        {0x20, "Kyrillisch", &CyrillicG2Table(), &LatinDiacritics()},
        {0x37, "Griechisch", &GreekG2Table(), &LatinDiacritics()},
        {0x47, "Arabisch", &ArabicG2Table(), &NoDiacritics()},
        {0xC7, "Persisch", &PersianG2Table(), &NoDiacritics()},
    }};
    return sets;
}

// Positions in G0Sets, whose rows must stay in this order; g0Count sizes the array and equals its
// twenty-four rows.
enum G0Index {
    g0Standard, g0English, g0German, g0Swedish, g0Italian, g0French, g0Portuguese, g0Czech, g0Polish,
    g0Turkish, g0Serbian, g0Romanian, g0Estonian, g0Lettish, g0Cyrillic1, g0Cyrillic2, g0Cyrillic3, g0Greek,
    g0StandardArabic, g0EnglishArabic, g0FrenchArabic, g0Arabic, g0Persian, g0Hebrew, g0Count
};

const std::array<TTTEncodingInformation, g0Count>& G0Sets() {
    // These static references get G2Sets and the Latin glyph table built before this array, whose
    // rows point into them.
    static const auto& g2 = G2Sets();
    static const GlyphTable& latin = LatinG0Table();
    // The Latin-based sets share one glyph table and differ in their option table and G2 set. The
    // three Latin variants with the Arabic G2 set reuse the standard, English and French options,
    // and sets with a glyph table of their own carry no option table.
    static const std::array<TTTEncodingInformation, g0Count> sets = {{
        {0x80, "Lateinisch Standard", &latin, &kStandardOptions, &g2[g2Latin]},
        {0x00, "Englisch", &latin, &kEnglishOptions, &g2[g2Latin]},
        {0x01, "Deutsch", &latin, &kGermanOptions, &g2[g2Latin]},
        {0x02, "Schwedisch/Finnisch/Ungarisch", &latin, &kSwedishOptions, &g2[g2Latin]},
        {0x03, "Italienisch", &latin, &kItalianOptions, &g2[g2Latin]},
        {0x04, "Französisch", &latin, &kFrenchOptions, &g2[g2Latin]},
        {0x05, "Portugiesisch/Spanisch", &latin, &kPortugueseOptions, &g2[g2Latin]},
        {0x06, "Tschechisch/Slowakisch", &latin, &kCzechOptions, &g2[g2Latin]},
        {0x08, "Polnisch", &latin, &kPolishOptions, &g2[g2Latin]},
        {0x16, "Türkisch", &latin, &kTurkishOptions, &g2[g2Latin]},
        {0x1D, "Serbisch/Kroatisch/Slowenisch", &latin, &kSerbianOptions, &g2[g2Latin]},
        {0x1F, "Rumänisch", &latin, &kRomanianOptions, &g2[g2Latin]},
        {0x22, "Estnisch", &latin, &kEstonianOptions, &g2[g2Latin]},
        {0x23, "Lettisch/Litauisch", &latin, &kLettishOptions, &g2[g2Latin]},
        {0x20, "Kyrillisch 1 (Serbisch/Kroatisch)", &Cyrillic1G0Table(), nullptr, &g2[g2Cyrillic]},
        {0x24, "Kyrillisch 2 (Russisch/Bulgarisch)", &Cyrillic2G0Table(), nullptr, &g2[g2Cyrillic]},
        {0x25, "Kyrillisch 3 (Ukrainisch)", &Cyrillic3G0Table(), nullptr, &g2[g2Cyrillic]},
        {0x37, "Griechisch", &GreekG0Table(), nullptr, &g2[g2Greek]},
        {0xC0, "Lateinisch Standard (Arabisch)", &latin, &kStandardOptions, &g2[g2Arabic]},
        {0x40, "Englisch (Arabisch)", &latin, &kEnglishOptions, &g2[g2Arabic]},
        {0x44, "Französisch (Arabisch)", &latin, &kFrenchOptions, &g2[g2Arabic]},
        {0x47, "Arabisch", &ArabicG0Table(), nullptr, &g2[g2Arabic]},
        {0xC7, "Persisch", &PersianG0Table(), nullptr, &g2[g2Persian]},
        {0x55, "Hebräisch", &HebrewG0Table(), nullptr, &g2[g2Arabic]},
    }};
    return sets;
}

// Positions in Groups; grCount sizes it. The Persian group has a position here but no designation
// value in GroupOfDesignation.
enum GroupIndex {
    grWestern, grCentral, grTurkish, grSouthEastern, grEastern, grGreekTurkish, grArabic, grPersian, grHebrew,
    grCount
};

const std::array<TTTEncodingGroup, grCount>& Groups() {
    static const auto& g2 = G2Sets();
    static const auto& s = G0Sets();
    // Designated set only / fallback only / designated set with its paired second set.
    const auto set = [](G0Index i) { return GroupOption{&s[i], nullptr, nullptr}; };
    const auto fallback = [](G0Index i) { return GroupOption{nullptr, &s[i], nullptr}; };
    const auto pair = [](G0Index i, G0Index second) { return GroupOption{&s[i], nullptr, &s[second]}; };
    // Each group carries its code, its name, a G2 set (none for the Cyrillic and Greek/Turkish
    // groups) and eight options. Seven of the Cyrillic group's options pair their set with
    // English.
    static const std::array<TTTEncodingGroup, grCount> groups = {{
        {0x00, 0, "Westeuropäisch", &g2[g2Latin],
         {set(g0English), set(g0German), set(g0Swedish), set(g0Italian), set(g0French), set(g0Portuguese),
          set(g0Czech), fallback(g0Romanian)}},
        {0x08, 0, "Mitteleuropäisch (Polnisch)", &g2[g2Latin],
         {set(g0Polish), set(g0German), set(g0Swedish), set(g0Italian), set(g0French), fallback(g0Serbian),
          set(g0Czech), fallback(g0Romanian)}},
        {0x10, 0, "Türkisch (Westeuropäisch)", &g2[g2Latin],
         {set(g0English), set(g0German), set(g0Swedish), set(g0Italian), set(g0French), set(g0Portuguese),
          set(g0Turkish), fallback(g0Romanian)}},
        {0x18, 7, "Südosteuropäisch (Rumänisch)", &g2[g2Latin],
         {fallback(g0Polish), fallback(g0German), fallback(g0Estonian), fallback(g0Lettish), fallback(g0French),
          pair(g0Serbian, g0Romanian), fallback(g0Czech), pair(g0Romanian, g0Serbian)}},
        {0x20, 0, "Osteuropäisch (Kyrillisch)", nullptr,
         {pair(g0Cyrillic1, g0English), pair(g0German, g0English), pair(g0Estonian, g0English),
          pair(g0Lettish, g0English), pair(g0Cyrillic2, g0English), pair(g0Cyrillic3, g0English),
          pair(g0Czech, g0English), fallback(g0Romanian)}},
        {0x30, 7, "Griechisch/Türkisch", nullptr,
         {fallback(g0English), fallback(g0German), fallback(g0Swedish), fallback(g0Italian), fallback(g0French),
          fallback(g0Portuguese), pair(g0Turkish, g0Greek), pair(g0Greek, g0Turkish)}},
        {0x40, 7, "Arabisch", &g2[g2Arabic],
         {pair(g0EnglishArabic, g0Arabic), fallback(g0German), fallback(g0Swedish), fallback(g0Italian),
          pair(g0FrenchArabic, g0Arabic), fallback(g0Portuguese), fallback(g0Turkish),
          pair(g0Arabic, g0EnglishArabic)}},
        {0xC0, 7, "Persisch", &g2[g2Persian],
         {pair(g0EnglishArabic, g0Persian), fallback(g0German), fallback(g0Swedish), fallback(g0Italian),
          pair(g0FrenchArabic, g0Persian), fallback(g0Portuguese), fallback(g0Turkish),
          pair(g0Persian, g0EnglishArabic)}},
        {0x50, 5, "Hebräisch/Arabisch", &g2[g2Arabic],
         {fallback(g0English), fallback(g0German), fallback(g0Swedish), fallback(g0Italian), fallback(g0French),
          pair(g0Hebrew, g0Arabic), fallback(g0Turkish), pair(g0Arabic, g0Hebrew)}},
    }};
    return groups;
}

const std::array<TTTMosaicsEncodingInformation, 2>& MosaicSets() {
    // Both mosaic sets share the block G1 table and differ only in their G3 table.
    static const std::array<TTTMosaicsEncodingInformation, 2> sets = {{
        {"Blockgrafik (Level 2.5)", &BlockMosaicsG1Table(), &SmoothMosaicsG3Table()},
        {"Blockgrafik (Level 1.5)", &BlockMosaicsG1Table(), &LineDrawingG3Level15Table()},
    }};
    return sets;
}

}  // namespace

// The spans cover the whole static arrays, in the order they were declared.
std::span<const TTTEncodingInformation> AllG0Sets() { return G0Sets(); }
std::span<const TTTG2EncodingInformation> AllG2Sets() { return G2Sets(); }
std::span<const TTTEncodingGroup> AllGroups() { return Groups(); }

// A linear search by code. The G0 codes are all distinct, so the one match is returned, and an
// unknown code gives nullptr.
const TTTEncodingInformation* FindG0Set(int code) {
    for (const auto& set : G0Sets())
        if (set.Code == code) return &set;
    return nullptr;
}

// The group codes are distinct too; e.g. 0xC0 finds the Persian group, which GroupOfDesignation
// never returns.
const TTTEncodingGroup* FindGroup(int code) {
    for (const auto& group : Groups())
        if (group.Code == code) return &group;
    return nullptr;
}

const TTTEncodingGroup* GroupOfDesignation(int designationBits6To3) {
    // Values 5, 7 and 9 and anything outside 0–10 give nullptr; e.g. 3 gives the South-Eastern
    // group and 10 the Hebrew/Arabic one.
    switch (designationBits6To3) {
        case 0: return &Groups()[grWestern];
        case 1: return &Groups()[grCentral];
        case 2: return &Groups()[grTurkish];
        case 3: return &Groups()[grSouthEastern];
        case 4: return &Groups()[grEastern];
        case 6: return &Groups()[grGreekTurkish];
        case 8: return &Groups()[grArabic];
        case 10: return &Groups()[grHebrew];
        default: return nullptr;
    }
}

// Each returns a reference into a static array, so it stays valid for as long as the program runs.
const TTTEncodingInformation& StandardLatinSet() { return G0Sets()[g0Standard]; }
const TTTEncodingInformation& StandardLatinArabicSet() { return G0Sets()[g0StandardArabic]; }
const TTTEncodingInformation& ArabicSet() { return G0Sets()[g0Arabic]; }
const TTTEncodingInformation& PersianSet() { return G0Sets()[g0Persian]; }
const TTTEncodingGroup& WesternEuropeanGroup() { return Groups()[grWestern]; }
const TTTEncodingGroup& PersianGroup() { return Groups()[grPersian]; }
const TTTG2EncodingInformation& LatinG2Set() { return G2Sets()[g2Latin]; }
const TTTG2EncodingInformation& ArabicG2Set() { return G2Sets()[g2Arabic]; }
const TTTG2EncodingInformation& PersianG2Set() { return G2Sets()[g2Persian]; }
const TTTMosaicsEncodingInformation& MosaicsLevel25() { return MosaicSets()[0]; }
const TTTMosaicsEncodingInformation& MosaicsLevel15() { return MosaicSets()[1]; }

// The same nine groups as Groups(), as pointers in the same order.
std::span<const TTTEncodingGroup* const> GroupList() {
    static const auto& g = Groups();
    static const std::array<const TTTEncodingGroup*, grCount> list = {
        &g[grWestern], &g[grCentral],      &g[grTurkish], &g[grSouthEastern], &g[grEastern],
        &g[grGreekTurkish], &g[grArabic], &g[grPersian], &g[grHebrew]};
    return list;
}

std::span<const TTTEncodingInformation* const> DefaultG0G2List() {
    static const auto& s = G0Sets();
    // Twenty-five entries: a null entry first, then all twenty-four G0 sets in an order of their
    // own, so a position in this list is not a G0Index.
    static const std::array<const TTTEncodingInformation*, 25> list = {
        nullptr,            &s[g0Standard],    &s[g0StandardArabic], &s[g0German],      &s[g0English],
        &s[g0EnglishArabic], &s[g0Estonian],   &s[g0French],         &s[g0FrenchArabic], &s[g0Italian],
        &s[g0Lettish],      &s[g0Polish],      &s[g0Portuguese],     &s[g0Romanian],    &s[g0Swedish],
        &s[g0Serbian],      &s[g0Czech],       &s[g0Turkish],        &s[g0Cyrillic1],   &s[g0Cyrillic2],
        &s[g0Cyrillic3],    &s[g0Greek],       &s[g0Arabic],         &s[g0Persian],     &s[g0Hebrew]};
    return list;
}

std::span<const TTTEncodingInformation* const> SecondG0List() {
    static const auto& s = G0Sets();
    // Twenty-two entries: a null entry first, then every G0 set except the three Latin variants
    // paired with the Arabic G2 set (standard, English and French).
    static const std::array<const TTTEncodingInformation*, 22> list = {
        nullptr,          &s[g0Standard],  &s[g0German],    &s[g0English],    &s[g0Estonian],   &s[g0French],
        &s[g0Italian],    &s[g0Lettish],   &s[g0Polish],    &s[g0Portuguese], &s[g0Romanian],   &s[g0Swedish],
        &s[g0Serbian],    &s[g0Czech],     &s[g0Turkish],   &s[g0Cyrillic1],  &s[g0Cyrillic2],  &s[g0Cyrillic3],
        &s[g0Greek],      &s[g0Arabic],    &s[g0Persian],   &s[g0Hebrew]};
    return list;
}

}  // namespace vudodu::teletext
