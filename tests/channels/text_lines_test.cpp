/*
 * Tests the helpers for line-based text files: splitting UTF-16 text into lines, decoding bytes
 * leniently as UTF-8, choosing a decoding by byte-order mark, and encoding lines back to code-page
 * bytes with CR LF endings.
 */
#include "channels/text_lines.h"

#include <gtest/gtest.h>

namespace vudodu::channels {
namespace {

// CR, LF and CR LF each end a line. A final line end adds no empty line. "\n\r" counts as two line
// ends, which gives the empty line between b and c.
TEST(SplitLines, BreaksAtEveryLineEndForm) {
    struct Case {
        std::u16string Text;
        TextLines Lines;
    };
    const Case cases[] = {
        {u"", {}},
        {u"a", {u"a"}},
        {u"a\n", {u"a"}},
        {u"a\nb\r\nc\rd", {u"a", u"b", u"c", u"d"}},
        {u"a\r\n\r\nb\n\rc", {u"a", u"", u"b", u"", u"c"}},
        {u"\n", {u""}},
        {u"a\n\n", {u"a", u""}},
        {u"a\r", {u"a"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitLines(c.Text), c.Lines);
}

// Valid UTF-8 sequences decode normally. Every byte of a cut-off, overlong or surrogate sequence
// is decoded alone through the code page, so no byte is dropped.
TEST(DecodeUtf8Leniently, KeepsEveryByteOfABrokenSequence) {
    struct Case {
        std::string Bytes;
        std::u16string Text;
    };
    const Case cases[] = {
        {"Das Erste", u"Das Erste"},
        {"\xC2\x86" "Blue\xC2\x87", u"\u0086Blue\u0087"},
        {"Caf\xE9 ", u"Caf\u00E9 "},                       // Latin-1 byte
        {"\x86Sport\x87", u"\u2020Sport\u2021"},           // code-page daggers
        {"\xE2\x82", u"\u00E2\u201A"},                     // cut-off sequence
        {"\xC0\xAF", u"\u00C0\u00AF"},                     // overlong "/"
        {"\xED\xA0\x80", u"\u00ED\u00A0\u20AC"},           // encoded surrogate
        {"\xF0\x9F\x93\xBA TV", u"\U0001F4FA TV"},         // valid four-byte sequence
        {"\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8Leniently(c.Bytes), c.Text) << c.Bytes;
}

TEST(DecodeTextFile, FollowsTheByteOrderMarkElseTheCodePage) {
    EXPECT_EQ(DecodeTextFile("\x86Sport\x87 \x80"), u"\u2020Sport\u2021 \u20AC");
    EXPECT_EQ(DecodeTextFile("\xEF\xBB\xBF\xE2\x80\xA0Sport\xE2\x80\xA1"), u"\u2020Sport\u2021");
    EXPECT_EQ(DecodeTextFile(std::string("\xFF\xFE" "A\0\x20\x20", 6)), u"A\u2020");
    EXPECT_EQ(DecodeTextFile(std::string("\xFE\xFF\0A\x20\x21", 6)), u"A\u2021");
    EXPECT_EQ(DecodeTextFile(""), u"");
}

TEST(EncodeTextLines, WritesTheCodePageWithCrLfAfterEveryLine) {
    // Every line, including the last and empty ones, gets CR LF. U+0100 has no code-page byte and
    // becomes '?'. No lines give no bytes.
    EXPECT_EQ(EncodeTextLines({u"\u2020Sport\u2021", u"", u"\u20AC \u0100"}), "\x86Sport\x87\r\n\r\n\x80 ?\r\n");
    EXPECT_EQ(EncodeTextLines({}), "");
}

}  // namespace
}  // namespace vudodu::channels
