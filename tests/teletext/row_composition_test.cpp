/*
 * Checks ComposeText, which turns one row of Teletext codes into cells, and TransmissionByte. Each
 * test builds a Level 2.5 contextual PageContext with Context, composes a code string into an
 * array of cells with Row, and compares glyphs, colours and flags cell by cell. Spacing attributes
 * are checked both at the cell that holds them and at the cells after it, because some take effect
 * at their own cell and others only after it. Mosaic and G3 characters appear as private-use
 * glyphs such as 0xE03F.
 */
#include "teletext/row_composition.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace vudodu::teletext {
namespace {

// Each set code fills two slots (primary and blast-through, second and its blast-through twin),
// and G2 follows the primary set, so changing the primary code changes G2 too.
PageContext Context(int primary = 0x00, int second = 0x00) {
    PageContext context;
    context.Level = PresentationLevel::Level25;
    context.Layout = LayoutMode::Contextual;
    context.Sets.Primary = context.Sets.BlastThrough = FindG0Set(primary);
    context.Sets.Second = context.Sets.BlastThroughSecond = FindG0Set(second);
    context.Sets.G2 = context.Sets.Primary->G2;
    context.Sets.Mosaics = &MosaicsLevel25();
    return context;
}

// Cells is value-initialised, so cells past the composed ones keep their defaults.
struct Row {
    std::array<TeletextCell, 40> Cells{};
    RowResult Result;

    Row(const PageContext& context, std::string_view codes) { Result = ComposeText(context, codes, Cells); }

    std::u16string Glyphs() const {
        std::u16string text;
        // Only the first Result.Cells cells are read, so a short code string yields a short result
        // instead of trailing default cells.
        for (std::size_t i = 0; i < Result.Cells; ++i) text.push_back(static_cast<char16_t>(Cells[i].Glyph));
        return text;
    }
};

// Trace: alpha red at cell 0 leaves that cell white (7) and turns cells 1 to 5 red. New background
// at cell 2 paints its own cell in the current foreground red (1). Black background at cell 4
// already applies to its own cell, giving backgrounds {0,0,1,1,0,0}.
TEST(ComposeRow, ColoursTakeEffectAfterTheirCellBackgroundsAtIt) {
    // red text, new background, black background
    const Row row(Context(), "\x01" "A\x1D" "B\x1C" "C");
    EXPECT_EQ(row.Glyphs(), u" A B C");
    const int foreground[] = {7, 1, 1, 1, 1, 1};
    const int background[] = {0, 0, 1, 1, 0, 0};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(row.Cells[i].Foreground, foreground[i]) << i;
        EXPECT_EQ(row.Cells[i].Background, background[i]) << i;
    }
}

// The mosaic codes 0x20..0x3F and 0x60..0x7F map in order onto 0xE000 + 0..63: 0x35 gives 0xE015
// and 0x7F gives 0xE03F, and separated forms sit 0x40 higher (0xE07F). Capital A is blast-through
// and stays a letter while mosaic mode continues.
TEST(ComposeRow, MosaicsContiguousSeparatedAndBlastThrough) {
    // mosaic red, full block, separated, full block, contiguous, capital A
    const Row row(Context(), "\x11\x7F\x1A\x7F\x19" "A\x35");
    EXPECT_EQ(row.Glyphs(), (std::u16string{u' ', 0xE03F, u' ', 0xE07F, u' ', u'A', 0xE015}));
    EXPECT_EQ(row.Cells[1].Mode, CellMode::Mosaic);
    EXPECT_TRUE(row.Cells[3].Separated);
    EXPECT_FALSE(row.Cells[5].Separated);
}

// Cells 2 to 4 are control codes, yet each shows the held 0xE015. Alpha yellow at cell 4 clears
// the held mosaic only after its own cell, so the hold at cell 6 and the mosaic codes at cells 5
// and 7 show spaces.
TEST(ComposeRow, HeldMosaicFillsControlCodesUntilModeOrSizeChanges) {
    // mosaic, sextant, hold, mosaic green, alpha yellow, mosaic red again, double height
    const Row row(Context(), "\x11\x35\x1E\x12\x03\x11\x1E\x11");
    EXPECT_EQ(row.Glyphs(), (std::u16string{u' ', 0xE015, 0xE015, 0xE015, 0xE015, u' ', u' ', u' '}));
    EXPECT_TRUE(row.Cells[2].Hold);
    EXPECT_EQ(row.Cells[4].HeldMosaic, 0xE015);  // the alpha code itself still holds
    EXPECT_EQ(row.Cells[6].HeldMosaic, kSpaceGlyph);  // the mode change cleared it

    // The double-height code at cell 3 shows the held mosaic and then clears it, so mosaic red at
    // cell 4 is blank.
    const Row sized(Context(), "\x11\x35\x1E\x0D\x11");
    EXPECT_EQ(sized.Glyphs(), (std::u16string{u' ', 0xE015, 0xE015, 0xE015, u' '}));
}

// Double height at cell 0 applies only from cell 1. RowHasDoubleHeight is set on every cell of the
// row, even on the normal-size cell 3.
TEST(ComposeRow, SizesAndTheRightHalfOfDoubleWidth) {
    const Row tall(Context(), "\x0D" "AB\x0C" "C");
    EXPECT_EQ(tall.Cells[1].Size, CellSize::DoubleHeight);
    EXPECT_EQ(tall.Cells[3].Size, CellSize::Normal);  // normal size takes effect at its cell
    EXPECT_TRUE(tall.Result.HasDoubleHeight);
    EXPECT_TRUE(tall.Cells[3].RowHasDoubleHeight);

    // Every double-width character hides the cell to its right, not more.
    const Row wide(Context(), "\x0E" "ABCDE");
    // A at cell 1 hides B, C at cell 3 hides D, and E at cell 5 is drawn. The hidden cells show
    // spaces.
    EXPECT_EQ(wide.Glyphs(), u" A C E");
    EXPECT_FALSE(wide.Result.HasDoubleHeight);
    const Row both(Context(), "\x0F" "AB");
    EXPECT_EQ(both.Cells[1].Size, CellSize::DoubleSize);
    EXPECT_TRUE(both.Result.HasDoubleHeight);
}

// Codes per cell: 0 flash, 2 steady, 4 conceal, 6 alpha green, 8 and 9 start box, 11 end box.
// Steady is set-at, while the box begins only after the first start-box code.
TEST(ComposeRow, FlashConcealAndBox) {
    const Row row(Context(), "\x08" "A\x09" "B\x18" "C\x02" "D\x0B\x0B" "E\x0A" "F");
    EXPECT_TRUE(row.Cells[1].Flash);
    EXPECT_FALSE(row.Cells[2].Flash);  // steady at its cell
    EXPECT_TRUE(row.Result.HasFlash);
    EXPECT_TRUE(row.Cells[5].Concealed);
    EXPECT_TRUE(row.Cells[6].Concealed);    // the colour code ends concealment after its cell
    EXPECT_FALSE(row.Cells[7].Concealed);
    EXPECT_FALSE(row.Cells[8].Boxed);
    EXPECT_TRUE(row.Cells[9].Boxed);
    EXPECT_TRUE(row.Cells[10].Boxed);
    EXPECT_TRUE(row.Cells[11].Boxed);  // end box after its cell
    EXPECT_FALSE(row.Cells[12].Boxed);
}

// ESC (0x1B) toggles between the primary set 0x01 and the second set 0x24, so the same '[' shows
// Ä, then Ш, then Ä again. Both ESC cells are spaces.
TEST(ComposeRow, EscapeSwitchesToTheSecondSet) {
    const Row row(Context(0x01, 0x24), "[\x1B[\x1B[");
    EXPECT_EQ(row.Glyphs(), u"Ä Ш Ä");
    EXPECT_EQ(row.Cells[2].SetSelection, 1);
}

// With base 8, white 7 becomes 15, red 1 becomes 9 and black 0 becomes 8. After substitution,
// black backgrounds take DefaultRowColour 20, both at row start and after 0x1C, while new
// background at cell 1 still takes the remapped white 15.
TEST(ComposeRow, RemappingAndBlackBackgroundSubstitution) {
    PageContext context = Context();
    context.RemappingNumber = 3;  // foreground base 8, background base 8
    const Row remapped(context, "A\x01" "B\x1D\x1C");
    EXPECT_EQ(remapped.Cells[0].Foreground, 15);
    EXPECT_EQ(remapped.Cells[0].Background, 8);
    EXPECT_EQ(remapped.Cells[2].Foreground, 9);
    EXPECT_EQ(remapped.Cells[3].Background, 9);
    EXPECT_EQ(remapped.Cells[4].Background, 8);

    context.BlackBackgroundSubstitution = true;
    context.DefaultRowColour = 20;
    const Row substituted(context, "A\x1D\x1C");
    EXPECT_EQ(substituted.Cells[0].Background, 20);
    EXPECT_EQ(substituted.Cells[1].Background, 15);
    EXPECT_EQ(substituted.Cells[2].Background, 20);
}

// Covered cells keep their flag and background and show spaces, but RawCode still records each
// code and all 6 are counted.
TEST(ComposeRow, CoveredCellsShowTheColoursOfTheRowAbove) {
    std::array<TeletextCell, 40> cells{};
    for (TeletextCell& cell : cells) {
        cell.Covered = true;
        cell.Foreground = 3;
        cell.Background = 4;
    }
    const RowResult result = ComposeText(Context(), "\x01Hello", cells);
    EXPECT_EQ(result.Cells, 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(cells[i].Glyph, kSpaceGlyph);
        EXPECT_TRUE(cells[i].Covered);
        EXPECT_EQ(cells[i].Background, 4);
    }
    EXPECT_EQ(cells[0].RawCode, 0x01);
}

// On a test page, blue selects G2 and magenta selects G3 without changing the white foreground.
// With primary set 0x00, '#' is also £, so only DisplaySet tells cell 1 (set 2) from cell 5 (set
// 0).
TEST(ComposeRow, TestPageShowsG2AndG3ThroughBlueAndMagenta) {
    PageContext context = Context();
    context.TestPage = true;
    const Row row(context, "\x04#\x05 \x07#");
    EXPECT_EQ(row.Glyphs(), (std::u16string{u' ', u'£', u' ', 0xE0A0, u' ', u'£'}));
    EXPECT_EQ(row.Cells[1].DisplaySet, 2);
    EXPECT_EQ(row.Cells[1].Foreground, 7);
    EXPECT_EQ(row.Cells[5].DisplaySet, 0);

    const Row ordinary(Context(), "\x04#");
    EXPECT_EQ(ordinary.Cells[1].Foreground, 4);
    EXPECT_EQ(ordinary.Cells[1].DisplaySet, 0);
}

// Shaping looks at the raw code of the right-hand cell, so 'C' takes its final form because 'B'
// follows.
TEST(ComposeRow, ArabicLettersSeeTheRawCodeOfTheCellToTheirRight) {
    const Row row(Context(0x47, 0x47), "CB");  // beh in its final shape left of a medial beh
    EXPECT_EQ(row.Glyphs(), u"ﺐﺒ");
}

// The output size bounds the row: 3 of 6 codes are composed.
TEST(ComposeRow, StopsAtTheEndOfTheCells) {
    std::array<TeletextCell, 3> cells{};
    EXPECT_EQ(ComposeText(Context(), "ABCDEF", cells).Cells, 3u);
    EXPECT_EQ(cells[2].Glyph, u'C');
}

// Bit 7 makes the count of set bits odd, and then the byte is reversed. 0x41 has two set bits, so
// it becomes 1100 0001 (0xC1), which reverses to 0x83. 0x7F already has seven set bits, so no
// parity bit is added and it reverses to 0xFE.
TEST(TransmissionByte, OddParityAndMirroredBits) {
    EXPECT_EQ(TransmissionByte(0x20), 0x04);  // one bit set: no parity bit; 0010 0000 mirrored
    EXPECT_EQ(TransmissionByte(0x41), 0x83);  // two bits set: 1100 0001 mirrored
    EXPECT_EQ(TransmissionByte(0x7F), 0xFE);
}

}  // namespace
}  // namespace vudodu::teletext
