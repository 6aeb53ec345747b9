/*
 * Checks the single-byte code page conversion in three ways: fixed byte-to-character pairs, a
 * lossless round trip over all 256 bytes, and one question mark for each character the page cannot
 * hold.
 */
#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <set>

namespace vudodu::platform {
namespace {

TEST(CodePage, DecodesWindows1252) {
    struct Case {
        std::uint8_t Byte;
        char16_t Character;
    };
    const Case cases[] = {
        {0x41, u'A'},       {0x7F, u'\u007F'}, {0x80, u'\u20AC'}, {0x86, u'\u2020'}, {0x87, u'\u2021'},
        {0x8A, u'\u0160'},  {0x9F, u'\u0178'}, {0xA0, u'\u00A0'}, {0xE9, u'\u00E9'}, {0xFF, u'\u00FF'},
        // the five unassigned bytes
        {0x81, u'\u0081'}, {0x8D, u'\u008D'}, {0x8F, u'\u008F'}, {0x90, u'\u0090'}, {0x9D, u'\u009D'},
    };
    for (const Case& c : cases) EXPECT_EQ(CodePageToUnicode(c.Byte), c.Character) << int(c.Byte);
}

TEST(CodePage, EveryByteSurvivesDecodingAndEncoding) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
    const std::u16string text = DecodeCodePage(all);
    // 256 distinct characters means no two bytes decode alike, which the round trip on the next
    // line relies on.
    EXPECT_EQ(std::set<char16_t>(text.begin(), text.end()).size(), 256u);
    EXPECT_EQ(EncodeCodePage(text), all);
}

TEST(CodePage, EncodesWhatItCannotHoldAsOneQuestionMarkPerCharacter) {
    // U+0086 and U+0080 are refused because bytes 0x86 and 0x80 decode to other characters. The
    // emoji spans two UTF-16 units yet gives one mark, and the lone surrogate gives another.
    EXPECT_EQ(EncodeCodePage(u"\u0100\u0086\u0080 \U0001F4FA\xD800."), "??? ??.");
}

}  // namespace
}  // namespace vudodu::platform
