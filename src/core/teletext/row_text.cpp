/*
 * Formats composed cells: RowText appends one UTF-16 character per cell plus any combining mark,
 * while RowRtf feeds each cell to an RtfRow that builds 7-bit RTF, writing colour words only on a
 * change and escaping RTF specials. Both read reveal and no-break space from the options word
 * through Reveal and TextCharacter.
 */
#include "teletext/row_text.h"

#include <cstdint>

namespace vudodu::teletext {
namespace {

bool Reveal(std::uint16_t word) { return (word & kOptionReveal) != 0; }

// Blanks as no-break spaces when asked, private glyphs as their symbols.
char16_t TextCharacter(GlyphCode glyph, std::uint16_t word) {
    if (glyph == kSpaceGlyph && (word & kOptionNoBreakSpace)) return kNoBreakSpaceGlyph;
    return SubstituteSymbol(glyph);
}

class RtfRow {
public:
    explicit RtfRow(std::uint16_t word) : word_(word) {}

    void Cell(const TeletextCell& cell) {
        SetBackground(cell.Background);
        // Without reveal, a concealed cell is drawn in its background colour, so it stays hidden
        // but keeps its character and place.
        SetForeground(cell.Concealed && !Reveal(word_) ? cell.Background : cell.Foreground);
        Character(TextCharacter(cell.Glyph, word_));
        if (cell.Diacritic) Unicode(cell.Diacritic);
    }

    // Moves the buffer out: call it once, after the last cell.
    std::string Finish() { return std::move(rtf_) + "}\\par"; }

private:
    void SetBackground(std::uint8_t colour) {
        if (colour == background_) return;
        rtf_ += "\\highlight" + std::to_string(colour) + ' ';
        background_ = colour;
    }

    void SetForeground(std::uint8_t colour) {
        if (colour == foreground_) return;
        rtf_ += "\\cf" + std::to_string(colour) + ' ';
        foreground_ = colour;
    }

    void Character(char16_t c) {
        if (c >= 0x80) return Unicode(c);
        if (c == '\\' || c == '{' || c == '}') rtf_ += '\\';
        rtf_ += static_cast<char>(c);
    }

    // RTF numbers are signed 16-bit: U+FE73 is written \u-397?.
    void Unicode(char16_t c) { rtf_ += "\\u" + std::to_string(static_cast<std::int16_t>(c)) + '?'; }

    std::uint16_t word_;
    std::string rtf_ = "{";
    std::uint8_t background_ = 0;
    // The starting state is the white-on-black default, so such cells add no colour words.
    std::uint8_t foreground_ = 7;
};

}  // namespace

std::u16string RowText(std::span<const TeletextCell> cells, std::uint16_t optionsWord) {
    std::u16string text;
    text.reserve(cells.size() + 4);
    for (const TeletextCell& cell : cells) {
        // A concealed cell loses glyph and mark alike and becomes one blank, a no-break space when
        // that option is set.
        if (cell.Concealed && !Reveal(optionsWord)) {
            text += TextCharacter(kSpaceGlyph, optionsWord);
            continue;
        }
        text += TextCharacter(cell.Glyph, optionsWord);
        if (cell.Diacritic) text += cell.Diacritic;
    }
    return text;
}

std::string RowRtf(std::span<const TeletextCell> cells, std::uint16_t optionsWord) {
    RtfRow row(optionsWord);
    for (const TeletextCell& cell : cells) row.Cell(cell);
    return row.Finish();
}

}  // namespace vudodu::teletext
