/*
 * Tests for ComposePage, which turns the packets stored for one page into a grid of cells plus
 * navigation links, flash regions and a colour context. The fixture stores header, row, triplet
 * and link packets through samplegen helpers and composes at a chosen presentation level. It then
 * reads rows back as UTF-16 strings of glyph codes. Cases cover the header and navigation rows,
 * hidden and boxed pages, double height, enhancement packets at each level, magazine-wide packets,
 * plain composition and subpage lookup.
 */
#include "teletext/page_composition.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "format1_triplets.h"
#include "sample_teletext.h"
#include "teletext/test_page.h"

namespace vudodu::teletext {
namespace {

using samplegen::EnhancementTriplet;

using samplegen::control::NationalOption;
constexpr std::uint16_t kSubtitle = ControlWord::kSubtitle, kSuppressHeader = ControlWord::kSuppressHeader,
                        kInhibit = ControlWord::kInhibitDisplay;

class PageCompositionTest : public ::testing::Test {
protected:
    static constexpr PageId kPage{0x123, 0};

    void Header(PageId page, std::uint16_t control, std::string_view text = "Kopf") {
        store.StoreHeader(page, ControlWord{control}, samplegen::HeaderField(page.Page, page.Subcode, control, text));
    }
    void Row(PageId page, unsigned row, std::string_view codes) {
        store.StorePacket(page, row, samplegen::RowField(MagazineOf(page.Page), row, codes));
    }
    void Packet(PageId page, unsigned packet, unsigned designation, const std::vector<std::uint32_t>& triplets) {
        store.StorePacket(page, packet, samplegen::TripletField(MagazineOf(page.Page), packet, designation, triplets));
    }
    void Links(PageId page, const std::array<samplegen::SampleLink, 6>& links) {
        store.StorePacket(page, 27, samplegen::LinkField(MagazineOf(page.Page), links));
    }

    // The level is written into the shared options member, so it stays set for later ComposePage
    // calls that pass options directly. A page that cannot be composed fails the test and yields a
    // default ComposedPage.
    ComposedPage Compose(PageId page = kPage, PresentationLevel level = PresentationLevel::Level25,
                         ViewOptions view = {}) {
        options.Level = level;
        const std::optional<ComposedPage> composed = ComposePage(store, page, options, view);
        EXPECT_TRUE(composed.has_value());
        return composed.value_or(ComposedPage{});
    }

    static std::u16string Text(const ComposedPage& page, std::size_t row) {
        std::u16string text;
        for (std::size_t column = 0; column < kRowColumns; ++column)
            text.push_back(static_cast<char16_t>(page.Grid.At(row, column).Glyph));
        return text;
    }
    // Only trailing spaces go; leading spaces left by control codes stay.
    static std::u16string Trimmed(const ComposedPage& page, std::size_t row) {
        std::u16string text = Text(page, row);
        return text.substr(0, text.find_last_not_of(u' ') + 1);
    }

    PageStore store;
    TeletextOptions options;
};

TEST_F(PageCompositionTest, HeaderRowBlankRowsAndNavigationRow) {
    Header({0x123, 0x0004}, NationalOption(0), "Seitenkopf 12:00");
    Row({0x123, 0x0004}, 2, "\x03Zweite Zeile");
    const ComposedPage page = Compose({0x123, 0x0004});
    // Row 0 begins with the page number and the four-digit subcode, followed by the header text.
    EXPECT_EQ(Trimmed(page, 0), u"1230004 Seitenkopf 12:00");
    EXPECT_EQ(Trimmed(page, 1), u"");
    // The colour code in column 0 shows as a space and sets foreground 3 from column 1 on.
    EXPECT_EQ(Trimmed(page, 2), u" Zweite Zeile");
    EXPECT_EQ(page.Grid.At(2, 1).Foreground, 3);
    // No row 24 and no links: the keys step through pages and subpages.
    EXPECT_EQ(Text(page, 24), u"     -        +         <         >     ");
    const struct {
        std::size_t Column;
        int Background;
    } keys[] = {{5, 1}, {14, 2}, {24, 3}, {34, 6}};
    // Each key has a fixed column and its own background colour, always with foreground 0.
    for (const auto& key : keys) {
        EXPECT_EQ(page.Grid.At(24, key.Column).Background, key.Background) << key.Column;
        EXPECT_EQ(page.Grid.At(24, key.Column).Foreground, 0) << key.Column;
    }
    EXPECT_EQ(page.Links.Links[0], kPreviousPageLink);
    EXPECT_EQ(page.Links.Links[1], kNextPageLink);
    EXPECT_EQ(page.Links.Links[2], kPreviousSubpageLink);
    EXPECT_EQ(page.Links.Links[3], kNextSubpageLink);
    EXPECT_EQ(page.LastRow, 24);
}

TEST_F(PageCompositionTest, SuppressedHeaderLeavesRowZeroBlank) {
    Header(kPage, kSuppressHeader, "Kopf");
    Row(kPage, 1, "Text");
    const ComposedPage page = Compose();
    EXPECT_EQ(Trimmed(page, 0), u"");
    EXPECT_EQ(Trimmed(page, 1), u"Text");
    EXPECT_EQ(page.LastRow, 24);
}

TEST_F(PageCompositionTest, RowTwentyFourOfBlanksAndColoursCountsAsAbsent) {
    Header(kPage, NationalOption(0));
    Row(kPage, 24, "\x01   \x02  ");
    // A row 24 holding only colour codes and spaces is treated as absent, so the default keys
    // appear in its place.
    EXPECT_EQ(Trimmed(Compose(), 24), u"     -        +         <         >");

    Row(kPage, 24, "\x01" "Index");
    EXPECT_EQ(Trimmed(Compose(), 24), u" Index");
}

TEST_F(PageCompositionTest, SubtitleAndInhibitedPagesGetNoNavigationRow) {
    Header(kPage, kSubtitle | kSuppressHeader);
    Row(kPage, 22, "\x0B\x0BUntertitel");
    ComposedPage page = Compose();
    // A subtitle page with a suppressed header is boxed. Its last row is the last stored row, 22,
    // and it gets no navigation row.
    EXPECT_TRUE(page.Boxed);
    EXPECT_EQ(page.LastRow, 22);
    EXPECT_EQ(Trimmed(page, 24), u"");
    EXPECT_TRUE(page.Grid.At(22, 3).Boxed);

    Header(kPage, kInhibit, "Kopf");
    Row(kPage, 3, "verborgen");
    Row(kPage, 25, "Zeile 25");
    page = Compose();
    // An inhibited page keeps its header and row 25 but shows rows 3 and 24 blank.
    EXPECT_EQ(Trimmed(page, 0), u"1230000 Kopf");
    EXPECT_EQ(Trimmed(page, 3), u"");
    EXPECT_EQ(Trimmed(page, 24), u"");
    EXPECT_EQ(Trimmed(page, 25), u"Zeile 25");
}

TEST_F(PageCompositionTest, LinksOfX270ShowOnTheNavigationRow) {
    const PageId page{0x2A0, 0};
    Header(page, NationalOption(0));
    Links(page, {{{0x101, 0x3F7F}, {0x2A1, 0x3F7F}, {0x8FF, 0x3F7F}, {0x3AB, 0x0002}, {0, 0}, {0x200, 0x3F7F}}});
    const ComposedPage composed = Compose(page);
    EXPECT_EQ(composed.Links.Links[0], (PageId{0x101, 0x3F7F}));
    EXPECT_EQ(composed.Links.Links[3], (PageId{0x3AB, 0x0002}));
    EXPECT_EQ(composed.Links.Links[5], (PageId{0x200, 0x3F7F}));
    EXPECT_EQ(composed.Links.LinkControl, 0x0F);
    // Only the first four links are drawn on row 24, each as a page number over its key colour.
    EXPECT_EQ(Text(composed, 24), u"    101      2A1       8FF       3AB    ");
    EXPECT_EQ(composed.Grid.At(24, 4).Background, 1);
    EXPECT_EQ(composed.Grid.At(24, 13).Background, 2);
}

TEST_F(PageCompositionTest, DoubleHeightCoversTheRowBelow) {
    Header(kPage, NationalOption(0));
    Row(kPage, 3, "\x03\x1D\x0D\x04" "Gross");
    Row(kPage, 4, "unsichtbar");
    Row(kPage, 5, "sichtbar");
    const ComposedPage page = Compose();
    // The four codes fill columns 0 to 3, so "Gross" starts at column 4.
    EXPECT_EQ(Trimmed(page, 3), u"    Gross");
    EXPECT_EQ(Trimmed(page, 4), u"");
    for (std::size_t column = 0; column < kRowColumns; ++column) {
        const TeletextCell& cell = page.Grid.At(4, column);
        EXPECT_TRUE(cell.Covered);
        // Row 4 lies under the double-height row above, so its own text is not shown and each cell
        // copies row 3's background. Column 5, after the 0x1D code in column 1, has background 3,
        // the colour set by the 0x03 before it.
        EXPECT_EQ(cell.Background, page.Grid.At(3, column).Background) << column;
    }
    EXPECT_EQ(page.Grid.At(4, 5).Background, 3);
    EXPECT_EQ(Trimmed(page, 5), u"sichtbar");
    EXPECT_FALSE(page.Grid.At(5, 0).Covered);
}

TEST_F(PageCompositionTest, RowZeroAndCoveredRowsDoNotCover) {
    Header(kPage, NationalOption(0), "\x0DKopf");
    Row(kPage, 1, "eins");
    Row(kPage, 2, "\x0Dzwei");
    // The literal is split so that 'd' is not read as part of the hex escape.
    Row(kPage, 3, "\x0D" "drei");
    Row(kPage, 4, "vier");
    const ComposedPage page = Compose();
    EXPECT_EQ(Trimmed(page, 1), u"eins");
    // Row 2's double height covers row 3, so row 3's own 0x0D has no effect and row 4 stays
    // visible. The 0x0D in the header covers nothing.
    EXPECT_EQ(Trimmed(page, 3), u"");
    EXPECT_EQ(Trimmed(page, 4), u"vier");
}

TEST_F(PageCompositionTest, X280ColoursAndRemappingFromLevel25On) {
    Header(kPage, NationalOption(0));
    std::array<unsigned, 16> colours{};
    colours[0] = 0x0F0;  // entry 16: green
    colours[5] = 0xABC;
    // colours[0] lands in entry 16 and colours[5] in entry 21.
    Packet(kPage, 28, 0, Format1(0x20, 0x7F, colours, 21, true, 3));
    Row(kPage, 1, "@\x01" "A");
    const struct {
        PresentationLevel Level;
        int Foreground;
        bool Redefined;
    } cases[] = {
        {PresentationLevel::Level1, 1, false},
        {PresentationLevel::Level15, 1, false},
        {PresentationLevel::Level25, 9, true},
        {PresentationLevel::Level35, 9, true},
    };
    for (const auto& c : cases) {
        const ComposedPage page = Compose(kPage, c.Level);
        // The designation counts at every level: the Cyrillic group, option 0.
        EXPECT_EQ(page.Grid.At(1, 0).Glyph, u'Ч');
        // From Level 2.5 on, the foreground set by code 0x01 is remapped from 1 to 9.
        EXPECT_EQ(page.Grid.At(1, 2).Foreground, c.Foreground);
        // Each 4-bit component n becomes n * 17, so 0xF gives 255, and the entry lists the
        // components in reverse order: 0xABC gives {0xCC, 0xBB, 0xAA}. Below Level 2.5 the table
        // keeps its defaults.
        EXPECT_EQ(page.Context.Colours[16] == (ColourEntry{0, 255, 0, 0}), c.Redefined);
        EXPECT_EQ(page.Context.Colours[21] == (ColourEntry{0xCC, 0xBB, 0xAA, 0}), c.Redefined);
        EXPECT_EQ(page.Grid.At(1, 0).Background, c.Redefined ? 21 : 0);
    }
}

TEST_F(PageCompositionTest, X284RedefinesTheLowerColoursAtLevel35ExceptTransparent) {
    Header(kPage, NationalOption(0));
    std::array<unsigned, 16> colours;
    colours.fill(0x111);
    Packet(kPage, 28, 4, Format1(0x00, 0x7F, colours));
    EXPECT_EQ(Compose(kPage, PresentationLevel::Level25).Context.Colours[1], DefaultColourTable()[1]);
    const ComposedPage page = Compose(kPage, PresentationLevel::Level35);
    EXPECT_EQ(page.Context.Colours[1], (ColourEntry{17, 17, 17, 0}));
    // All sixteen values were 0x111, which makes entry 1 17 per component, yet entry 8 keeps its
    // default transparent value.
    EXPECT_EQ(page.Context.Colours[8], DefaultColourTable()[kTransparentColour]);
}

TEST_F(PageCompositionTest, MagazinePacketsStandInForMissingPagePackets) {
    Header(kPage, NationalOption(4));
    Row(kPage, 1, "@");
    EXPECT_EQ(Compose().Grid.At(1, 0).Glyph, u'à');  // French: group 0, option 4

    const PageId other{0x150, 0};  // M/29 arrives while another page of the magazine is open
    Header(other, NationalOption(0));
    Packet(other, 29, 0, Format1(0x20, 0x7F));
    // The page has no X/28/0 of its own, so it takes magazine 1's M/29/0, even though that packet
    // was stored under another page of the magazine.
    EXPECT_EQ(Compose().Grid.At(1, 0).Glyph, u'Ю');  // the Cyrillic group of M/29/0: Russian

    Packet(kPage, 28, 0, Format1(0x00, 0x7F));
    EXPECT_EQ(Compose().Grid.At(1, 0).Glyph, u'à');  // the page's own X/28/0 wins

    // M/29 of another magazine does not count.
    const PageId elsewhere{0x223, 0};
    Header(elsewhere, NationalOption(4));
    Row(elsewhere, 1, "@");
    // Page 0x223 is in magazine 2, so magazine 1's M/29 does not reach it and its own option 4
    // holds.
    EXPECT_EQ(Compose(elsewhere).Grid.At(1, 0).Glyph, u'à');
}

TEST_F(PageCompositionTest, X281OverrideSetsTheBlastThroughSetAtLevel1And15) {
    Header(kPage, NationalOption(1));  // German
    // Default set German (0x01), blast-through French (0x04).
    Packet(kPage, 28, 1, {0x01u << 2 | 0x04u << 10});
    Row(kPage, 1, "[\x11[");
    EXPECT_EQ(Trimmed(Compose(kPage, PresentationLevel::Level15), 1), u"Ä ë");
    // The code between the brackets shows as a space and switches the second '[' to the
    // blast-through set only up to Level 1.5. At Level 2.5 both brackets use German.
    EXPECT_EQ(Trimmed(Compose(kPage, PresentationLevel::Level25), 1), u"Ä Ä");
}

TEST_F(PageCompositionTest, X26CharactersFromLevel15On) {
    Header(kPage, NationalOption(0));
    Row(kPage, 1, "cafe *x  ");
    Row(kPage, 2, "\x1A\x11     ");
    Packet(kPage, 26, 0,
           {EnhancementTriplet(41, 0x04, 0),      // active position: row 1
            EnhancementTriplet(3, 0x12, 'e'),     // e with acute
            EnhancementTriplet(5, 0x10, 0x2A),    // mark 0 on 0x2A: commercial at
            EnhancementTriplet(6, 0x0F, 0x23),    // G2 pound
            EnhancementTriplet(7, 0x12, 'g'),     // g with "acute": cedilla
            EnhancementTriplet(42, 0x01, 0),      // row 2, column 0
            EnhancementTriplet(3, 0x01, 0x7F),    // G1 block in a separated cell
            EnhancementTriplet(4, 0x02, 0x51),    // G3 line at Level 1.5, shape at 2.5
            EnhancementTriplet(5, 0x08, 0x24),    // Russian from here on in this row
            EnhancementTriplet(6, 0x09, 0x42),
            EnhancementTriplet(63, 0x1F, 0),      // termination marker
            EnhancementTriplet(7, 0x09, 0x42)});  // not applied
    Packet(kPage, 26, 1, {EnhancementTriplet(8, 0x09, 0x42)});  // after the marker: not applied either

    const ComposedPage level1 = Compose(kPage, PresentationLevel::Level1);
    // Level 1 ignores X/26 entirely, leaving the text unchanged and with no diacritic.
    EXPECT_EQ(Trimmed(level1, 1), u"cafe *x");
    EXPECT_EQ(level1.Grid.At(1, 3).Diacritic, 0);

    const ComposedPage level15 = Compose(kPage, PresentationLevel::Level15);
    EXPECT_EQ(Trimmed(level15, 1), u"cafe @£g");
    EXPECT_EQ(level15.Grid.At(1, 3).Diacritic, 0x0301);
    EXPECT_EQ(level15.Grid.At(1, 5).Diacritic, 0);
    EXPECT_EQ(level15.Grid.At(1, 7).Diacritic, 0x0327);
    EXPECT_EQ(level15.Grid.At(2, 3).Glyph, 0xE07F);
    EXPECT_EQ(level15.Grid.At(2, 4).Glyph, u'―');
    EXPECT_EQ(level15.Grid.At(2, 6).Glyph, u'Б');
    // Columns 7 and 8 stay spaces because no triplet after the termination marker is applied,
    // whether it sits in this packet or in 26/1.
    EXPECT_EQ(level15.Grid.At(2, 7).Glyph, kSpaceGlyph);
    EXPECT_EQ(level15.Grid.At(2, 8).Glyph, kSpaceGlyph);
    EXPECT_EQ(level15.Grid.At(1, 3).Foreground, 7);  // colours stay

    // The same G3 triplet draws a different glyph at Level 2.5.
    EXPECT_EQ(Compose(kPage, PresentationLevel::Level25).Grid.At(2, 4).Glyph, 0xE0D1);
}

TEST_F(PageCompositionTest, MixSwapsTheKeyColoursOfRow24) {
    Header(kPage, NationalOption(0));
    // This view option swaps each key's colours on row 24, giving foreground 1 on background 0
    // instead of 0 on 1, and leaves row 0's foreground at 7.
    const ComposedPage page = Compose(kPage, PresentationLevel::Level25, ViewOptions{true});
    EXPECT_EQ(page.Grid.At(24, 5).Foreground, 1);
    EXPECT_EQ(page.Grid.At(24, 5).Background, 0);
    EXPECT_EQ(page.Grid.At(0, 0).Foreground, 7);
}

TEST_F(PageCompositionTest, FlashRegions) {
    Header(kPage, NationalOption(0));
    Row(kPage, 13, "\x08" "blinkt");
    const ComposedPage page = Compose();
    EXPECT_FALSE(page.Flash.Upper);
    // Row 13 falls in the lower flash region; the upper and bottom regions stay off.
    EXPECT_TRUE(page.Flash.Lower);
    EXPECT_FALSE(page.Flash.Bottom);
}

// The text forms of a page: what is stored, nothing the display adds or hides.
TEST_F(PageCompositionTest, PlainCompositionShowsTheStoredRowsOnly) {
    ViewOptions plain;
    plain.Mode = Composition::Plain;
    Header(kPage, kInhibit | kSuppressHeader, "Kopf");
    Row(kPage, 3, "\x0D" "Gross");
    Row(kPage, 4, "darunter");
    Row(kPage, 24, "\x01   ");
    // The header appears despite the suppress and inhibit bits. The double-height code leaves row
    // 4 uncovered, and the blank row 24 is kept as stored.
    const ComposedPage page = Compose(kPage, PresentationLevel::Level25, plain);
    EXPECT_EQ(Trimmed(page, 0), u"1230000 Kopf");
    EXPECT_EQ(Trimmed(page, 1), u"");
    EXPECT_EQ(Trimmed(page, 3), u" Gross");
    EXPECT_EQ(Trimmed(page, 4), u"darunter");
    EXPECT_FALSE(page.Grid.At(4, 0).Covered);
    EXPECT_EQ(Trimmed(page, 24), u"");  // stored blank, no navigation keys
    EXPECT_EQ(page.LastRow, 24);

    // Only the version asked for: subcode 0 is no stand-in for the first one.
    Header({0x124, 0x0002}, NationalOption(0), "zwei");
    EXPECT_FALSE(ComposePage(store, {0x124, 0}, options, plain).has_value());
}

TEST_F(PageCompositionTest, SubcodeZeroMeansTheFirstSubpage) {
    Header({0x123, 0x0002}, NationalOption(0), "zwei");
    Header({0x123, 0x0003}, NationalOption(0), "drei");
    const ComposedPage page = Compose({0x123, 0});
    // Subcode 0 resolves to 0x0002, which is both the first stored and the lowest of the two
    // subpages, and Page reports that resolved id.
    EXPECT_EQ(page.Page, (PageId{0x123, 0x0002}));
    EXPECT_EQ(Trimmed(page, 0), u"1230002 zwei");
    // An absent subcode or an absent page gives no result rather than some other version.
    EXPECT_FALSE(ComposePage(store, {0x123, 0x0004}, options).has_value());
    EXPECT_FALSE(ComposePage(store, {0x124, 0}, options).has_value());
}

TEST_F(PageCompositionTest, BuiltInTestPage) {
    StoreTestPage(store);
    options.Layout = LayoutMode::Contextual;
    const ComposedPage english = Compose(kTestPage);
    // Contextual layout resolves to Table for the built-in test page.
    EXPECT_EQ(english.Context.Layout, LayoutMode::Table);
    EXPECT_EQ(Trimmed(english, 0), u"8FF3000 Interne Testseite");
    EXPECT_EQ(Text(english, 2).substr(2, 33), u" !\"£$%&'()*+,-./ 0123456789:;<=>?");
    EXPECT_EQ(Trimmed(english, 4).substr(2), u"―abcdefghijklmno pqrstuvwxyz¼∥¾÷■");
    EXPECT_EQ(english.Grid.At(6, 3).Glyph, 0xE001);   // G1
    EXPECT_EQ(english.Grid.At(10, 3).Glyph, 0xE041);  // G1 separated
    EXPECT_EQ(english.Grid.At(10, 4).Glyph, 0xE042);
    EXPECT_EQ(english.Grid.At(14, 3).Glyph, u'¡');    // G2
    EXPECT_EQ(english.Grid.At(18, 2).Glyph, 0xE0A0);  // G3
    EXPECT_EQ(english.Grid.At(18, 18).Glyph, kNoBreakSpaceGlyph);
    EXPECT_EQ(Trimmed(english, 21), u"");
    EXPECT_EQ(Trimmed(english, 23), u"");

    // Version i selects national option i.
    EXPECT_EQ(Compose({0x8FF, 0x3001}).Grid.At(4, 30).Glyph, u'ä');
    EXPECT_EQ(Compose({0x8FF, 0x3004}).Grid.At(2, 5).Glyph, u'é');
    EXPECT_EQ(Compose({0x8FF, 0x3007}).Grid.At(3, 2).Glyph, u'Ț');  // Romanian through the fallback
}

}  // namespace
}  // namespace vudodu::teletext
