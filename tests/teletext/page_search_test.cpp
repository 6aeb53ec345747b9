/*
 * Tests SearchForward and SearchBackward, which look for text in the stored page versions, in
 * store order, starting next to the page on show. The first pass runs to one end of the store. The
 * second pass starts from the other end and stops before the page on show, which neither pass
 * searches. Matching ignores case and covers the header and rows up to 25, as the presentation
 * level in options shows them. That includes national-option characters and X/26 accents.
 */
#include "teletext/page_search.h"

#include <gtest/gtest.h>

#include "base/utf.h"
#include "page_text_fixture.h"

namespace vudodu::teletext {
namespace {

class PageSearchTest : public PageTextTest {
protected:
    // In store order: 100, 101/1, 101/2, 200 (header only), then 300. "Wetter" appears on 101/1
    // and in the header of 200, and "kreuzwort" only on 300.
    void SetUp() override {
        Page({0x100, 0}, "Inhalt");
        Page({0x101, 1}, "Das Wetter am Morgen");
        Page({0x101, 2}, "Sport");
        Header({0x200, 0}, "WETTERDIENST");
        Page({0x300, 0}, "Nur hier: Kreuzwortraetsel");
        // A magazine packet of magazine 3 sorts after every page.
        store.StorePacket({0x300, 0}, 29, samplegen::TripletField(3, 29, 0, std::vector<std::uint32_t>(13, 0)));
    }
    // Both helpers default to the first pass.
    std::optional<PageId> Forward(PageId from, std::u16string_view text, SearchPass pass = SearchPass::First) {
        return SearchForward(store, from, text, pass, options);
    }
    std::optional<PageId> Backward(PageId from, std::u16string_view text, SearchPass pass = SearchPass::First) {
        return SearchBackward(store, from, text, pass, options);
    }
};

TEST_F(PageSearchTest, FirstPassRunsFromThePageOnShowToOneEnd) {
    EXPECT_EQ(Forward({0x100, 0}, u"wetter"), (PageId{0x101, 1}));
    // Forward starts after the page on show, so 101/1 itself is skipped and the match in 200's
    // header is found.
    EXPECT_EQ(Forward({0x101, 1}, u"Wetter"), (PageId{0x200, 0}));  // found in the header's text
    // Nothing after 200 matches, and the first pass does not wrap around.
    EXPECT_EQ(Forward({0x200, 0}, u"wetter"), std::nullopt);
    EXPECT_EQ(Backward({0x300, 0}, u"WETTER"), (PageId{0x200, 0}));
    EXPECT_EQ(Backward({0x200, 0}, u"wetter"), (PageId{0x101, 1}));
    EXPECT_EQ(Backward({0x101, 1}, u"wetter"), std::nullopt);
    // A page on show that is not stored starts where it would stand.
    EXPECT_EQ(Forward({0x150, 0}, u"wetter"), (PageId{0x200, 0}));
    // 0x150 lies between 101/2 and 200, so the forward search begins at 200 and the backward one
    // at 101/2.
    EXPECT_EQ(Backward({0x150, 0}, u"wetter"), (PageId{0x101, 1}));
}

TEST_F(PageSearchTest, SecondPassComesBackFromTheOtherEnd) {
    // The second forward pass starts at the first stored page and finds 101/1 before it reaches
    // 200, the page on show.
    EXPECT_EQ(Forward({0x200, 0}, u"wetter", SearchPass::Second), (PageId{0x101, 1}));
    EXPECT_EQ(Forward({0x101, 1}, u"Inhalt", SearchPass::Second), (PageId{0x100, 0}));
    // The only match is the page on show itself, so the second pass finds nothing.
    EXPECT_EQ(Forward({0x100, 0}, u"Inhalt", SearchPass::Second), std::nullopt);
    // The second backward pass starts at the last page and meets 200 first.
    EXPECT_EQ(Backward({0x101, 1}, u"wetter", SearchPass::Second), (PageId{0x200, 0}));
    // "Sport" is only on 101/2, the page on show.
    EXPECT_EQ(Backward({0x101, 2}, u"sport", SearchPass::Second), std::nullopt);
}

TEST_F(PageSearchTest, ThePageOnShowIsNeverSearched) {
    for (const SearchPass pass : {SearchPass::First, SearchPass::Second}) {
        EXPECT_EQ(Forward({0x300, 0}, u"kreuzwort", pass), std::nullopt);
        EXPECT_EQ(Backward({0x300, 0}, u"kreuzwort", pass), std::nullopt);
    }
    EXPECT_EQ(Forward({0x100, 0}, u"kreuzwort"), (PageId{0x300, 0}));
}

TEST_F(PageSearchTest, PacketsBeyondRow25AreNotText) {
    for (const unsigned packet : {26u, 27u, 28u})
        store.StorePacket({0x300, 0}, packet, samplegen::RowField(3, packet, "Geheimwort"));
    store.StorePacket({0x300, 0}, 25, samplegen::RowField(3, 25, "Zeile fuenfundzwanzig"));
    EXPECT_EQ(Forward({0x100, 0}, u"geheimwort"), std::nullopt);
    // Row 25 still counts as text.
    EXPECT_EQ(Forward({0x100, 0}, u"fuenfundzwanzig"), (PageId{0x300, 0}));
}

TEST_F(PageSearchTest, NoBreakSpacesKeepATextWithABlankFromMatching) {
    // With the option off, the blank between "Das" and "Wetter" matches an ordinary space.
    EXPECT_EQ(Forward({0x100, 0}, u"das wetter"), (PageId{0x101, 1}));
    options.Word |= kOptionNoBreakSpace;
    // With the option set, that blank matches only U+00A0, as the next search shows.
    EXPECT_EQ(Forward({0x100, 0}, u"das wetter"), std::nullopt);
    EXPECT_EQ(Forward({0x100, 0}, u"das\u00A0wetter"), (PageId{0x101, 1}));
}

TEST_F(PageSearchTest, NationalCharactersAndEmptyText) {
    // German national option: code 0x7B is ä, 0x5B is Ä.
    const std::uint16_t german = samplegen::control::NationalOption(1);
    // The national option is carried in the header's control word, so it applies to the rows of
    // that page version.
    store.StoreHeader({0x400, 0}, ControlWord{german}, samplegen::HeaderField(0x400, 0, german, "Kopf"));
    // "{" is 0x7B and shows as ä, giving "Grän und Ärger".
    Row({0x400, 0}, 1, "Gr{n und \x5Brger");
    // Case folding also covers these national letters: "GRÄN" finds "Grän" and "ärger" finds
    // "Ärger".
    EXPECT_EQ(Forward({0x100, 0}, u"GRÄN"), (PageId{0x400, 0}));
    EXPECT_EQ(Forward({0x100, 0}, u"ärger"), (PageId{0x400, 0}));
    // An empty text never matches.
    EXPECT_EQ(Forward({0x100, 0}, u""), std::nullopt);
}

TEST_F(PageSearchTest, TheAccentsOfX26AreSearchedAsTheLevelShowsThem) {
    AccentedPage();
    struct Case {
        PresentationLevel Level;
        std::u16string_view Text;
        bool Found;
    };
    const Case cases[] = {
        // The accent from X/26 matches, whether typed as one character or as letter and mark.
        {PresentationLevel::Level35, u"colère", true},
        {PresentationLevel::Level35, u"COLE\u0300RE", true},
        {PresentationLevel::Level25, u"bientôt sur", true},
        {PresentationLevel::Level15, u"hommes en colère", true},
        {PresentationLevel::Level35, u"colere", false},
        // Level 1 knows no X/26.
        {PresentationLevel::Level1, u"colère", false},
        {PresentationLevel::Level1, u"colere", true},
    };
    // Both directions must agree. The accented page lies between 100 and 300, and no other page
    // holds these words.
    for (const Case& c : cases) {
        options.Level = c.Level;
        const auto expected = c.Found ? std::optional(kAccentedPage) : std::nullopt;
        EXPECT_EQ(Forward({0x100, 0}, c.Text), expected) << Utf16ToUtf8(c.Text);
        EXPECT_EQ(Backward({0x300, 0}, c.Text), expected) << Utf16ToUtf8(c.Text);
    }
}

TEST_F(PageSearchTest, AHeaderIsSearchedWithTheAccentsX26PutsIntoRow0) {
    using samplegen::EnhancementTriplet;
    Header({0x1B0, 0}, "Kopf");
    // Row 0 from address 63, then an umlaut on the o in column 9.
    Enhancements({0x1B0, 0}, {EnhancementTriplet(63, 0x07, 0), EnhancementTriplet(9, 0x18, 'o')});
    // With X/26 the header reads "Köpf". At Level 1 the umlaut is not applied, so the same text is
    // not found.
    EXPECT_EQ(Forward({0x100, 0}, u"köpf"), (PageId{0x1B0, 0}));
    options.Level = PresentationLevel::Level1;
    EXPECT_EQ(Forward({0x100, 0}, u"köpf"), std::nullopt);
}

}  // namespace
}  // namespace vudodu::teletext
