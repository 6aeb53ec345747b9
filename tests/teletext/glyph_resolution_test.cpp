#include "teletext/glyph_resolution.h"

#include <gtest/gtest.h>

#include <vector>

namespace vudodu::teletext {
namespace {

PageCharacterContext Sets(int primary, int second, int blastThrough) {
    PageCharacterContext sets;
    sets.Primary = FindG0Set(primary);
    sets.Second = sets.BlastThroughSecond = FindG0Set(second);
    sets.BlastThrough = FindG0Set(blastThrough);
    sets.G2 = &LatinG2Set();
    sets.Mosaics = &MosaicsLevel25();
    return sets;
}

GlyphCode Resolve(GlyphCode code, const PageCharacterContext& sets, SetSelection selection = SetSelection::Primary) {
    RowGlyphState state;
    return ResolveGlyph(code, sets, selection, std::nullopt, LayoutMode::Contextual, state);
}

// Resolves a row of Arabic glyph codes, each cell seeing the raw code of the cell to its right.
std::u16string ShapeRow(const std::vector<GlyphCode>& codes, LayoutMode mode) {
    const PageCharacterContext sets = Sets(0x47, 0x47, 0x47);
    RowGlyphState state;
    std::u16string row;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const auto next = i + 1 < codes.size() ? std::optional<GlyphCode>(codes[i + 1]) : std::nullopt;
        row.push_back(static_cast<char16_t>(ResolveGlyph(codes[i], sets, SetSelection::Primary, next, mode, state)));
    }
    return row;
}

TEST(ResolveGlyph, NationalOptionsComeFromTheSetOfTheCell) {
    const PageCharacterContext sets = Sets(0x01, 0x04, 0x01);  // German, second set French
    EXPECT_EQ(Resolve(0xF003, sets), u'Ä');
    EXPECT_EQ(Resolve(0xF003, sets, SetSelection::Second), u'ë');
    EXPECT_EQ(Resolve(0xF00C, sets), u'ß');
}

TEST(ResolveGlyph, Position0x2AIsAnAsteriskInEverySet) {
    for (const TTTEncodingInformation& set : AllG0Sets()) {
        const PageCharacterContext sets = Sets(set.Code, set.Code, set.Code);
        EXPECT_EQ(Resolve((*set.G0)[0x2A], sets), u'*') << set.Name;
    }
}

TEST(ResolveGlyph, BlastThroughTakesTheBlastThroughSetOfTheSelection) {
    // Mosaic mode shows capital letters of G0 through the G1 set.
    const PageCharacterContext sets = Sets(0x01, 0x24, 0x04);  // German, Russian second, French blast-through
    EXPECT_EQ(Resolve(BlockMosaicsG1Table()[0x5B], sets), u'ë');
    EXPECT_EQ(Resolve(BlockMosaicsG1Table()[0x41], sets), u'A');
    EXPECT_EQ(Resolve(BlockMosaicsG1Table()[0x5B], sets, SetSelection::Second), u'Ш');
}

TEST(ResolveGlyph, MosaicsAreHeldForControlPositions) {
    const PageCharacterContext sets = Sets(0x00, 0x00, 0x00);
    RowGlyphState state;
    const auto resolve = [&](GlyphCode code) {
        return ResolveGlyph(code, sets, SetSelection::Primary, std::nullopt, LayoutMode::Contextual, state);
    };
    EXPECT_EQ(resolve(0xE015), 0xE015);
    EXPECT_EQ(state.HeldMosaic, 0xE015);
    EXPECT_EQ(resolve(0xEC01), kSpaceGlyph);  // hold is off
    state.HoldMosaics = true;
    EXPECT_EQ(resolve(0xEC01), 0xE015);
    EXPECT_EQ(resolve(0xECEE), 0xE015);  // an empty G3 position too
}

TEST(ResolveGlyph, PositionsWithoutCharacter) {
    const PageCharacterContext sets = Sets(0x00, 0x00, 0x00);
    EXPECT_EQ(Resolve(0xE905, sets), kSpaceGlyph);  // control position of G0
    EXPECT_EQ(Resolve(0xE985, sets), 0xE985);       // empty G2 position: left to the font
    EXPECT_EQ(Resolve(0xE9C0, sets), 0xE9C0);
    EXPECT_EQ(Resolve(0x0000, sets), kSpaceGlyph);
    EXPECT_EQ(Resolve(0x00E9, sets), 0x00E9);
}

TEST(ArabicShaping, FormsByLayoutMode) {
    const struct {
        std::vector<GlyphCode> Row;
        std::u16string Table, Reference, Contextual;
    } cases[] = {
        // beh (isolated/final shape) left of a medial beh: joins it from reference layout on
        {{0xAE28, 0x9E28}, u"ﺏﺒ", u"ﺐﺒ", u"ﺐﺒ"},
        // tah after a blank: the table and reference layouts draw its initial form
        {{0x0020, 0xBE37}, u" ﻃ", u" ﻃ", u" ﻁ"},
        // tah left of nothing but right of a medial beh joins it
        {{0x9E28, 0xBE37}, u"ﺒﻃ", u"ﺒﻃ", u"ﺒﻃ"},
        // a blank between them breaks the joining
        {{0x9E28, 0x0020, 0xBE37}, u"ﺒ ﻃ", u"ﺒ ﻃ", u"ﺒ ﻁ"},
        // kaf alone becomes keheh where it cannot join the following letter
        {{0xDE43}, u"ﻛ", u"ﻛ", u"ﮎ"},
        {{0x9E28, 0xDE43}, u"ﺒﻛ", u"ﺒﻛ", u"ﺒﻛ"},
        // yeh of the final-only class
        {{0xCE4A}, u"ﻲ", u"ﻱ", u"ﻱ"},
        {{0xCE4A, 0x9E28}, u"ﻲﺒ", u"ﻲﺒ", u"ﻲﺒ"},
        // alef with madda: isolated unless a joining letter without bit 13 stands right of it
        {{0xCE22, 0x9E28}, u"ﺁﺒ", u"ﺁﺒ", u"ﺂﺒ"},
        {{0xCE22, 0xAE28}, u"ﺁﺏ", u"ﺁﺏ", u"ﺁﺏ"},
        // jeem of the special class always takes a joining shape
        {{0xDE2C}, u"ﺟ", u"ﺟ", u"ﺟ"},
        {{0xDE2C, 0x9E28}, u"ﺟﺒ", u"ﺠﺒ", u"ﺠﺒ"},
        // indirect codes: kaf, the extended final forms, Arabic-Indic digits
        {{0x780A, 0x480C, 0x4003}, u"ﻛﻰ٣", u"ﻛﻰ٣", u"ﮎﻰ٣"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShapeRow(c.Row, LayoutMode::Table), c.Table);
        EXPECT_EQ(ShapeRow(c.Row, LayoutMode::Reference), c.Reference);
        EXPECT_EQ(ShapeRow(c.Row, LayoutMode::Contextual), c.Contextual);
    }
}

TEST(ArabicShaping, TailFragmentBeforeSeenFamilyLetter) {
    // The tail stands left of the letter, which keeps its joining shape
    // towards it (text output joins the two into one isolated seen).
    for (const LayoutMode mode : {LayoutMode::Table, LayoutMode::Reference, LayoutMode::Contextual})
        EXPECT_EQ(ShapeRow({0xCC73, 0xDE33}, mode), u"ﹳﺳ");
    EXPECT_EQ(ShapeRow({0xCC73, 0xDE35, 0x9E28}, LayoutMode::Contextual), u"ﹳﺼﺒ");
    // The tail's note is used up by its letter: a second seen stays a seen.
    EXPECT_EQ(ShapeRow({0xCC73, 0xDE33, 0x0020, 0xDE34}, LayoutMode::Contextual), u"ﹳﺳ ﺷ");
}

TEST(ResolveGlyphContextFree, StandardSubsetLatinBlastThroughAndPrivateCodes) {
    const struct {
        GlyphCode Code;
        GlyphCode Expected;
    } cases[] = {
        {0xF003, u'['},   // national option: no subset
        {0xF05B, u'['},   // blast-through: Latin G0
        {0xF041, u'A'},
        {0xF02A, u'*'},
        {0xECA0, 0xECA0}, // an empty G3 position stays as it is
        {0xE905, 0xE905},
        {0xE015, 0xE015},
        {0xAE28, 0xFE8F}, // Arabic in table layout
        {0xCE4A, 0xFEF2},
        {0x0000, kSpaceGlyph},
    };
    for (const auto& c : cases) EXPECT_EQ(ResolveGlyphContextFree(c.Code), c.Expected) << std::hex << c.Code;
}

}  // namespace
}  // namespace vudodu::teletext
