#include "teletext/row_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vudodu::teletext {
namespace {

constexpr char16_t kTailFragment = 0xFE73;
// Initial and medial forms of seen, sheen, sad and dad. Each lies two above
// the isolated (from initial) or final (from medial) form of its letter.
constexpr std::array<char16_t, 8> kJoinsTailFragment = {0xFEB3, 0xFEB4, 0xFEB7, 0xFEB8,
                                                       0xFEBB, 0xFEBC, 0xFEBF, 0xFEC0};
constexpr char16_t kJoinedFormOffset = 2;

bool Reveal(std::uint16_t word) { return (word & kOptionReveal) != 0; }

// Blanks as no-break spaces when asked, private glyphs as their symbols.
char16_t TextCharacter(GlyphCode glyph, std::uint16_t word) {
    if (glyph == kSpaceGlyph && (word & kOptionNoBreakSpace)) return kNoBreakSpaceGlyph;
    return SubstituteSymbol(glyph);
}

bool JoinsTailFragment(GlyphCode glyph) {
    return std::find(kJoinsTailFragment.begin(), kJoinsTailFragment.end(), glyph) != kJoinsTailFragment.end();
}

class RtfRow {
public:
    explicit RtfRow(std::uint16_t word) : word_(word) {}

    void Cell(TeletextCell& cell, const TeletextCell* next) {
        SetBackground(cell.background);
        SetForeground(cell.concealed && !Reveal(word_) ? cell.background : cell.foreground);
        if (joinedBefore_) cell.glyph = static_cast<GlyphCode>(cell.glyph - kJoinedFormOffset);
        joinedBefore_ = (word_ & kOptionJoinTailFragment) && cell.glyph == kTailFragment && next &&
                        JoinsTailFragment(next->glyph);
        if (joinedBefore_) cell.glyph = kSpaceGlyph;
        Character(TextCharacter(cell.glyph, word_));
        if (cell.diacritic) Unicode(cell.diacritic);
    }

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
    std::uint8_t foreground_ = 7;
    bool joinedBefore_ = false;
};

}  // namespace

std::u16string RowText(std::span<const TeletextCell> cells, std::uint16_t optionsWord) {
    std::u16string text;
    text.reserve(cells.size() + 4);
    for (const TeletextCell& cell : cells) {
        if (cell.concealed && !Reveal(optionsWord)) {
            text += TextCharacter(kSpaceGlyph, optionsWord);
            continue;
        }
        text += TextCharacter(cell.glyph, optionsWord);
        if (cell.diacritic) text += cell.diacritic;
    }
    return text;
}

std::string RowRtf(std::span<TeletextCell> cells, std::uint16_t optionsWord) {
    RtfRow row(optionsWord);
    for (std::size_t i = 0; i < cells.size(); ++i) row.Cell(cells[i], i + 1 < cells.size() ? &cells[i + 1] : nullptr);
    return row.Finish();
}

}  // namespace vudodu::teletext
