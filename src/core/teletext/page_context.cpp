/*
 * Provides the 32-entry default colour table and looks up one of eight fixed colour remappings by
 * a three-bit code.
 */
#include "teletext/page_context.h"

namespace vudodu::teletext {
namespace {

// Components are 4-bit levels scaled by 17, so 15 gives 255 and 7 gives 119.
constexpr ColourEntry Rgb(unsigned red, unsigned green, unsigned blue, std::uint8_t lock = 0) {
    return {static_cast<std::uint8_t>(red * 17), static_cast<std::uint8_t>(green * 17),
            static_cast<std::uint8_t>(blue * 17), lock};
}

// Entries 0..7 are full intensity and 9..15 half intensity. Entry 8 is black with its last field
// set to 1, and it is the only entry with that field set.
constexpr ColourTable kDefaultColours = {
    Rgb(0, 0, 0), Rgb(15, 0, 0), Rgb(0, 15, 0), Rgb(15, 15, 0),       // 0..3
    Rgb(0, 0, 15), Rgb(15, 0, 15), Rgb(0, 15, 15), Rgb(15, 15, 15),   // 4..7
    Rgb(0, 0, 0, 1), Rgb(7, 0, 0), Rgb(0, 7, 0), Rgb(7, 7, 0),        // 8 transparent, 9..11
    Rgb(0, 0, 7), Rgb(7, 0, 7), Rgb(0, 7, 7), Rgb(7, 7, 7),           // 12..15
    Rgb(15, 0, 5), Rgb(15, 7, 0), Rgb(0, 15, 7), Rgb(15, 15, 11),     // 16..19
    Rgb(0, 12, 10), Rgb(5, 0, 0), Rgb(6, 5, 2), Rgb(12, 7, 7),        // 20..23
    Rgb(3, 3, 3), Rgb(15, 7, 7), Rgb(7, 15, 7), Rgb(15, 15, 7),       // 24..27
    Rgb(7, 7, 15), Rgb(15, 7, 15), Rgb(7, 15, 15), Rgb(13, 13, 13),   // 28..31
};

constexpr std::array<ColourRemapping, 8> kRemappings = {{
    {0, 0}, {0, 8}, {0, 16}, {8, 8}, {8, 16}, {16, 8}, {16, 16}, {16, 24},
}};

}  // namespace

const ColourTable& DefaultColourTable() { return kDefaultColours; }

// Only the low three bits select an entry, so 9 selects the same remapping as 1.
ColourRemapping RemappingOf(std::uint8_t remapping) { return kRemappings[remapping & 7]; }

}  // namespace vudodu::teletext
