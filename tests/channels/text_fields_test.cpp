/*
 * Tests the helpers that read channel text fields. NextField cuts trimmed fields from a UTF-16
 * line and advances a caller-held position. The StrToUInt and HexToUInt families turn field text
 * into unsigned numbers bounded by width, and StrToInt32 reads signed 32-bit values. Every
 * rejected text throws ConversionError, whose message quotes the offending text. The Converted
 * helper maps that exception to an empty optional, so the case tables can list accepted and
 * rejected text side by side.
 */
#include "channels/text_fields.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "base/utf.h"

namespace vudodu::channels {
namespace {

TEST(NextField, CutsAtTheDelimiterTrimsAndMovesOn) {
    const std::u16string line = u" 2b66 :\t00c00000\x01:: last ";
    std::size_t position = 0;
    EXPECT_EQ(NextField(line, position, u':'), u"2b66");
    // The first field " 2b66 " is trimmed. The position moves to 7, one past the ':' at index 6.
    EXPECT_EQ(position, 7u);
    // Trimming also strips the tab and the control character 0x01, not just spaces.
    EXPECT_EQ(NextField(line, position, u':'), u"00c00000");
    EXPECT_EQ(NextField(line, position, u':'), u"");
    EXPECT_EQ(NextField(line, position, u':'), u"last");
    // The last field has no delimiter, so the position stops at the line's end. Another call there
    // returns an empty field and leaves the position unchanged.
    EXPECT_EQ(position, line.size());
    EXPECT_EQ(NextField(line, position, u':'), u"");
    EXPECT_EQ(position, line.size());

    const std::u16string endsWithDelimiter = u"a/";
    position = 0;
    EXPECT_EQ(NextField(endsWithDelimiter, position, u'/'), u"a");
    // A trailing delimiter is consumed, so the position ends at 2, the line's length, with no
    // empty field pending.
    EXPECT_EQ(position, 2u);
}

// The value, or nothing for a conversion error.
std::optional<std::uint64_t> Converted(const std::function<std::uint64_t()>& convert) {
    // Only ConversionError becomes an empty result. Any other exception escapes and fails the
    // test.
    try {
        return convert();
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

// Empty or blank text converts to 0. A prefix of 0x, 0X, $, x or X selects hex. Leading blanks and
// '+' are accepted, but trailing blanks, any sign of minus (even "-0") and non-ASCII digits are
// rejected. Each width checks its own range: "256" fails only for 8 bits, and text beyond 64 bits
// fails instead of wrapping.
TEST(DecimalConversion, AcceptsDecimalAndPrefixedHexadecimalThatFits) {
    struct Case {
        std::u16string Text;
        std::optional<std::uint64_t> As8, As16, As32;
    };
    const std::nullopt_t no = std::nullopt;
    const Case cases[] = {
        {u"", 0, 0, 0},
        {u"   ", 0, 0, 0},
        {u"25", 25, 25, 25},
        {u"  +25", 25, 25, 25},
        {u"0x19", 25, 25, 25},
        {u"0X19", 25, 25, 25},
        {u"$19", 25, 25, 25},
        {u"x19", 25, 25, 25},
        {u"X1f", 31, 31, 31},
        {u"255", 255, 255, 255},
        {u"256", no, 256, 256},
        {u"65536", no, no, 65536},
        {u"4294967295", no, no, 4294967295u},
        {u"4294967296", no, no, no},
        {u"18446744073709551616", no, no, no},  // beyond 64 bits
        {u"00000000000000000000042", 42, 42, 42},
        {u"-1", no, no, no},
        {u"-0", no, no, no},
        {u"+", no, no, no},
        {u"++1", no, no, no},
        {u"0x", no, no, no},
        {u"12a", no, no, no},
        {u"1 2", no, no, no},
        {u"1 ", no, no, no},
        {u"\uFF11", no, no, no},  // a full-width digit is no digit
    };
    for (const Case& c : cases) {
        const std::string label = Utf16ToUtf8(c.Text);
        EXPECT_EQ(Converted([&] { return StrToUInt8(c.Text); }), c.As8) << label;
        EXPECT_EQ(Converted([&] { return StrToUInt16(c.Text); }), c.As16) << label;
        EXPECT_EQ(Converted([&] { return StrToUInt32(c.Text); }), c.As32) << label;
    }
}

// Hex conversion accepts bare hex digits only: no prefix, sign or blank. Empty text is 0. Leading
// zeros do not count against the width, so a 21-digit text ending in 1 still fits in 8 bits.
TEST(HexConversion, AcceptsDigitsOnlyThatFit) {
    struct Case {
        std::u16string Text;
        std::optional<std::uint64_t> As8, As16, As32, As64;
    };
    const std::nullopt_t no = std::nullopt;
    const Case cases[] = {
        {u"", 0, 0, 0, 0},
        {u"ff", 0xFF, 0xFF, 0xFF, 0xFF},
        {u"00c00000", no, no, 0xC00000, 0xC00000},
        {u"FFFF", no, 0xFFFF, 0xFFFF, 0xFFFF},
        {u"10000", no, no, 0x10000, 0x10000},
        {u"FFFFFFFFFFFFFFFF", no, no, no, 0xFFFFFFFFFFFFFFFFull},
        {u"10000000000000000", no, no, no, no},
        {u"000000000000000000001", 1, 1, 1, 1},
        {u"0x10", no, no, no, no},
        {u"$10", no, no, no, no},
        {u"+1", no, no, no, no},
        {u" 1", no, no, no, no},
        {u"g", no, no, no, no},
    };
    for (const Case& c : cases) {
        const std::string label = Utf16ToUtf8(c.Text);
        EXPECT_EQ(Converted([&] { return HexToUInt8(c.Text); }), c.As8) << label;
        EXPECT_EQ(Converted([&] { return HexToUInt16(c.Text); }), c.As16) << label;
        EXPECT_EQ(Converted([&] { return HexToUInt32(c.Text); }), c.As32) << label;
        EXPECT_EQ(Converted([&] { return HexToUInt64(c.Text); }), c.As64) << label;
    }
}

// Unlike the unsigned readers, empty text is rejected here. Hex text is read as 32 bits, so
// "$FFFFFFFF" is -1, while "$100000000" no longer fits and fails. A minus sign may precede a hex
// prefix.
TEST(SignedConversion, ReadsThe32BitRange) {
    struct Case {
        std::u16string Text;
        std::optional<std::int32_t> Value;
    };
    const Case cases[] = {
        {u"0", 0},
        {u"192", 192},
        {u" -50", -50},
        {u"+7", 7},
        {u"2147483647", 2147483647},
        {u"-2147483648", -2147483647 - 1},
        {u"2147483648", std::nullopt},
        {u"-2147483649", std::nullopt},
        {u"$FFFFFFFF", -1},
        {u"0x10", 16},
        {u"-$10", -16},
        {u"$100000000", std::nullopt},
        {u"", std::nullopt},
        {u"-", std::nullopt},
        {u"4/", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<std::int32_t> value;
        try {
            value = StrToInt32(c.Text);
        } catch (const ConversionError&) {
        }
        EXPECT_EQ(value, c.Value) << Utf16ToUtf8(c.Text);
        // StrToInt32Def returns the default -99 exactly where StrToInt32 throws, and the same
        // value otherwise.
        EXPECT_EQ(StrToInt32Def(c.Text, -99), c.Value.value_or(-99)) << Utf16ToUtf8(c.Text);
    }
}

TEST(ConversionError, NamesTheFieldInTheUsersText) {
    try {
        StrToUInt16(u"65536");
        FAIL() << "no conversion error";
    } catch (const ConversionError& error) {
        // The UTF-16 text and the UTF-8 what() carry the same message, quoting the rejected text
        // in single quotes.
        EXPECT_EQ(error.Text(), u"'65536' ist kein g\u00FCltiger Integerwert");
        EXPECT_STREQ(error.what(), "'65536' ist kein gültiger Integerwert");
    }
}

}  // namespace
}  // namespace vudodu::channels
