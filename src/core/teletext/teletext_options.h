#pragma once
// The user's teletext choices as one value that every composition is handed:
// the options word, the chosen groups and sets, the presentation level and
// the layout mode. TeletextSettings is the stored form of the choices (the
// values of the "Teletext Settings" section); ApplyTeletextSettings turns it
// into options the way the viewer's option bar applies its lists.

#include <cstdint>

#include "teletext/character_sets.h"

namespace vudodu::teletext {

// Bits of the options word.
inline constexpr std::uint16_t kOptionReveal = 0x0010;            // concealed text is shown
inline constexpr std::uint16_t kOptionNoBreakSpace = 0x0020;      // spaces written as U+00A0
inline constexpr std::uint16_t kOptionSubstituteSymbols = 0x0040; // private glyphs written as symbols
inline constexpr std::uint16_t kOptionJoinTailFragment = 0x0080;  // Arabic tail fragment joined with seen
inline constexpr std::uint16_t kOptionPersian = 0x0400;           // Arabic sets replaced by the Persian ones
inline constexpr std::uint16_t kOptionGroupAlways = 0x0800;       // the default group overrides designations
inline constexpr std::uint16_t kOptionForcedG0G2 = 0x1000;        // the default G0/G2 set overrides every page
inline constexpr std::uint16_t kOptionSecondAlways = 0x2000;      // the chosen second G0 set overrides
inline constexpr std::uint16_t kOptionReferenceLayout = 0x4000;   // reference layout glyph substitutions
inline constexpr std::uint16_t kInitialOptionsWord = kOptionSubstituteSymbols;

enum class PresentationLevel : std::uint8_t { Level1 = 0, Level15 = 1, Level25 = 2, Level35 = 3 };

// How far Arabic shaping looks at the neighbours of a letter: Table shows the
// letters as the code tables draw them (program start, the built-in test
// page), Reference adds the letter to the right, Contextual both neighbours.
enum class LayoutMode : std::uint8_t { Table = 1, Reference = 2, Contextual = 3 };

struct TeletextOptions {
    std::uint16_t Word = kInitialOptionsWord;
    const TTTEncodingGroup* DefaultGroup = nullptr;
    const TTTEncodingInformation* DefaultG0G2Set = nullptr;
    const TTTEncodingInformation* SecondG0Set = nullptr;
    PresentationLevel Level = PresentationLevel::Level35;
    LayoutMode Layout = LayoutMode::Table;

    bool Has(std::uint16_t bits) const { return (Word & bits) != 0; }
};

struct TeletextSettings {
    int PresentationLevel = 3;     // 0..3
    int EncodingMode = 0;          // 0 "Vorgabe", 1 "Immer"
    int DefaultEncodingGroup = -1; // group Code; -1 the first entry of the list
    int DefaultG0G2Encoding = -1;  // set Code; -1 "Automatisch"
    int SecondG0Encoding = -1;     // set Code; -1 "Kein zweiter G0-Zeichensatz"
    bool PersianEncoding = false;
    bool JoinArabicTailFragment = false;
    bool NoBreakSpace = false;
    bool TeletextLayout = false;   // "Referenzlayout"
    bool AllowBoxing = false;      // "UT ausstan&zen": a view of the viewer, not part of the options

    bool operator==(const TeletextSettings&) const = default;
};

// Applies the stored choices to options: the lists select by Code (-1 the
// first entry, a Code not in the list nothing), the encoding bits are set
// afresh, the level is taken and the layout mode becomes Reference or
// Contextual. The reveal and substitute-symbol bits stay as they are.
void ApplyTeletextSettings(const TeletextSettings& settings, TeletextOptions& options);

}  // namespace vudodu::teletext
