#pragma once
// A page store filled by hand with page headers and rows of plain text.

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "sample_teletext.h"
#include "teletext/page_store.h"
#include "teletext/teletext_options.h"

namespace vudodu::teletext {

class PageTextTest : public ::testing::Test {
protected:
    void Header(PageId page, std::string_view text = "Kopf", std::uint16_t control = 0) {
        store.StoreHeader(page, ControlWord{control}, samplegen::HeaderField(page.Page, page.Subcode, control, text));
    }
    void Row(PageId page, unsigned row, std::string_view codes) {
        store.StorePacket(page, row, samplegen::RowField(MagazineOf(page.Page), row, codes));
    }
    // A page version with its header and one row of text in row 1.
    void Page(PageId page, std::string_view row1) {
        Header(page);
        Row(page, 1, row1);
    }
    // Packet X/26/0 with the triplets, the rest of its 13 termination markers.
    void Enhancements(PageId page, std::vector<std::uint32_t> triplets) {
        triplets.resize(13, samplegen::EnhancementTriplet(63, 0x1F, 0));
        store.StorePacket(page, 26, samplegen::TripletField(MagazineOf(page.Page), 26, 0, triplets));
    }
    // Page 1A0 as a French broadcaster sends it: the capitals of rows 1 and
    // 3 without their accents, X/26 puts a grave on the E of COLÈRE and a
    // circumflex on the O of BIENTÔT, a pound sign into row 2 (no packet of
    // its own) and another into row 5 (below the last stored row).
    void AccentedPage() {
        using samplegen::EnhancementTriplet;
        Header(kAccentedPage);
        Row(kAccentedPage, 1, "DOUZE HOMMES EN COLERE");
        Row(kAccentedPage, 3, "BIENTOT SUR ARTE");
        Enhancements(kAccentedPage, {EnhancementTriplet(41, 0x04, 0), EnhancementTriplet(19, 0x11, 'E'),
                                     EnhancementTriplet(42, 0x04, 0), EnhancementTriplet(0, 0x0F, 0x23),
                                     EnhancementTriplet(43, 0x04, 0), EnhancementTriplet(5, 0x13, 'O'),
                                     EnhancementTriplet(45, 0x04, 0), EnhancementTriplet(0, 0x0F, 0x23)});
    }
    static constexpr PageId kAccentedPage{0x1A0, 0};

    PageStore store;
    TeletextOptions options;
};

}  // namespace vudodu::teletext
