// What the page view draws, before any pixel: the flash cycle, the cells it
// visits in each view, the glyph substitutions and the mosaic shapes.
#include <gtest/gtest.h>

#include <vector>

#include "teletext/drawn_glyphs.h"
#include "teletext/flash_counter.h"
#include "teletext/mosaic_shapes.h"
#include "teletext/page_view.h"

namespace vudodu::teletext {
namespace {

TEST(FlashCounter, RunsTwentyFourTicksACycleSkippingEveryFourthCount) {
    FlashCounter counter;
    std::vector<int> counts;
    std::vector<FlashPhase> phases;
    for (int tick = 0; tick < 24; ++tick) {
        counter.Tick();
        counts.push_back(counter.Counter());
        phases.push_back(counter.Phase());
    }
    // Count 3 and every fourth count after it never appear, and 30 wraps to 0, so one cycle takes
    // 24 ticks.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 16, 17, 18, 20, 21, 22, 24, 25, 26, 28, 29,
                                        30, 0}));
    // Bit 2 hides: three ticks hidden, three shown.
    const auto H = FlashPhase::Hidden, S = FlashPhase::Shown;
    EXPECT_EQ(phases, (std::vector<FlashPhase>{S, S, H, H, H, S, S, S, H, H, H, S, S, S, H, H, H, S, S, S, H, H, H, S}));
}

TEST(FlashCounter, ReportsOnlyTheTicksThatChangeThePhase) {
    FlashCounter counter;
    int changes = 0;
    for (int tick = 0; tick < 48; ++tick) changes += counter.Tick() ? 1 : 0;
    // In each cycle the phase turns Hidden at counts 4, 12, 20 and 28 and Shown at 8, 16, 24 and
    // 0. Tick returns true only on those eight ticks.
    EXPECT_EQ(changes, 16);  // eight changes in each of the two cycles
}

// With LastRow 24, PlaceCells places rows 0 to 24, which is 25 * kRowColumns cells when no cell is
// special.
ComposedPage BlankPage() {
    ComposedPage page;
    page.LastRow = 24;
    return page;
}

// Linear search that returns nullptr when no placed cell has that row and column.
const PlacedCell* Find(const std::vector<PlacedCell>& cells, int row, int column) {
    for (const PlacedCell& cell : cells)
        if (cell.Row == row && cell.Column == column) return &cell;
    return nullptr;
}

TEST(PlaceCells, DoubleHeightSpansTwoRowsExceptInRowZero) {
    ComposedPage page = BlankPage();
    page.Grid.At(0, 3).Size = CellSize::DoubleHeight;
    page.Grid.At(5, 3).Size = CellSize::DoubleSize;
    for (std::size_t column = 0; column < kRowColumns; ++column) page.Grid.At(6, column).Covered = true;
    const auto cells = PlaceCells(page, {});
    ASSERT_NE(Find(cells, 0, 3), nullptr);
    EXPECT_EQ(Find(cells, 0, 3)->HeightRows, 1);
    ASSERT_NE(Find(cells, 5, 3), nullptr);
    // The double-size cell at column 3 is two rows high and two cells wide, so column 4 gets no
    // cell of its own.
    EXPECT_EQ(Find(cells, 5, 3)->HeightRows, 2);
    EXPECT_EQ(Find(cells, 5, 3)->WidthCells, 2);
    EXPECT_EQ(Find(cells, 5, 4), nullptr) << "the right half of a double-width character";
    EXPECT_NE(Find(cells, 5, 5), nullptr);
    EXPECT_EQ(Find(cells, 6, 3), nullptr) << "covered";
    EXPECT_NE(Find(cells, 1, 3), nullptr) << "row 0 covers nothing";
}

TEST(PlaceCells, GrossHalvesShowTwelveRowsAndTheKeyRow) {
    const struct {
        GrossView Gross;
        std::vector<int> Rows;
    } cases[] = {
        {GrossView::UpperHalf, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 24}},
        {GrossView::LowerHalf, {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
    };
    for (const auto& c : cases) {
        // Each half shows 12 page rows plus row 24 as 13 display rows. DisplayRowOf and PageRowOf
        // map in opposite directions, for example page row 13 is display row 1 in the lower half.
        EXPECT_EQ(RowsOnShow(c.Gross), c.Rows);
        for (std::size_t at = 0; at < c.Rows.size(); ++at) {
            EXPECT_EQ(DisplayRowOf(c.Rows[at], c.Gross), static_cast<int>(at));
            EXPECT_EQ(PageRowOf(static_cast<int>(at), c.Gross), c.Rows[at]);
        }
    }
    EXPECT_EQ(DisplayRowOf(25, GrossView::Off), std::nullopt);
    // Display row 13 lies past the upper half's display rows 0 to 12, and row 25 has no display
    // row when Gross is Off.
    EXPECT_EQ(PageRowOf(13, GrossView::UpperHalf), std::nullopt);
}

TEST(PlaceCells, BoxingLeavesOutUnboxedCellsOfBoxedPagesOnly) {
    ComposedPage page = BlankPage();
    page.Grid.At(20, 10).Boxed = true;
    PageView view;
    view.AllowBoxing = true;
    // Cells are left out only when the page itself is boxed and the view allows boxing.
    EXPECT_EQ(PlaceCells(page, view).size(), 25 * kRowColumns) << "not a boxed page";
    page.Boxed = true;
    const auto cells = PlaceCells(page, view);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].Row, 20);
    EXPECT_EQ(cells[0].Column, 10);
}

TEST(PlaceCells, HidesFlashingCellsInTheHiddenPhaseAndConcealedCellsUntilReveal) {
    ComposedPage page = BlankPage();
    page.Grid.At(2, 0).Flash = true;
    page.Grid.At(2, 1).Concealed = true;
    PageView view;
    // PlaceCells runs again on every call, so changes to view take effect.
    const auto hidden = [&](int column) { return Find(PlaceCells(page, view), 2, column)->ContentHidden; };
    EXPECT_FALSE(hidden(0));
    EXPECT_TRUE(hidden(1));
    view.Flash = FlashPhase::Hidden;
    view.OptionsWord |= kOptionReveal;
    // In the hidden phase flashing cells lose their content, while the reveal bit shows concealed
    // cells.
    EXPECT_TRUE(hidden(0));
    EXPECT_FALSE(hidden(1));
}

TEST(FlashingOnShow, LooksAtTheRegionsOfTheRowsOnShow) {
    ComposedPage page = BlankPage();
    page.Flash.Lower = true;
    EXPECT_TRUE(FlashingOnShow(page, GrossView::Off));
    // Only the lower region flashes, and the upper half shows rows 0 to 11 and 24 only.
    EXPECT_FALSE(FlashingOnShow(page, GrossView::UpperHalf));
    EXPECT_TRUE(FlashingOnShow(page, GrossView::LowerHalf));
}

// Rects are {left, top, right, bottom}, and split points are rounded fractions of the cell. For 20
// rows, 20/3 ≈ 6.7 gives 7 and 40/3 ≈ 13.3 gives 13. For 7 columns, 3.5 gives 4, and for 10 rows,
// 3.3 gives 3 and 6.7 gives 7.
TEST(SextantRects, SplitsAtHalfAndThirdsAndMergesContiguousRows) {
    // 12 x 20: columns at 0, 6, 12; rows at 0, 7, 13, 20.
    EXPECT_EQ(SextantRects(0xE03F, 12, 20),
              (std::vector<PixelRect>{{0, 0, 12, 7}, {0, 7, 12, 13}, {0, 13, 12, 20}}));
    EXPECT_EQ(SextantRects(0xE021, 12, 20), (std::vector<PixelRect>{{0, 0, 6, 7}, {6, 13, 12, 20}}));
    // Odd sizes: 7 x 10 splits at 4 and at 3, 7.
    EXPECT_EQ(SextantRects(0xE00A, 7, 10), (std::vector<PixelRect>{{4, 0, 7, 3}, {4, 3, 7, 7}}));
}

TEST(SextantRects, SeparatedSextantsAreInsetByOnePixel) {
    // Each separated rect is its solid sextant shrunk by one pixel on every side, so {0, 0, 6, 7}
    // becomes {1, 1, 5, 6}.
    EXPECT_EQ(SextantRects(0xE07F, 12, 20),
              (std::vector<PixelRect>{{1, 1, 5, 6}, {7, 1, 11, 6}, {1, 8, 5, 12}, {7, 8, 11, 12}, {1, 14, 5, 19},
                                      {7, 14, 11, 19}}));
}

TEST(SmoothMosaicDrawing, EveryCodeHasAShapeInsideTheCell) {
    for (unsigned code = 0x20; code <= 0x7F; ++code) {
        // A smooth mosaic glyph is 0xE080 plus the raw code; only 0x5F has neither shapes nor a
        // checker.
        const auto drawing = SmoothMosaicDrawing(static_cast<GlyphCode>(0xE080 + code), 12, 20, 2);
        const bool blank = code == 0x5F;  // the space
        EXPECT_EQ(drawing.Shapes.empty() && !drawing.Checker, blank) << std::hex << code;
        for (const auto& shape : drawing.Shapes)
            for (const auto& p : shape.Points) {
                EXPECT_TRUE(p.X >= 0 && p.X <= 12 && p.Y >= 0 && p.Y <= 20) << std::hex << code;
            }
    }
}

TEST(SmoothMosaicDrawing, UpperCodesAreTheLowerShapesInBackgroundOnForeground) {
    const auto lower = SmoothMosaicDrawing(0xE0A5, 12, 20, 2);  // lower left triangle
    const auto upper = SmoothMosaicDrawing(0xE0E5, 12, 20, 2);
    EXPECT_FALSE(lower.StartsInForeground);
    EXPECT_TRUE(upper.StartsInForeground);
    ASSERT_EQ(upper.Shapes.size(), 1u);
    EXPECT_TRUE(upper.Shapes[0].InBackground);
    // The upper code is the lower code plus 0x40. It reuses the same points, filled in background
    // over a foreground start.
    EXPECT_EQ(upper.Shapes[0].Points, lower.Shapes[0].Points);
    // The triangle runs from the top-left corner to the bottom-right corner and back along the
    // bottom edge.
    EXPECT_EQ(lower.Shapes[0].Points, (std::vector<PixelPoint>{{0, 0}, {12, 20}, {0, 20}}));
    EXPECT_TRUE(SmoothMosaicDrawing(0xE0AF, 12, 20, 2).Checker);
}

TEST(SmoothMosaicDrawing, LinesAreCentredAndThickerAtDoubleSize) {
    const auto thin = SmoothMosaicDrawing(0xE0D0, 12, 20, 2);  // vertical line
    const auto thick = SmoothMosaicDrawing(0xE0D0, 24, 40, 4);
    EXPECT_EQ(thin.Shapes[0].Points, (std::vector<PixelPoint>{{5, 0}, {7, 20}}));
    // The last argument sets the line width around the cell's middle: 2 spans x 5 to 7 in a
    // 12-wide cell, and 4 spans 10 to 14 in a 24-wide cell.
    EXPECT_EQ(thick.Shapes[0].Points, (std::vector<PixelPoint>{{10, 0}, {14, 40}}));
}

// The raw code defaults to 0x41; cases that depend on the transmitted code pass their own.
TeletextCell CellWith(GlyphCode glyph, std::uint8_t raw = 0x41) {
    TeletextCell cell;
    cell.Glyph = glyph;
    cell.RawCode = raw;
    return cell;
}

TEST(GlyphToDraw, ReferenceLayoutSubstitutesItsGlyphs) {
    const struct {
        GlyphCode Glyph;
        std::uint8_t Raw;
        std::uint16_t Word;
        GlyphPlacement Placement;
        std::u16string Text;
    } cases[] = {
        {u'#', 0x23, 0, GlyphPlacement::Text, u"#"},
        {u'#', 0x23, kOptionReferenceLayout, GlyphPlacement::Symbol, u"\u22D5"},
        {u'*', 0x2A, kOptionReferenceLayout, GlyphPlacement::Symbol, u"\u2217"},
        {u'`', 0x60, kOptionReferenceLayout, GlyphPlacement::Symbol, u"\u2035"},
        {u'`', 0x40, kOptionReferenceLayout, GlyphPlacement::Text, u"`"},
        {u'~', 0x7E, kOptionReferenceLayout, GlyphPlacement::ShiftedUp, u"~"},
        {0x0419, 0x6A, kOptionReferenceLayout, GlyphPlacement::Text, u"\u04E2"},
        {0x0384, 0x41, 0, GlyphPlacement::ShiftedRight, u"'"},
        {0x221D, 0x41, 0, GlyphPlacement::NarrowSymbol, u"\u221D"},
        {kTurkishLiraGlyph, 0x41, 0, GlyphPlacement::Squeezed, u"T\u029F"},
        {kDotBelowGlyph, 0x41, 0, GlyphPlacement::ShiftedDown, u"\u02D9"},
        {0xFE73, 0x41, kOptionJoinTailFragment, GlyphPlacement::WideFromInside, u"\uFEB1"},
        {0xFEB2, 0x41, kOptionJoinTailFragment, GlyphPlacement::WideRightAligned, u"\uFEB2"},
        {0xFEB2, 0x41, 0, GlyphPlacement::Text, u"\uFEB2"},
        {0xE500, 0x01, 0, GlyphPlacement::None, u""},
        {u' ', 0x20, 0, GlyphPlacement::None, u""},
        {0xE03F, 0x7F, 0, GlyphPlacement::BlockMosaic, u""},
        {0xE0AF, 0x2F, 0, GlyphPlacement::SmoothMosaic, u""},
    };
    // The reference-layout option goes by raw code as well as glyph: a backquote from raw 0x60
    // becomes a symbol, but one from raw 0x40 stays text. Spaces and 0xE500 draw nothing, mosaic
    // glyphs go to the shape drawers, and only the join option changes how 0xFEB2 is placed.
    for (const auto& c : cases) {
        const DrawnGlyph drawn = GlyphToDraw(CellWith(c.Glyph, c.Raw), c.Word);
        EXPECT_EQ(drawn.Placement, c.Placement) << std::hex << c.Glyph;
        EXPECT_EQ(drawn.Text, c.Text) << std::hex << c.Glyph;
    }
}

TEST(GlyphToDraw, HebrewAndArabicSitOnePixelRightAndKeepTheirMark) {
    // A Hebrew letter and 0x20AA sit one pixel to the right, but a Latin 'A' does not.
    EXPECT_TRUE(GlyphToDraw(CellWith(0x05D0), 0).OneRight);
    EXPECT_TRUE(GlyphToDraw(CellWith(0x20AA), 0).OneRight);
    EXPECT_FALSE(GlyphToDraw(CellWith(u'A'), 0).OneRight);
    TeletextCell accented = CellWith(u'e');
    accented.Diacritic = 0x0301;
    // A diacritic follows its base glyph as a combining mark in the drawn text.
    EXPECT_EQ(GlyphToDraw(accented, 0).Text, u"e\u0301");
}

}  // namespace
}  // namespace vudodu::teletext
