// The generated teletext service decoded from its PES packets and composed at
// each presentation level.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "sample_teletext.h"
#include "teletext/page_composition.h"
#include "teletext/teletext_pes.h"

namespace vudodu::teletext {
namespace {

// The parameter is the presentation level, so every test below runs once for each level listed in
// the instantiation at the end of the file.
class SampleServiceTest : public ::testing::TestWithParam<PresentationLevel> {
protected:
    // Decoding runs once for the whole suite into the static store, so every test and every level
    // composes from the same decoded pages. The viewer switch is on so that the decoder stores
    // what it reads.
    static void SetUpTestSuite() {
        decoder_.SetSwitches({.RowMonitor = false, .Viewer = true});
        const auto fields = samplegen::SampleTeletextFields(3);
        // The sample fields are sent in PES packets of at most six fields each. For example, 14
        // fields would give chunks of 6, 6 and 2, with the last one sized by fields.size() - at.
        for (std::size_t at = 0; at < fields.size(); at += 6) {
            const auto chunk = std::span(fields).subspan(at, std::min<std::size_t>(6, fields.size() - at));
            // ASSERT_EQ in this void function returns from the suite setup at the first packet
            // that is not processed, and the remaining chunks then stay undecoded.
            ASSERT_EQ(decoder_.HandleTeletextPes(0x200, samplegen::TeletextPes(chunk)), PesResult::Processed);
        }
    }

    ComposedPage Compose(std::uint16_t page) const {
        TeletextOptions options;
        options.Level = GetParam();
        options.Layout = LayoutMode::Contextual;
        // Only subcode 0 of the page is composed. The layout is fixed to contextual, so the level
        // is the one thing that varies.
        const auto composed = ComposePage(store_, {page, 0}, options);
        EXPECT_TRUE(composed) << std::hex << page;
        // A page that fails to compose gives an empty ComposedPage after the failed expectation,
        // so the caller's checks still run on a page rather than on an absent value.
        return composed.value_or(ComposedPage{});
    }

    // Reads count cells of one row, starting at column from, and turns each cell's glyph into one
    // UTF-16 code unit of the result.
    static std::u16string Text(const ComposedPage& page, std::size_t row, std::size_t from, std::size_t count) {
        std::u16string text;
        for (std::size_t column = from; column < from + count; ++column)
            text.push_back(static_cast<char16_t>(page.Grid.At(row, column).Glyph));
        return text;
    }

    // This depends on the enum values ordering the levels from lowest to highest.
    bool AtLeast(PresentationLevel level) const { return GetParam() >= level; }

    // Both members are static so that the suite setup and every test share one store and one
    // decoder writing into it.
    static inline PageStore store_;
    static inline TeletextDecoder decoder_{store_};
};

TEST_P(SampleServiceTest, IndexPage) {
    const ComposedPage page = Compose(0x100);
    EXPECT_EQ(Text(page, 1, 2, 9), u"Übersicht");  // German national option from the header
    EXPECT_EQ(page.Grid.At(1, 2).Size, CellSize::DoubleHeight);
    // The row under the double-height heading counts as covered by it.
    EXPECT_TRUE(page.Grid.At(2, 5).Covered);
    EXPECT_EQ(Text(page, 7, 1, 16), u"Gäste und Größen");
    EXPECT_EQ(page.Grid.At(3, 1).Glyph, 0xE03F);  // mosaics
    EXPECT_EQ(page.Grid.At(4, 2).Glyph, 0xE07F);  // separated
    EXPECT_TRUE(page.Flash.Upper);
    // Links of X/27/0 on the navigation row at every level.
    EXPECT_EQ(Text(page, 24, 4, 3), u"101");
    EXPECT_EQ(Text(page, 24, 33, 3), u"888");
    // X/26 from Level 1.5 on: a G2 grave and an a with acute over "Nachrichten".
    if (AtLeast(PresentationLevel::Level15)) {
        EXPECT_EQ(Text(page, 6, 1, 4), u"N`ah");
        EXPECT_EQ(page.Grid.At(6, 3).Diacritic, 0x0301);
    } else {
        EXPECT_EQ(Text(page, 6, 1, 4), u"Nach");
        EXPECT_EQ(page.Grid.At(6, 3).Diacritic, 0);
    }
}

TEST_P(SampleServiceTest, PageWithDesignationsAndColourTable) {
    const ComposedPage page = Compose(0x200);
    EXPECT_EQ(Text(page, 1, 2, 5), u"Météo");  // French from X/28/0 and the header
    EXPECT_EQ(page.Context.Sets.Second->Code, 0x24);
    // X/28/0 carries an all-black colour table, taken from Level 2.5 on.
    const bool redefined = AtLeast(PresentationLevel::Level25);
    // Entry 16 is checked against both tables, so a level below 2.5 must keep the default entry
    // and Level 2.5 and above must take the transmitted black one.
    EXPECT_EQ(page.Context.Colours[16] == (ColourEntry{0, 0, 0, 0}), redefined);
    EXPECT_EQ(page.Context.Colours[16] == DefaultColourTable()[16], !redefined);
}

TEST_P(SampleServiceTest, MagazineDesignation) {
    EXPECT_EQ(Compose(0x300).Context.Sets.Primary->Code, 0x08);  // Polish from M/29/0
}

TEST_P(SampleServiceTest, SubtitlePage) {
    const ComposedPage page = Compose(0x888);
    EXPECT_TRUE(page.Boxed);
    EXPECT_EQ(Text(page, 22, 4, 10), u"A bientôt!");
    EXPECT_TRUE(page.Grid.At(22, 4).Boxed);
    EXPECT_EQ(page.LastRow, 22);
    EXPECT_EQ(Text(page, 0, 0, 8), u"        ");  // header suppressed
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, SampleServiceTest,
                         ::testing::Values(PresentationLevel::Level1, PresentationLevel::Level15,
                                           PresentationLevel::Level25, PresentationLevel::Level35));

}  // namespace
}  // namespace vudodu::teletext
