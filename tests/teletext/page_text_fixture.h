#pragma once
// A page store filled by hand with page headers and rows of plain text.

#include <gtest/gtest.h>

#include <string_view>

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

    PageStore store;
    TeletextOptions options;
};

}  // namespace vudodu::teletext
