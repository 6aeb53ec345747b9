/*
 * Writes a composed page as UTF-8 text captioned in German. It starts with a header line giving
 * page, subcode, control word, presentation level and primary set name. Three blocks follow, and
 * each walks all kGridRows rows of kRowColumns cells in the same order.
 */
#include "teletext/grid_text.h"

#include <cstdio>

#include "base/utf.h"

namespace vudodu::teletext {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Zero-padded two-digit row number; the four-byte buffer holds up to three digits and the
// terminator.
std::string RowLabel(std::size_t row) {
    char label[4];
    std::snprintf(label, sizeof label, "%02zu", row);
    return label;
}

// Two uppercase hex digits of the low byte: 0x3C gives "3C".
std::string Hex2(unsigned value) { return {kHex[value >> 4 & 0xF], kHex[value & 0xF]}; }

std::string LevelName(PresentationLevel level) {
    switch (level) {
        case PresentationLevel::Level1: return "Level 1";
        case PresentationLevel::Level15: return "Level 1.5";
        case PresentationLevel::Level25: return "Level 2.5";
        case PresentationLevel::Level35: return "Level 3.5";
    }
    return {};
}

// One bit per attribute with a maximum of 15, so kHex of the result is always one digit: boxed and
// flashing give 5.
unsigned Flags(const TeletextCell& cell) {
    return (cell.Boxed ? 1u : 0u) | (cell.Concealed ? 2u : 0u) | (cell.Flash ? 4u : 0u) | (cell.Covered ? 8u : 0u);
}

}  // namespace

std::string GridText(const ComposedPage& page) {
    std::string text = "Seite " + PageNumberText(page.Page.Page) + "/" + SubcodeText(page.Page.Subcode) +
                       ", Steuerwort " + Hex2(page.Control.Bits >> 8) + Hex2(page.Control.Bits & 0xFF) + ", " +
                       LevelName(page.Context.Level) + ", Zeichensatz " + std::string(page.Context.Sets.Primary->Name) +
                       (page.Boxed ? ", eingerahmte Seite" : "") + "\n";
    text += "Zeichen:\n";
    for (std::size_t row = 0; row < kGridRows; ++row) {
        // The bars around each row keep leading and trailing spaces visible. A nonzero diacritic
        // follows its base glyph as a code point of its own.
        text += RowLabel(row) + " |";
        for (std::size_t column = 0; column < kRowColumns; ++column) {
            const TeletextCell& cell = page.Grid.At(row, column);
            AppendUtf8(text, SubstituteSymbol(cell.Glyph));
            if (cell.Diacritic) AppendUtf8(text, cell.Diacritic);
        }
        text += "|\n";
    }
    text += "Farben (Vordergrund, Hintergrund):\n";
    for (std::size_t row = 0; row < kGridRows; ++row) {
        text += RowLabel(row);
        for (std::size_t column = 0; column < kRowColumns; ++column) {
            const TeletextCell& cell = page.Grid.At(row, column);
            text += ' ' + Hex2(cell.Foreground) + Hex2(cell.Background);
        }
        text += '\n';
    }
    text += "Attribute (1 eingerahmt, 2 verdeckt, 4 blinkend, 8 überdeckt; Größe):\n";
    for (std::size_t row = 0; row < kGridRows; ++row) {
        text += RowLabel(row);
        for (std::size_t column = 0; column < kRowColumns; ++column) {
            const TeletextCell& cell = page.Grid.At(row, column);
            // Flag digit then size digit: a boxed double-height cell gives " 11".
            text += {' ', kHex[Flags(cell)], static_cast<char>('0' + static_cast<int>(cell.Size))};
        }
        text += '\n';
    }
    return text;
}

}  // namespace vudodu::teletext
