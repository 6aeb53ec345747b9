// The character tables against the published code tables of EN 300 706:
// every position 0x20..0x7F of each G0 set (with each national option
// subset) and each G2 set, as the characters a reader of the standard sees.
#include "teletext/character_sets.h"

#include <gtest/gtest.h>

#include <string>

#include "teletext/glyph_resolution.h"

namespace vudodu::teletext {
namespace {

// Marks a position that the published table leaves empty or fills with a
// glyph that has no Unicode character of its own.
constexpr char16_t kNoCharacter = u'\uFFFD';

std::u16string ResolvedRow(const GlyphTable& table, const TTTEncodingInformation& set, LayoutMode mode) {
    PageCharacterContext sets;
    sets.Primary = sets.Second = sets.BlastThrough = sets.BlastThroughSecond = &set;
    std::u16string row;
    for (int code = 0x20; code < 0x80; ++code) {
        RowGlyphState state;  // each character on its own, as in the table
        row.push_back(static_cast<char16_t>(
            ResolveGlyph(table[static_cast<std::size_t>(code)], sets, SetSelection::Primary, std::nullopt, mode, state)));
    }
    return row;
}

void ExpectTable(const std::u16string& actual, const std::u16string& expected, const std::string& what) {
    ASSERT_EQ(expected.size(), 96u) << what << ": the expected table is malformed";
    ASSERT_EQ(actual.size(), 96u);
    for (std::size_t i = 0; i < 96; ++i) {
        const unsigned got = actual[i];
        const unsigned want = expected[i];
        if (want == kNoCharacter) {
            EXPECT_TRUE(got >= 0xE000 && got <= 0xEFFF)
                << what << " position 0x" << std::hex << (i + 0x20) << " should hold no character, holds U+" << got;
        } else {
            EXPECT_EQ(got, want) << what << " position 0x" << std::hex << (i + 0x20);
        }
    }
}

const TTTEncodingInformation& Set(int code) {
    const TTTEncodingInformation* set = FindG0Set(code);
    EXPECT_NE(set, nullptr) << "no set with code " << code;
    return set ? *set : StandardLatinSet();
}

// The Latin G0 set with one national option subset in its 13 positions
// 0x23 0x24 0x40 0x5B 0x5C 0x5D 0x5E 0x5F 0x60 0x7B 0x7C 0x7D 0x7E.
std::u16string LatinWith(const std::u16string& subset) {
    std::u16string table = u" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~■";
    const int positions[13] = {0x23, 0x24, 0x40, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F, 0x60, 0x7B, 0x7C, 0x7D, 0x7E};
    for (int i = 0; i < 13; ++i) table[static_cast<std::size_t>(positions[i] - 0x20)] = subset[static_cast<std::size_t>(i)];
    return table;
}

TEST(CharacterSets, LatinG0WithEveryNationalOptionSubset) {
    const struct {
        int Code;
        std::u16string Subset;
    } cases[] = {
        {0x80, u"#¤@[\\]^_`{|}~"},  // no national subset
        {0x00, u"£$@←½→↑#―¼∥¾÷"},   // English
        {0x01, u"#$§ÄÖÜ^_°äöüß"},   // German
        {0x02, u"#¤ÉÄÖÅÜ_éäöåü"},   // Swedish/Finnish/Hungarian
        {0x03, u"£$é°ç→↑#ùàòèì"},   // Italian
        {0x04, u"éïàëêùî#èâôûç"},   // French
        {0x05, u"ç$¡áéíóú¿üñèà"},   // Portuguese/Spanish
        {0x06, u"#ůčťžýířéáěúš"},   // Czech/Slovak
        {0x08, u"#ńąŻŚŁćóężśłź"},   // Polish
        {0x1D, u"#ËČĆŽĐŠëčćžđš"},   // Serbian/Croatian/Slovenian
        {0x1F, u"#¤ȚÂȘĂÎıțâșăî"},   // Romanian
        {0x22, u"#õŠÄÖŽÜÕšäöžü"},   // Estonian
        {0x23, u"#$ŠėęŽčūšąųžį"},   // Lettish/Lithuanian
        {0x40, u"£$@←½→↑#―¼∥¾÷"},   // English with the Arabic G2 set
        {0x44, u"éïàëêùî#èâôûç"},   // French with the Arabic G2 set
        {0xC0, u"#¤@[\\]^_`{|}~"},
    };
    for (const auto& c : cases) {
        const TTTEncodingInformation& set = Set(c.Code);
        ExpectTable(ResolvedRow(*set.G0, set, LayoutMode::Table), LatinWith(c.Subset), std::string(set.Name));
    }
}

TEST(CharacterSets, TurkishSubsetKeepsTheLiraSignAsPrivateGlyph) {
    const TTTEncodingInformation& turkish = Set(0x16);
    const std::u16string row = ResolvedRow(*turkish.G0, turkish, LayoutMode::Table);
    EXPECT_EQ(row[0x23 - 0x20], kTurkishLiraGlyph);
    ExpectTable(row, LatinWith(u"\uFFFDğİŞÖÇÜĞışöçü"), "Türkisch");
}

TEST(CharacterSets, CyrillicGreekAndHebrewG0) {
    const std::u16string ascii = u" !\"#$%&'()*+,-./0123456789:;<=>?";
    const struct {
        int Code;
        std::u16string Table;
    } cases[] = {
        {0x20, ascii + u"ЧАБЦДЕФГХИЈКЛМНОПЌРСТУВЃЉЊЗЋЖЂШЏчабцдефгхијклмнопќрстувѓљњзћжђш■"},
        {0x24, u" !\"#$%ы'()*+,-./0123456789:;<=>?"
               u"ЮАБЦДЕФГХИЙКЛМНОПЯРСТУЖВЬЪЗШЭЩЧЫюабцдефгхийклмнопярстужвьъзшэщч■"},
        {0x25, u" !\"#$%ї'()*+,-./0123456789:;<=>?"
               u"ЮАБЦДЕФГХИЙКЛМНОПЯРСТУЖВЬІЗШЄЩЧЇюабцдефгхийклмнопярстужвьізшєщч■"},
        {0x37, u" !\"#$%&'()*+,-./0123456789:;«=»?"
               u"ΐΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡ΄ΣΤΥΦΧΨΩΪΫάέήίΰαβγδεζηθικλμνξοπρςστυφχψωϊϋόύώ■"},
        {0x55, u" !\"£$%&'()*+,-./0123456789:;<=>?"
               u"@ABCDEFGHIJKLMNOPQRSTUVWXYZ←½→↑#אבגדהוזחטיךכלםמןנסעףפץצקרשת₪∥¾÷■"},
    };
    for (const auto& c : cases) {
        const TTTEncodingInformation& set = Set(c.Code);
        ExpectTable(ResolvedRow(*set.G0, set, LayoutMode::Table), c.Table, std::string(set.Name));
    }
}

TEST(CharacterSets, LatinCyrillicAndGreekG2) {
    // Row 4_ is the same in the three sets: the spacing diacritical marks.
    // Latin 0x60 is the ohm sign.
    const std::u16string marks = u"\uFFFD`´ˆ˜¯˘˙¨\uFFFD˚¸_˝˛ˇ";
    const struct {
        const TTTG2EncodingInformation* Set;
        std::u16string Table;
    } cases[] = {
        {&LatinG2Set(), u" ¡¢£$¥#§¤‘“«←↑→↓°±²³×µ¶·÷’”»¼½¾¿" + marks +
                            u"―¹®©™♪₠‰∝\uFFFD\uFFFD\uFFFD⅛⅜⅝⅞\u2126ÆĐªĦ\uFFFDĲĿŁØŒºÞŦŊŉĸæđðħıĳŀłøœßþŧŋ■"},
        {&AllG2Sets()[1], u" ¡¢£$¥\uFFFD§\uFFFD‘“«←↑→↓°±²³×µ¶·÷’”»¼½¾¿" + marks +
                              u"―¹®©™♪₠‰∝Łłß⅛⅜⅝⅞DEFGIJKLNQRSUVWZdefgijklnqrsuvwz"},
        {&AllG2Sets()[2], u" ab£ehi§:‘“k←↑→↓°±²³×mnp÷’”t¼½¾x" + marks +
                              u"?¹®©™♪₠‰∝ΊΎΏ⅛⅜⅝⅞CDFGJLQRSUVWYZΆΉcdfgjlqrsuvwyzΈ■"},
    };
    for (const auto& c : cases) {
        ExpectTable(ResolvedRow(*c.Set->G2, StandardLatinSet(), LayoutMode::Table), c.Table, std::string(c.Set->Name));
    }
}

TEST(CharacterSets, ArabicG0AndG2AsTheTablesDrawThem) {
    // Table layout: each letter in the form the code table shows.
    const std::u16string g0 =
        u" !\"£$%ﹳﻲ)(*+،-./0123456789:؛>=<؟"
        u"ﺔﺀﺒﺏﺘﺕﺎﺍﺑﺓﺗﺛﺟﺣﺧﺩﺫﺭﺯﺳﺷﺻﺿﻃﻇﻋﻏﺜﺠﺤﺨ#"
        u"ـﻓﻗﻛﻟﻣﻧﻫﻭﻰﻳﺙﺝﺡﺥﻴﻯﻌﻐﻔﻑﻘﻕﻙﻠﻝﻤﻡﻨﻥﻻ■";
    const std::u16string g2 =
        u" ﻉﺁﺃﺅﺇﺋﺊﭼﭽﭺﭘﭙﭖﮊﮔ٠١٢٣٤٥٦٧٨٩ﻎﻍﻼﻬﻪﻩ"
        u"àABCDEFGHIJKLMNOPQRSTUVWXYZëêùîﻊ"
        u"éabcdefghijklmnopqrstuvwxyzâôûç\uFFFD";
    ExpectTable(ResolvedRow(*ArabicSet().G0, ArabicSet(), LayoutMode::Table), g0, "Arabisch G0");
    ExpectTable(ResolvedRow(*ArabicG2Set().G2, ArabicSet(), LayoutMode::Table), g2, "Arabisch G2");
}

TEST(CharacterSets, PersianSetsReplaceAmbiguousLettersAndDigits) {
    const std::u16string g0 = ResolvedRow(*PersianSet().G0, PersianSet(), LayoutMode::Table);
    EXPECT_EQ(g0[0x63 - 0x20], u'ﮐ');  // keheh, initial
    EXPECT_EQ(g0[0x69 - 0x20], u'ﯽ');  // farsi yeh, final
    EXPECT_EQ(g0[0x6A - 0x20], u'ﯾ');
    EXPECT_EQ(g0[0x6F - 0x20], u'ﯿ');
    EXPECT_EQ(g0[0x70 - 0x20], u'ﯼ');
    const std::u16string g2 = ResolvedRow(*PersianG2Set().G2, PersianSet(), LayoutMode::Table);
    EXPECT_EQ(g2.substr(0x10, 10), u"۰۱۲۳۴۵۶۷۸۹");
    EXPECT_EQ(g2.substr(0x1A), ResolvedRow(*ArabicG2Set().G2, ArabicSet(), LayoutMode::Table).substr(0x1A));
}

TEST(CharacterSets, MosaicTables) {
    const GlyphTable& g1 = BlockMosaicsG1Table();
    // Codes with bit 5 set are sextant patterns: bits 0..4 the top five
    // cells, bit 6 of the code the bottom right one.
    for (int code : {0x21, 0x3F, 0x60, 0x7F}) {
        const int sextants = (code & 0x1F) | ((code & 0x40) ? 0x20 : 0);
        EXPECT_EQ(g1[static_cast<std::size_t>(code)], 0xE000 + sextants) << std::hex << code;
    }
    EXPECT_EQ(g1[0x20], kSpaceGlyph);
    EXPECT_EQ(g1[0x41], kBlastThroughFirst + 0x01);  // capital letters blast through
    EXPECT_EQ(SmoothMosaicsG3Table()[0x20], 0xE0A0);
    EXPECT_EQ(SmoothMosaicsG3Table()[0x3F], 0xE03F);  // the full block of G1
    // Level 1.5 knows four line-drawing characters of G3.
    EXPECT_EQ(LineDrawingG3Level15Table()[0x51], u'―');
    EXPECT_EQ(LineDrawingG3Level15Table()[0x5B], u'→');
    EXPECT_EQ(LineDrawingG3Level15Table()[0x5C], u'←');
    EXPECT_EQ(LineDrawingG3Level15Table()[0x5D], u'↑');
    EXPECT_TRUE(IsMosaicControlPosition(LineDrawingG3Level15Table()[0x50]));
}

TEST(CharacterSets, CatalogueLooksUpByCodeAndDesignation) {
    EXPECT_EQ(AllG0Sets().size(), 24u);
    EXPECT_EQ(AllGroups().size(), 9u);
    for (const TTTEncodingInformation& set : AllG0Sets()) EXPECT_EQ(FindG0Set(set.Code), &set) << set.Name;
    for (const TTTEncodingGroup& group : AllGroups()) EXPECT_EQ(FindGroup(group.Code), &group) << group.Name;
    EXPECT_EQ(FindG0Set(0x07), nullptr);
    for (const TTTEncodingGroup& group : AllGroups()) {
        if (&group == &PersianGroup()) continue;  // reachable only as the user's group
        EXPECT_EQ(GroupOfDesignation(group.Code >> 3), &group) << group.Name;
    }
    for (int unused : {5, 7, 9, 11, 12, 15}) EXPECT_EQ(GroupOfDesignation(unused), nullptr) << unused;
}

}  // namespace
}  // namespace vudodu::teletext
