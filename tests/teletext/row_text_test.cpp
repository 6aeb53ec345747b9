/*
 * Checks the text and RTF forms of cell rows: RowText gives UTF-16, RowRtf gives one RTF paragraph
 * per row, JoinArabicTails rewrites the cells, PageDocumentRtf assembles a page, and RtfHeader
 * supplies the colour table. Cells builds rows of glyphs with default colours, and Coloured sets
 * colours and concealment. The option word switches on no-break spaces, reveal and tail joining.
 */
#include "teletext/row_text.h"

#include <gtest/gtest.h>

#include <vector>

#include "teletext/page_context.h"
#include "teletext/page_text.h"
#include "teletext/tail_joining.h"

namespace vudodu::teletext {
namespace {

// White on black cells showing text.
std::vector<TeletextCell> Cells(std::u16string_view text) {
    std::vector<TeletextCell> cells(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) cells[i].Glyph = text[i];
    return cells;
}

TeletextCell Coloured(char16_t glyph, std::uint8_t foreground, std::uint8_t background, bool concealed = false) {
    TeletextCell cell;
    cell.Glyph = glyph;
    cell.Foreground = foreground;
    cell.Background = background;
    cell.Concealed = concealed;
    return cell;
}

// A diacritic is written as a combining mark right after its cell's glyph, adding one code unit,
// so 40 cells with one mark give 41 and with three marks give 43. The marks on the last two cells
// are kept.
TEST(RowText, EveryCombiningMarkFollowsItsCellAndNothingIsLost) {
    std::vector<TeletextCell> cells = Cells(std::u16string(40, u'e'));
    cells[3].Diacritic = u'\u0301';
    const std::u16string one = RowText(cells, 0);
    ASSERT_EQ(one.size(), 41u);
    EXPECT_EQ(one.substr(2, 4), u"ee\u0301e");

    cells[38].Diacritic = u'\u0300';
    cells[39].Diacritic = u'\u0308';
    const std::u16string three = RowText(cells, 0);
    ASSERT_EQ(three.size(), 43u);
    EXPECT_EQ(three.substr(39), u"e\u0300e\u0308");
}

TEST(RowText, ConcealmentNoBreakSpacesAndSubstituteSymbols) {
    TeletextCell concealed = Coloured(u'e', 1, 0, true);
    concealed.Diacritic = u'\u0301';
    struct Case {
        std::vector<TeletextCell> Cells;
        std::uint16_t Word;
        std::u16string Text;
    };
    const Case cases[] = {
        {Cells(u"A B"), 0, u"A B"},
        {Cells(u"A B"), kOptionNoBreakSpace, u"A\u00A0B"},
        {{Coloured(u'A', 7, 0), concealed}, 0, u"A "},
        {{Coloured(u'A', 7, 0), concealed}, kOptionNoBreakSpace, u"A\u00A0"},
        {{Coloured(u'A', 7, 0), concealed}, kOptionReveal, u"Ae\u0301"},
        // G3 0x4D..0x4F are bullet and circles; every other mosaic or private glyph a small square.
        {Cells(u"\uE0CD\uE0CE\uE0CF\uE000\uE07F\uE080\uE0A0\uE0FF"), 0, u"\u2022\u25CF\u25CB\u25AA\u25AA\u25AA\u25AA\u25AA"},
        // Codes outside the private glyphs are written as they are.
        {Cells(u"\uE500\uFE73\u00E4"), 0, u"\uE500\uFE73\u00E4"},
    };
    // A hidden cell becomes a space or a no-break space, and its mark is dropped with it. Reveal
    // writes the glyph and its mark. Only private glyphs from 0xE000 to 0xE0FF are substituted;
    // 0xE500 passes through unchanged.
    for (const Case& c : cases) EXPECT_EQ(RowText(c.Cells, c.Word), c.Text);
}

TEST(RowRtf, WhiteOnBlackNeedsNoColourWords) {
    std::vector<TeletextCell> cells = Cells(u"Hallo Welt");
    // White 7 on black 0 matches the \highlight0\cf7 in the header, so the paragraph needs no
    // colour words.
    EXPECT_EQ(RowRtf(cells, 0), "{Hallo Welt}\\par");
}

TEST(RowRtf, ColourWordsOnlyWhereAColourChanges) {
    std::vector<TeletextCell> cells = {Coloured(u'A', 1, 4), Coloured(u'B', 1, 4), Coloured(u'C', 3, 4),
                                       Coloured(u'D', 7, 0), Coloured(u'E', 7, 17)};
    // A background change is written before a foreground change. D changes both colours, C changes
    // only the foreground, and E only the background.
    EXPECT_EQ(RowRtf(cells, 0), "{\\highlight4 \\cf1 AB\\cf3 C\\highlight0 \\cf7 D\\highlight17 E}\\par");
}

TEST(RowRtf, ConcealedCellsKeepTheirCharacterInTheirBackgroundColour) {
    std::vector<TeletextCell> cells = {Coloured(u'A', 2, 4), Coloured(u'X', 2, 4, true)};
    // The concealed X is painted with \cf4, its background colour, so a reader still has the
    // character. Reveal needs no colour word because the foreground is unchanged.
    EXPECT_EQ(RowRtf(cells, 0), "{\\highlight4 \\cf2 A\\cf4 X}\\par");
    EXPECT_EQ(RowRtf(cells, kOptionReveal), "{\\highlight4 \\cf2 AX}\\par");
}

TEST(RowRtf, EscapesAndSignedUnicode) {
    std::vector<TeletextCell> cells = Cells(u"\\{}\u00E4 \uFE73\uE0CD");
    cells[1].Diacritic = u'\u0301';
    EXPECT_EQ(RowRtf(cells, 0), "{\\\\\\{\\u769?\\}\\u228? \\u-397?\\u8226?}\\par");
    EXPECT_EQ(RowRtf(cells, kOptionNoBreakSpace), "{\\\\\\{\\u769?\\}\\u228?\\u160?\\u-397?\\u8226?}\\par");
}

// A tail fragment U+FE73 followed by an initial or medial seen-family letter becomes a space, and
// the letter moves to its isolated or final form (FEB3 to FEB1, FEC0 to FEBE). A final form, a
// fragment in the last cell, and a fragment not directly before the letter stay as they are.
TEST(JoinArabicTails, TailFragmentJoinsTheFollowingSeenFamilyLetter) {
    struct Case {
        std::u16string Cells;
        std::string Rtf;         // with tail joining
        std::u16string Glyphs;   // the cells afterwards
    };
    const Case cases[] = {
        {u"\uFE73\uFEB3", "{ \\u-335?}\\par", u" \uFEB1"},            // initial seen -> isolated
        {u"\uFE73\uFEC0x", "{ \\u-322?x}\\par", u" \uFEBEx"},          // medial dad -> final
        {u"\uFE73\uFEB5", "{\\u-397?\\u-331?}\\par", u"\uFE73\uFEB5"}, // final sheen does not join
        {u"x\uFE73", "{x\\u-397?}\\par", u"x\uFE73"},                  // a tail fragment in the last cell stays
        {u"\uFE73\uFE73\uFEB4", "{\\u-397? \\u-334?}\\par", u"\uFE73 \uFEB2"},  // only the last of two joins
    };
    for (const Case& c : cases) {
        std::vector<TeletextCell> cells = Cells(c.Cells);
        JoinArabicTails(cells);
        EXPECT_EQ(RowRtf(cells, kOptionJoinTailFragment), c.Rtf);
        std::u16string glyphs;
        for (const TeletextCell& cell : cells) glyphs += static_cast<char16_t>(cell.Glyph);
        EXPECT_EQ(glyphs, c.Glyphs);
    }
    std::vector<TeletextCell> unjoined = Cells(u"\uFE73\uFEB3");
    EXPECT_EQ(RowRtf(unjoined, 0), "{\\u-397?\\u-333?}\\par");
    // The joining is done only by JoinArabicTails: RowRtf and RowText on cells that were not
    // joined keep both glyphs, even with the option set.
    EXPECT_EQ(RowText(Cells(u"\uFE73\uFEB3"), kOptionJoinTailFragment), u"\uFE73\uFEB3");
}

TEST(PageDocumentRtf, RowsUpToTheLastComposedOneAndTheJoinedGlyphsStayInTheGrid) {
    ComposedPage page;
    page.Context.Level = PresentationLevel::Level1;
    page.LastRow = 1;
    page.Grid.At(1, 0).Glyph = 0xFE73;
    page.Grid.At(1, 1).Glyph = 0xFEB3;
    page.Grid.At(2, 0).Glyph = u'x';  // beyond the last composed row
    const std::string blank = std::string(40, ' ');
    JoinArabicTails(page, kOptionJoinTailFragment);
    EXPECT_EQ(PageDocumentRtf(page, kOptionJoinTailFragment),
              RtfHeader(page.Context) + "{" + blank + "}\\par{ \\u-335?" + blank.substr(2) + "}\\par}");
    EXPECT_EQ(page.Grid.At(1, 0).Glyph, 0x0020);
    EXPECT_EQ(page.Grid.At(1, 1).Glyph, 0xFEB1);
}

TEST(RtfHeader, ColourTableOfThePresentationLevel) {
    PageContext context;
    context.Level = PresentationLevel::Level1;
    EXPECT_EQ(RtfHeader(context),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 Courier New;}}"
              "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green255\\blue0;"
              "\\red255\\green255\\blue0;\\red0\\green0\\blue255;\\red255\\green0\\blue255;\\red0\\green255\\blue255;"
              "\\red255\\green255\\blue255;}\\viewkind4\\uc1\\pard\\f0\\fs20\\highlight0\\cf7 ");
    EXPECT_EQ(RtfFooter(), "}");

    const auto entries = [](const std::string& rtf) {
        std::size_t count = 0;
        // Counts colour table entries by counting "\red": 8 at Level 1, 16 at Level 1.5 and 32 at
        // Level 2.5.
        for (std::size_t at = rtf.find("\\red"); at != std::string::npos; at = rtf.find("\\red", at + 1)) ++count;
        return count;
    };
    context.Level = PresentationLevel::Level15;
    EXPECT_EQ(entries(RtfHeader(context)), 16u);
    context.Level = PresentationLevel::Level25;
    const std::string level25 = RtfHeader(context);
    EXPECT_EQ(entries(level25), 32u);
    // Entry 8, transparent, is the viewer's key colour.
    EXPECT_NE(level25.find("\\red255\\green255\\blue255;\\red1\\green1\\blue1;"), std::string::npos) << level25;
}

}  // namespace
}  // namespace vudodu::teletext
