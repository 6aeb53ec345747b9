#pragma once
// Everything the composition of one page version needs besides its rows: the
// character sets, the presentation level, the colour table with its
// redefinitions, and the row colour defaults of packets X/28 and M/29.

#include <array>
#include <cstdint>

#include "teletext/set_selection.h"
#include "teletext/teletext_options.h"

namespace vudodu::teletext {

struct ColourEntry {
    std::uint8_t Red = 0, Green = 0, Blue = 0;
    std::uint8_t Lock = 0;  // not 0: never redefined (entry 8 carries 1 = transparent)
    bool operator==(const ColourEntry&) const = default;
};

using ColourTable = std::array<ColourEntry, 32>;

inline constexpr std::uint8_t kTransparentColour = 8;

// The default colour tables of EN 300 706 (4-bit components, each stored as x * 17).
const ColourTable& DefaultColourTable();

// Colour attribute n (0..7) gives foreground base + n; black background is background base.
struct ColourRemapping {
    std::uint8_t ForegroundBase;
    std::uint8_t BackgroundBase;
};
ColourRemapping RemappingOf(std::uint8_t remapping);

struct PageContext {
    PageCharacterContext Sets;
    PresentationLevel Level = PresentationLevel::Level1;
    LayoutMode Layout = LayoutMode::Table;
    ColourTable Colours = DefaultColourTable();
    std::uint8_t DefaultRowColour = 0;
    bool BlackBackgroundSubstitution = false;
    std::uint8_t RemappingNumber = 0;  // 0..7
    bool TestPage = false;       // colours 4 and 5 select the G2 and G3 display sets

    ColourRemapping Remapping() const { return RemappingOf(RemappingNumber); }
    // The background that a row starts with and that "black background" restores.
    std::uint8_t BlackBackground() const {
        return BlackBackgroundSubstitution ? DefaultRowColour : Remapping().BackgroundBase;
    }
};

}  // namespace vudodu::teletext
