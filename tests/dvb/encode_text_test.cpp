/*
 * Tests the encoding side: WriteSelector emits a record's selector bytes, and EncodeText fills a
 * fixed-size field with selector, encoded text and a zero terminator. The tests pin exact byte
 * layouts, including what is left out when room runs short. They also cover how the flags act when
 * encoding, and ISO 6937 marks written before their letters. One test builds the set of characters
 * each catalogue record can represent and checks that every one survives EncodeText followed by
 * DecodeTextToString.
 */
#include <gtest/gtest.h>

#include <set>

#include "dvb/dvb_text.h"
#include "dvb_test_support.h"

namespace vudodu::dvb {
namespace {

using testing::Encoding;
using testing::Hex;
using testing::ToHex;

// The field after encoding text into it; unused bytes stay 0xEE.
std::string Encoded(std::u16string_view text, const TEncodingInformation* encoding, std::uint16_t flags = 0,
                    std::size_t fieldLength = 16, TextContext* context = nullptr) {
    // Prefilling with 0xEE makes bytes the encoder did not touch visible in the hex.
    std::vector<std::uint8_t> field(fieldLength, 0xEE);
    const std::size_t used = EncodeText(field, text, encoding, {flags, nullptr, context});
    // used counts the terminator, so its zero is at used − 1. In "10 00 01 41 8A 42 00 EE", used
    // is 7.
    EXPECT_TRUE(used == 0 || field[used - 1] == 0) << "no terminator";
    return ToHex(field);
}

TEST(WriteSelector, WritesTheSelectorBytesOrNothing) {
    struct Case {
        const char* Encoding;
        const char* Bytes;
    };
    // ISO 6937 needs no selector. 8859-1 has no one-byte selector and takes the three-byte 0x10
    // form; 8859-5 is the single byte 01.
    const Case cases[] = {
        {"ISO/IEC 6937", ""},         {"ISO/IEC 8859-1", "10 00 01"}, {"ISO/IEC 8859-5", "01"},
        {"ISO/IEC 8859-15", "0B"},    {"ISO/IEC 10646", "11"},        {"UTF-8", "15"},
        {"BBC 2", "1F 02"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> out(3, 0xEE);
        const auto written = WriteSelector(out, Encoding(c.Encoding));
        ASSERT_TRUE(written) << c.Encoding;
        EXPECT_EQ(ToHex({out.begin(), out.begin() + static_cast<std::ptrdiff_t>(*written)}), c.Bytes) << c.Encoding;
    }
    std::vector<std::uint8_t> two(2, 0xEE);
    // A three-byte selector does not fit in two bytes, so nothing is written and the result is
    // empty.
    EXPECT_FALSE(WriteSelector(two, Encoding("ISO/IEC 8859-1")));
    EXPECT_EQ(ToHex(two), "EE EE");
}

TEST(EncodeText, FieldsAndLineBreaks) {
    const TEncodingInformation* latin1 = &Encoding("ISO/IEC 8859-1");
    EXPECT_EQ(Encoded(u"A\nB", latin1, 0, 8), "10 00 01 41 8A 42 00 EE");
    EXPECT_EQ(Encoded(u"A\nB", &Encoding("UTF-8"), 0, 8), "15 41 C2 8A 42 00 EE EE");
    // Selector plus terminator would need 4 bytes, so only the terminator is written.
    EXPECT_EQ(Encoded(u"A\nB", latin1, 0, 3), "00 EE EE");  // no room for the selector
    // 3 selector bytes + A + B + terminator fill 6 bytes; C to F are dropped.
    EXPECT_EQ(Encoded(u"ABCDEF", latin1, 0, 6), "10 00 01 41 42 00");
    EXPECT_EQ(Encoded(u"AB", nullptr, 0, 4), "00 EE EE EE");
    // "\r\n" is one line break, written as the unit E0 8A. The terminator stays a single zero byte
    // even in UCS-2.
    EXPECT_EQ(Encoded(u"A\r\nB", &Encoding("ISO/IEC 10646"), 0, 8), "11 00 41 E0 8A 00 42 00");
    EXPECT_EQ(Encoded(u"A\nB", &Encoding("KS X 1001:2004"), 0, 8), "12 41 8A 42 00 EE EE EE");
    std::vector<std::uint8_t> empty;
    EXPECT_EQ(EncodeText(empty, u"A", latin1, {}), 0u);
}

TEST(EncodeText, FlagsOfEncoding) {
    const TEncodingInformation* latin1 = &Encoding("ISO/IEC 8859-1");
    const TEncodingInformation* ucs2 = &Encoding("ISO/IEC 10646");
    const TEncodingInformation* utf8 = &Encoding("UTF-8");
    // Leading and trailing spaces and breaks go; only the A is written.
    EXPECT_EQ(Encoded(u" \n A ", latin1, tfSkipLeading | tfTrimTrailing, 8), "10 00 01 41 00 EE EE EE");
    EXPECT_EQ(Encoded(u"A\uE086B", latin1, 0, 8), "10 00 01 41 42 00 EE EE");
    // The private unit U+E086 becomes control byte 0x86 only with tfKeepControls.
    EXPECT_EQ(Encoded(u"A\uE086B", latin1, tfKeepControls, 8), "10 00 01 41 86 42 00 EE");
    EXPECT_EQ(Encoded(u"A\uE086", ucs2, 0, 8), "11 00 41 00 EE EE EE EE");
    EXPECT_EQ(Encoded(u"A\uE086", ucs2, tfKeepControls, 8), "11 00 41 E0 86 00 EE EE");
    EXPECT_EQ(Encoded(u"\uE08A A", ucs2, tfSkipLeading, 8), "11 00 41 00 EE EE EE EE");
    // Trimming removes trailing blanks, not the selector and not the end of a
    // character; the zero byte moves before the removed bytes.
    EXPECT_EQ(Encoded(u"   ", &Encoding("ISO/IEC 8859-5"), tfTrimTrailing, 4), "01 00 20 EE");
    // The trailing space unit 00 20 is removed, but the low byte 0x20 of U+4E20 is part of a
    // character and stays.
    EXPECT_EQ(Encoded(u"\u4E20 ", ucs2, tfTrimTrailing, 8), "11 4E 20 00 20 EE EE EE");
    EXPECT_EQ(Encoded(u"A\u0120", ucs2, tfTrimTrailing, 8), "11 00 41 01 20 00 EE EE");
    EXPECT_EQ(Encoded(u"A\u00B4 ", &Encoding("ISO/IEC 6937"), tfTrimTrailing, 8), "41 C2 20 00 EE EE EE EE");
    // A character that does not fit whole is left out.
    EXPECT_EQ(Encoded(u"A€B", utf8, 0, 5), "15 41 42 00 EE");
    EXPECT_EQ(Encoded(u"\U0001F600A", utf8, 0, 5), "15 41 00 EE EE");  // surrogates are dropped
}

TEST(EncodeText, Iso6937WritesDiacriticsBeforeTheLetter) {
    const TEncodingInformation* latin = &Encoding("ISO/IEC 6937");
    EXPECT_EQ(Encoded(u"Café", latin, 0, 8), "43 61 66 C2 65 00 EE EE");
    EXPECT_EQ(Encoded(u"Žluťoučký kůň", latin, 0, 20),
              "CF 5A 6C 75 CF 74 6F 75 CF 63 6B C2 79 20 6B CA 75 CF 6E 00");
    // €, ß and æ have single ISO 6937 codes; ´ is written as its mark byte followed by a space.
    EXPECT_EQ(Encoded(u"€ ß æ ´", latin, 0, 12), "A4 20 FB 20 F1 20 C2 20 00 EE EE EE");
    EXPECT_EQ(Encoded(u"a中b", latin, 0, 6), "61 62 00 EE EE EE");  // no code: dropped
    // a and the terminator leave one byte, too few for the two bytes C2 65.
    EXPECT_EQ(Encoded(u"aé", latin, 0, 3), "61 00 EE");              // é does not fit whole
}

// The characters a record can encode, as its decoder delivers them.
std::set<char16_t> RepresentableCharacters(const TEncodingInformation& encoding, TextContext& context) {
    // Zero, CR, surrogates, control codes and the C1 range are excluded, because they do not come
    // back as themselves.
    std::set<char16_t> characters;
    const auto add = [&](char16_t c) {
        if (c != 0 && c != u'\r' && (c < 0xD800 || c > 0xDFFF) && !IsControlCode(c) && !(c >= 0x80 && c <= 0x9F))
            characters.insert(c);
    };
    switch (encoding.EncodingType) {
        case etSBCSCodeTable:
            // kUndefinedPosition lies in the surrogate range that add rejects, so it is inserted
            // directly.
            characters.insert(kUndefinedPosition);  // delivered like a character, written as 0x7F
            for (int b = 0x20; b < 0x100; ++b)
                if ((*encoding.CodeTable)[static_cast<std::size_t>(b)] < kSelectorBase)
                    add((*encoding.CodeTable)[static_cast<std::size_t>(b)]);
            // The default table also reaches precomposed letters through diacritic plus letter.
            // The accented-letter table contributes its real characters, below kDiacriticBase.
            if (&encoding == &DefaultEncoding())
                for (const char16_t c : ISO6937AccentedLetterCodeTable)
                    if (c < kDiacriticBase) add(c);
            break;
        case etEUCCodeTable:
            for (char16_t c = 0x20; c < 0x7F; ++c) add(c);
            for (std::size_t index = 0; index < kDbcsMapSize; ++index)
                if (index % 256 < 94) add(context.Euc(encoding).Character(index));
            break;
        case etUCS2Subset:
            for (char32_t c = 1; c <= 0xFFFF; ++c)
                if (context.Big5().Contains(static_cast<char16_t>(c))) add(static_cast<char16_t>(c));
            break;
        case etUCS2:
        case etUTF8:
            for (char32_t c = 1; c <= 0xFFFF; ++c) add(static_cast<char16_t>(c));
            break;
        default: break;
    }
    return characters;
}

TEST(EncodeText, EveryRepresentableCharacterComesBack) {
    // Three small maps give the double-byte records something to round-trip. Each index is the
    // code minus kDbcsFirstCode.
    TextContext context;
    // Small maps stand in for the user's files: a few Hangul, Hanzi and Big5 characters.
    TExtDBCSCodeTable ksx, gb;
    ksx.Map[0x3021 - kDbcsFirstCode] = 0xAC00;
    ksx.Map[0x3022 - kDbcsFirstCode] = 0xAC01;
    ksx.Map[0x7E7E - kDbcsFirstCode] = 0x3000;
    gb.Map[0x3021 - kDbcsFirstCode] = 0x554A;
    context.SetEucMap(0x12, ksx);
    context.SetEucMap(0x13, gb);
    TExtUCS2Subset big5;
    big5.Map[0] = 0x3000;
    big5.Map[1] = 0xFF0C;
    big5.Map[2] = 0x4E00;
    context.SetBig5Map(big5);

    for (const TEncodingInformation& encoding : Encodings()) {
        const std::set<char16_t> characters = RepresentableCharacters(encoding, context);
        // Records of type etTypeId can represent no characters, so their set must be empty.
        if (encoding.EncodingType == etTypeId) {
            EXPECT_TRUE(characters.empty());
            continue;
        }
        EXPECT_FALSE(characters.empty()) << encoding.Name;
        int failures = 0;
        for (const char16_t c : characters) {
            std::vector<std::uint8_t> field(8);
            const std::size_t used = EncodeText(field, std::u16string(1, c), &encoding, {0, nullptr, &context});
            // An eight-byte field holds any single character plus selector and terminator. The
            // decoder gets the bytes without the terminator.
            const auto text = std::span(field).first(used - 1);  // without the zero byte
            const std::u16string back = DecodeTextToString(text, {0, nullptr, &context});
            // Only the first five failures per record are reported, so a broken table does not
            // flood the output.
            if (back != std::u16string(1, c) && ++failures <= 5)
                ADD_FAILURE() << encoding.Name << ": U+" << std::hex << static_cast<int>(c) << " came back as "
                              << back.size() << " units";
        }
        EXPECT_EQ(failures, 0) << encoding.Name;
    }
}

TEST(EncodeText, FreesatAndTypeIdTablesGetOnlyTheirSelector) {
    // Freesat tables get their two selector bytes and the terminator; the text itself is dropped.
    EXPECT_EQ(Encoded(u"Hallo", &Encoding("BBC 1"), 0, 6), "1F 01 00 EE EE EE");
    EXPECT_EQ(Encoded(u"Hallo", &Encoding("BBC 4"), 0, 6), "1F 04 00 EE EE EE");
}

TEST(EncodeText, DoubleByteTablesUseTheirMapsAndReplacement) {
    TextContext context;
    TExtDBCSCodeTable ksx;
    ksx.Map[0x3021 - kDbcsFirstCode] = 0xAC00;
    context.SetEucMap(0x12, ksx);
    const TEncodingInformation* korean = &Encoding("KS X 1001:2004");
    // 가 is in the map at 0x3021 and goes out as B0 A1. 中 is not mapped and is dropped; with
    // tfKeepUndefined it becomes '?' (3F).
    EXPECT_EQ(Encoded(u"A가中", korean, 0, 8, &context), "12 41 B0 A1 00 EE EE EE");
    EXPECT_EQ(Encoded(u"A가中", korean, tfKeepUndefined, 8, &context), "12 41 B0 A1 3F 00 EE EE");
    // After 12 and 41 only one byte is free before the terminator, so the two-byte pair is left
    // out.
    EXPECT_EQ(Encoded(u"A가", korean, 0, 4, &context), "12 41 00 EE");  // the pair does not fit
    // With tfReselect and tfKeepControls, U+E001 is written as the selector byte 01 and U+E086 as
    // 0x86.
    EXPECT_EQ(Encoded(u"\uE001\uE086", korean, tfReselect | tfKeepControls, 8, &context), "12 01 86 00 EE EE EE EE");

    TExtUCS2Subset big5;
    big5.Map[0] = 0x4E00;
    context.SetBig5Map(big5);
    const TEncodingInformation* chinese = &Encoding("Big5");
    // Big5 text is written as two-byte units after the single byte 14. 一 is in the map as 4E 00,
    // and 中 is dropped unless tfKeepUndefined writes its raw unit 4E 2D.
    EXPECT_EQ(Encoded(u"A一中", chinese, 0, 8, &context), "14 00 41 4E 00 00 EE EE");
    EXPECT_EQ(Encoded(u"A一中", chinese, tfKeepUndefined, 8, &context), "14 00 41 4E 00 4E 2D 00");
}

}  // namespace
}  // namespace vudodu::dvb
