/*
 * Composes one sample page at level 1.5 and checks the text dump that GridText makes of it. The
 * dump is a heading line followed by three sections (glyphs, colours, attributes), each with a
 * title line and one line per grid row.
 */
#include "teletext/grid_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "sample_teletext.h"

namespace vudodu::teletext {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(GridText, GlyphsColoursAndAttributesOfEveryCell) {
    PageStore store;
    const PageId page{0x150, 0x0001};
    const std::uint16_t control = ControlWord::kNewsflash | samplegen::control::NationalOption(1);
    store.StoreHeader(page, ControlWord{control}, samplegen::HeaderField(0x150, 1, control, "Kopf"));
    // Cells 0 to 8 of row 2 hold two start-box codes, alpha red, '[', mosaic red, 0x7F, conceal,
    // double height, then D; national option 1 turns '[' into Ä.
    store.StorePacket(page, 2, samplegen::RowField(1, 2, "\x0B\x0B\x01[\x11\x7F\x18\x0D" "D"));
    TeletextOptions options;
    options.Level = PresentationLevel::Level15;
    const auto composed = ComposePage(store, page, options);
    ASSERT_TRUE(composed);

    const std::vector<std::string> lines = Lines(GridText(*composed));
    ASSERT_EQ(lines.size(), 1u + 3 * (1 + kGridRows));
    EXPECT_EQ(lines[0], "Seite 150/0001, Steuerwort 0402, Level 1.5, Zeichensatz Deutsch, eingerahmte Seite");
    EXPECT_EQ(lines[1], "Zeichen:");
    EXPECT_EQ(lines[2], "00 |1500001 Kopf                            |");
    // The mosaic as its substitute symbol; D blasts through the mosaics.
    EXPECT_EQ(lines[4], "02 |   Ä ▪  D                               |");
    EXPECT_EQ(lines[28], "Farben (Vordergrund, Hintergrund):");
    // Red (01) starts at cell 3, one cell after the alpha red code in cell 2.
    EXPECT_EQ(lines[31].substr(0, 2 + 5 * 6), "02 0700 0700 0700 0100 0100 0100");
    const std::string& attributes = lines[58];
    EXPECT_EQ(attributes.substr(0, 2), "02");
    // boxed after the first start box, concealed from cell 6, double height after cell 7
    EXPECT_EQ(attributes.substr(2, 3 * 9), " 00 10 10 10 10 10 30 30 31");
}

}  // namespace
}  // namespace vudodu::teletext
