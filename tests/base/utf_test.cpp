/*
 * Checks the conversions among UTF-8, UTF-16 and UTF-32. Mixed text, including a character beyond
 * the 16-bit range, survives each round trip, and malformed input turns into U+FFFD replacement
 * characters.
 */
#include "base/utf.h"

#include <gtest/gtest.h>

namespace vudodu {
namespace {

TEST(Utf, RoundTripsEveryForm) {
    const std::u32string text = U"Ankündigung €  \U0001F4FA";
    EXPECT_EQ(Utf8ToUtf32(Utf32ToUtf8(text)), text);
    EXPECT_EQ(Utf16ToUtf32(Utf32ToUtf16(text)), text);
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(u"Größe ₂")), u"Größe ₂");
}

TEST(Utf, MalformedInputBecomesReplacementCharacters) {
    struct Case {
        std::string Bytes;
        std::u32string Expected;
    };
    // Each byte of an overlong form or an encoded surrogate becomes its own replacement, while a
    // truncated sequence gives a single one.
    const Case cases[] = {
        {"a\xFF" "b", U"a\uFFFDb"},             // invalid lead byte
        {"\xC3", U"\uFFFD"},                   // truncated sequence
        {"\xC0\xAF", U"\uFFFD\uFFFD"},         // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf32(c.Bytes), c.Expected) << c.Bytes;
    EXPECT_EQ(Utf16ToUtf32(std::u16string{char16_t(0xD800), u'x'}), U"\uFFFDx");
}

}  // namespace
}  // namespace vudodu
