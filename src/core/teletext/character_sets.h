#pragma once
// The character sets a page can use and the groups of EN 300 706 table 32
// that select them: a G0 set is a code table with, for Latin, its national
// option subset and the G2 set it goes with; a group gives for each national
// option 0..7 the designated set, a fallback where the standard assigns
// nothing, and the second G0 set paired with it.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "teletext/character_tables.h"

namespace vudodu::teletext {

// Replacements of the 13 national option positions 0x23, 0x24, 0x40, 0x5B..0x60, 0x7B..0x7E.
using NationalOptionTable = std::array<GlyphCode, 13>;

struct TTTG2EncodingInformation {
    std::uint8_t Code;
    std::string_view Name;
    const GlyphTable* G2;
    const DiacriticTable* Diacritics;
};

struct TTTEncodingInformation {
    std::uint8_t Code;  // 7-bit designation; 0x80, 0xC0 and 0xC7 are codes of this program
    std::string_view Name;
    const GlyphTable* G0;
    const NationalOptionTable* NationalOptions;  // Latin sets only
    const TTTG2EncodingInformation* G2;

    bool IsLatin() const { return G0 == &LatinG0Table(); }
};

struct TTTMosaicsEncodingInformation {
    std::string_view Name;
    const GlyphTable* G1;  // a separated mosaic is its code with bit 6 set
    const GlyphTable* G3;
};

struct GroupOption {
    const TTTEncodingInformation* Designated = nullptr;
    const TTTEncodingInformation* Fallback = nullptr;
    const TTTEncodingInformation* Paired = nullptr;  // default of the second G0 set

    const TTTEncodingInformation* Set() const { return Designated ? Designated : Fallback; }
};

struct TTTEncodingGroup {
    std::uint8_t Code;  // designation bits 6..3 shifted left by 3; 0xC0 Persian
    std::uint8_t DefaultOption;
    std::string_view Name;
    const TTTG2EncodingInformation* G2;  // none: each G0 set brings its own
    std::array<GroupOption, 8> Options;
};

// The 24 G0 sets, the 5 G2 sets and the 9 groups, in the order of their tables.
std::span<const TTTEncodingInformation> AllG0Sets();
std::span<const TTTG2EncodingInformation> AllG2Sets();
std::span<const TTTEncodingGroup> AllGroups();

// Lookup by Code; nullptr when no set or group has it.
const TTTEncodingInformation* FindG0Set(int code);
const TTTEncodingGroup* FindGroup(int code);
// The group of EN 300 706 table 32 for designation bits 6..3, or nullptr.
const TTTEncodingGroup* GroupOfDesignation(int designationBits6To3);

const TTTEncodingInformation& StandardLatinSet();         // "Lateinisch Standard"
const TTTEncodingInformation& StandardLatinArabicSet();   // "Lateinisch Standard (Arabisch)"
const TTTEncodingInformation& ArabicSet();
const TTTEncodingInformation& PersianSet();
const TTTEncodingGroup& WesternEuropeanGroup();
const TTTEncodingGroup& PersianGroup();
const TTTG2EncodingInformation& LatinG2Set();
const TTTG2EncodingInformation& ArabicG2Set();
const TTTG2EncodingInformation& PersianG2Set();
const TTTMosaicsEncodingInformation& MosaicsLevel25();  // "Blockgrafik (Level 2.5)"
const TTTMosaicsEncodingInformation& MosaicsLevel15();  // "Blockgrafik (Level 1.5)"

// The entries of the option lists of the viewer, in their order (nullptr
// stands for "Automatisch" or "Kein zweiter G0-Zeichensatz").
std::span<const TTTEncodingGroup* const> GroupList();
std::span<const TTTEncodingInformation* const> DefaultG0G2List();
std::span<const TTTEncodingInformation* const> SecondG0List();

}  // namespace vudodu::teletext
