/*
 * Checks the fixed character tables used by DVB text decoding. These are the ISO 6937 default
 * table, the ISO 8859 parts indexed by part number, and the EUC lead-byte table. One test pins the
 * lower half shared by all of them. Another compares the 8859 upper halves with the system's
 * iconv, allowing a few listed deviations. The last two pin the ISO 6937 diacritic layout and the
 * way EUC lead bytes point at rows of a double-byte map.
 */
#include "dvb/code_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "dvb_test_support.h"

namespace vudodu::dvb {
namespace {

// In every table, 0x00–0x1F and 0x80–0x9F become private-use units 0xE000 + byte, so 0x1C gives
// 0xE01C. The bytes 0x20–0x7E map to themselves, and 0x7F is undefined. Part 12 is left out of the
// list.
TEST(CodeTables, ShareTheirLowerHalf) {
    std::vector<const TSBCSCodeTable*> tables = {&ISO6937CodeTable, &EUCLeadByteTable};
    for (int part : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15}) tables.push_back(&ISO8859CodeTables[part]);
    for (const TSBCSCodeTable* table : tables) {
        for (int b = 0x00; b < 0x20; ++b) EXPECT_EQ((*table)[b], 0xE000 + b);
        for (int b = 0x20; b < 0x7F; ++b) EXPECT_EQ((*table)[b], b);
        EXPECT_EQ((*table)[0x7F], kUndefinedPosition);
        for (int b = 0x80; b < 0xA0; ++b) EXPECT_EQ((*table)[b], 0xE000 + b);
    }
}

// The upper halves against the system's converters, apart from the two
// parts where the tables of DVB text follow other editions.
TEST(CodeTables, Iso8859MatchesThePublishedParts) {
    VUDODU_SKIP_WITHOUT_ICONV();
    // Overrides keyed by (part, byte), used where the DVB tables deliberately differ from what
    // iconv reports.
    const std::map<std::pair<int, int>, char16_t> differences = {
        {{7, 0xA4}, kUndefinedPosition}, {{7, 0xA5}, kUndefinedPosition}, {{7, 0xAA}, kUndefinedPosition},
        {{7, 0xB7}, 0x0387},             {{8, 0xFD}, kUndefinedPosition}, {{8, 0xFE}, kUndefinedPosition},
    };
    for (int part : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15}) {
        const std::string charset = "ISO-8859-" + std::to_string(part);
        for (int b = 0xA0; b < 0x100; ++b) {
            const char16_t published = testing::IconvByte(charset.c_str(), static_cast<std::uint8_t>(b));
            // iconv reports 0 for a byte it cannot convert; the tables hold kUndefinedPosition
            // there instead.
            char16_t expected = published ? published : kUndefinedPosition;
            if (const auto d = differences.find({part, b}); d != differences.end()) expected = d->second;
            EXPECT_EQ(ISO8859CodeTables[part][b], expected) << charset << " byte " << std::hex << b;
        }
    }
}

TEST(CodeTables, Iso6937UndefinedPositionsAndMarks) {
    for (int b : {0xA6, 0xC0, 0xC9, 0xCC, 0xD8, 0xD9, 0xDA, 0xDB, 0xE5}) EXPECT_EQ(ISO6937CodeTable[b], kUndefinedPosition);
    const int marks[] = {0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xCA, 0xCB, 0xCD, 0xCE, 0xCF};
    // Each of the 13 mark bytes maps to the first cell of its own row in the accented-letter
    // table. That is why the row number times kAccentedLetterColumns appears.
    for (int row = 0; row < kDiacriticCount; ++row) {
        EXPECT_EQ(ISO6937DiacriticByte(row), marks[row]);
        EXPECT_EQ(ISO6937CodeTable[marks[row]], kDiacriticBase + row * kAccentedLetterColumns);
        EXPECT_GE(ISO6937AccentedLetterCodeTable[row * kAccentedLetterColumns], kDiacriticBase);
    }
    // The basic-letter index gives the column of a letter that can take a mark. Zero means the
    // letter takes none; ISO6937BaseLetter turns index 39 back into 'z'.
    EXPECT_EQ(ISO6937BasicLetterIndexTable[' '], 1);
    EXPECT_EQ(ISO6937BasicLetterIndexTable['A'], 2);
    EXPECT_EQ(ISO6937BasicLetterIndexTable['z'], 39);
    EXPECT_EQ(ISO6937BasicLetterIndexTable['b'], 0);
    EXPECT_EQ(ISO6937BaseLetter(39), u'z');
}

TEST(CodeTables, EucLeadBytesPointAtTheirRows) {
    EXPECT_EQ(EUCLeadByteTable[0xA1], kLeadByteBase);
    // Lead bytes count rows from 0xA1, each row 256 entries long: 0xB0 − 0xA1 = 0x0F and 0xFE −
    // 0xA1 = 0x5D.
    EXPECT_EQ(EUCLeadByteTable[0xB0], kLeadByteBase + 0x0F * 256);
    EXPECT_EQ(EUCLeadByteTable[0xFE], kLeadByteBase + 0x5D * 256);
    // 0xA0 and 0xFF are outside the lead range, so they point into the undefined region rather
    // than into a row.
    EXPECT_GE(EUCLeadByteTable[0xA0], kUndefinedBase);
    EXPECT_GE(EUCLeadByteTable[0xFF], kUndefinedBase);
}

}  // namespace
}  // namespace vudodu::dvb
