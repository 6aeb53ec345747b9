#include "teletext/row_composition.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace vudodu::teletext {
namespace {

PageContext Context(int primary = 0x00, int second = 0x00) {
    PageContext context;
    context.level = PresentationLevel::Level25;
    context.layoutMode = LayoutMode::Contextual;
    context.sets.primary = context.sets.blastThrough = FindG0Set(primary);
    context.sets.second = context.sets.blastThroughSecond = FindG0Set(second);
    context.sets.g2 = context.sets.primary->G2;
    context.sets.mosaics = &MosaicsLevel25();
    return context;
}

struct Row {
    std::array<TeletextCell, 40> cells{};
    RowResult result;

    Row(const PageContext& context, std::string_view codes) { result = ComposeText(context, codes, cells); }

    std::u16string Glyphs() const {
        std::u16string text;
        for (std::size_t i = 0; i < result.cells; ++i) text.push_back(static_cast<char16_t>(cells[i].glyph));
        return text;
    }
};

TEST(ComposeRow, ColoursTakeEffectAfterTheirCellBackgroundsAtIt) {
    // red text, new background, black background
    const Row row(Context(), "\x01" "A\x1D" "B\x1C" "C");
    EXPECT_EQ(row.Glyphs(), u" A B C");
    const int foreground[] = {7, 1, 1, 1, 1, 1};
    const int background[] = {0, 0, 1, 1, 0, 0};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(row.cells[i].foreground, foreground[i]) << i;
        EXPECT_EQ(row.cells[i].background, background[i]) << i;
    }
}

TEST(ComposeRow, MosaicsContiguousSeparatedAndBlastThrough) {
    // mosaic red, full block, separated, full block, contiguous, capital A
    const Row row(Context(), "\x11\x7F\x1A\x7F\x19" "A\x35");
    EXPECT_EQ(row.Glyphs(), (std::u16string{u' ', 0xE03F, u' ', 0xE07F, u' ', u'A', 0xE015}));
    EXPECT_EQ(row.cells[1].mode, CellMode::Mosaic);
    EXPECT_TRUE(row.cells[3].separated);
    EXPECT_FALSE(row.cells[5].separated);
}

TEST(ComposeRow, HeldMosaicFillsControlCodesUntilModeOrSizeChanges) {
    // mosaic, sextant, hold, mosaic green, alpha yellow, mosaic red again, double height
    const Row row(Context(), "\x11\x35\x1E\x12\x03\x11\x1E\x11");
    EXPECT_EQ(row.Glyphs(), (std::u16string{u' ', 0xE015, 0xE015, 0xE015, 0xE015, u' ', u' ', u' '}));
    EXPECT_TRUE(row.cells[2].hold);
    EXPECT_EQ(row.cells[4].heldMosaic, 0xE015);  // the alpha code itself still holds
    EXPECT_EQ(row.cells[6].heldMosaic, kSpaceGlyph);  // the mode change cleared it

    const Row sized(Context(), "\x11\x35\x1E\x0D\x11");
    EXPECT_EQ(sized.Glyphs(), (std::u16string{u' ', 0xE015, 0xE015, 0xE015, u' '}));
}

TEST(ComposeRow, SizesAndTheRightHalfOfDoubleWidth) {
    const Row tall(Context(), "\x0D" "AB\x0C" "C");
    EXPECT_EQ(tall.cells[1].size, CellSize::DoubleHeight);
    EXPECT_EQ(tall.cells[3].size, CellSize::Normal);  // normal size takes effect at its cell
    EXPECT_TRUE(tall.result.hasDoubleHeight);
    EXPECT_TRUE(tall.cells[3].rowHasDoubleHeight);

    // Every double-width character hides the cell to its right, not more.
    const Row wide(Context(), "\x0E" "ABCDE");
    EXPECT_EQ(wide.Glyphs(), u" A C E");
    EXPECT_FALSE(wide.result.hasDoubleHeight);
    const Row both(Context(), "\x0F" "AB");
    EXPECT_EQ(both.cells[1].size, CellSize::DoubleSize);
    EXPECT_TRUE(both.result.hasDoubleHeight);
}

TEST(ComposeRow, FlashConcealAndBox) {
    const Row row(Context(), "\x08" "A\x09" "B\x18" "C\x02" "D\x0B\x0B" "E\x0A" "F");
    EXPECT_TRUE(row.cells[1].flash);
    EXPECT_FALSE(row.cells[2].flash);  // steady at its cell
    EXPECT_TRUE(row.result.hasFlash);
    EXPECT_TRUE(row.cells[5].concealed);
    EXPECT_TRUE(row.cells[6].concealed);    // the colour code ends concealment after its cell
    EXPECT_FALSE(row.cells[7].concealed);
    EXPECT_FALSE(row.cells[8].boxed);
    EXPECT_TRUE(row.cells[9].boxed);
    EXPECT_TRUE(row.cells[10].boxed);
    EXPECT_TRUE(row.cells[11].boxed);  // end box after its cell
    EXPECT_FALSE(row.cells[12].boxed);
}

TEST(ComposeRow, EscapeSwitchesToTheSecondSet) {
    const Row row(Context(0x01, 0x24), "[\x1B[\x1B[");
    EXPECT_EQ(row.Glyphs(), u"Ä Ш Ä");
    EXPECT_EQ(row.cells[2].setSelection, 1);
}

TEST(ComposeRow, RemappingAndBlackBackgroundSubstitution) {
    PageContext context = Context();
    context.remapping = 3;  // foreground base 8, background base 8
    const Row remapped(context, "A\x01" "B\x1D\x1C");
    EXPECT_EQ(remapped.cells[0].foreground, 15);
    EXPECT_EQ(remapped.cells[0].background, 8);
    EXPECT_EQ(remapped.cells[2].foreground, 9);
    EXPECT_EQ(remapped.cells[3].background, 9);
    EXPECT_EQ(remapped.cells[4].background, 8);

    context.blackBackgroundSubstitution = true;
    context.defaultRowColour = 20;
    const Row substituted(context, "A\x1D\x1C");
    EXPECT_EQ(substituted.cells[0].background, 20);
    EXPECT_EQ(substituted.cells[1].background, 15);
    EXPECT_EQ(substituted.cells[2].background, 20);
}

TEST(ComposeRow, CoveredCellsShowTheColoursOfTheRowAbove) {
    std::array<TeletextCell, 40> cells{};
    for (TeletextCell& cell : cells) {
        cell.covered = true;
        cell.foreground = 3;
        cell.background = 4;
    }
    const RowResult result = ComposeText(Context(), "\x01Hello", cells);
    EXPECT_EQ(result.cells, 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(cells[i].glyph, kSpaceGlyph);
        EXPECT_TRUE(cells[i].covered);
        EXPECT_EQ(cells[i].background, 4);
    }
    EXPECT_EQ(cells[0].rawCode, 0x01);
}

TEST(ComposeRow, TestPageShowsG2AndG3ThroughBlueAndMagenta) {
    PageContext context = Context();
    context.testPage = true;
    const Row row(context, "\x04#\x05 \x07#");
    EXPECT_EQ(row.Glyphs(), (std::u16string{u' ', u'£', u' ', 0xE0A0, u' ', u'£'}));
    EXPECT_EQ(row.cells[1].displaySet, 2);
    EXPECT_EQ(row.cells[1].foreground, 7);
    EXPECT_EQ(row.cells[5].displaySet, 0);

    const Row ordinary(Context(), "\x04#");
    EXPECT_EQ(ordinary.cells[1].foreground, 4);
    EXPECT_EQ(ordinary.cells[1].displaySet, 0);
}

TEST(ComposeRow, ArabicLettersSeeTheRawCodeOfTheCellToTheirRight) {
    const Row row(Context(0x47, 0x47), "CB");  // beh in its final shape left of a medial beh
    EXPECT_EQ(row.Glyphs(), u"ﺐﺒ");
}

TEST(ComposeRow, StopsAtTheEndOfTheCells) {
    std::array<TeletextCell, 3> cells{};
    EXPECT_EQ(ComposeText(Context(), "ABCDEF", cells).cells, 3u);
    EXPECT_EQ(cells[2].glyph, u'C');
}

TEST(TransmissionByte, OddParityAndMirroredBits) {
    EXPECT_EQ(TransmissionByte(0x20), 0x04);  // one bit set: no parity bit; 0010 0000 mirrored
    EXPECT_EQ(TransmissionByte(0x41), 0x83);  // two bits set: 1100 0001 mirrored
    EXPECT_EQ(TransmissionByte(0x7F), 0xFE);
}

}  // namespace
}  // namespace vudodu::teletext
