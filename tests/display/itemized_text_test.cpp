/*
 * Tests FormatItemizedText, which renders a field of zero-separated description/item pairs
 * followed by free text, joining lines with \r\n and reporting the table of the free text.
 */
#include <gtest/gtest.h>

#include "display/event_groups.h"
#include "dvb/dvb_text.h"

namespace vudodu::display {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Field(std::string_view text) { return Bytes(text.begin(), text.end()); }

dvb::TextOptions WindowOptions() {
    dvb::TextOptions options;
    options.TextFlags = dvb::tfCRLF | dvb::tfTrimTrailing | dvb::tfReselect;
    return options;
}

TEST(FormatItemizedText, PairsThenFreeText) {
    using namespace std::string_view_literals;
    struct Case {
        const char* What;
        std::string_view Field;
        std::size_t Pairs;
        std::u16string Expected;
    };
    // An empty description becomes a hyphen, and an empty item leaves just the colon. When both
    // are empty only an empty line remains, and a field that ends inside the pairs stops without a
    // trailing break.
    const Case cases[] = {
        {"no pairs: only the free text", "Frei"sv, 0, u"Frei"},
        {"one pair and text", "Regie\0Max\0Frei"sv, 1, u"Regie: Max\r\nFrei"},
        {"two pairs and text", "A\0eins\0B\0zwei\0Text"sv, 2, u"A: eins\r\nB: zwei\r\nText"},
        {"two pairs, no text, no trailing break", "A\0eins\0B\0zwei\0"sv, 2, u"A: eins\r\nB: zwei"},
        {"empty description shows a hyphen", "\0eins\0Text"sv, 1, u"- eins\r\nText"},
        {"empty description and item", "\0\0Text"sv, 1, u"\r\nText"},
        {"description without item", "A\0\0Text"sv, 1, u"A:\r\nText"},
        {"field ends inside the pairs", "A\0eins"sv, 2, u"A: eins"},
        {"field ends after a description", "A"sv, 1, u"A"},
    };
    for (const Case& c : cases) {
        const Bytes field = Field(c.Field);
        EXPECT_EQ(FormatItemizedText(field, field.size(), c.Pairs, WindowOptions()).Text, c.Expected) << c.What;
    }
}

TEST(FormatItemizedText, LengthLimitsTheFieldAndZeroLengthIsEmpty) {
    const Bytes field = Field("Frei und mehr");
    // The length argument, not the buffer size, bounds the text: 4 of 13 bytes give "Frei", and a
    // length of 0 gives no text and no encoding.
    EXPECT_EQ(FormatItemizedText(field, 4, 0, WindowOptions()).Text, u"Frei");
    EXPECT_EQ(FormatItemizedText(field, 0, 0, WindowOptions()).Text, u"");
    EXPECT_EQ(FormatItemizedText(field, 0, 0, WindowOptions()).Encoding, nullptr);
}

TEST(FormatItemizedText, HintFollowsTheFreeTextsTable) {
    using namespace std::string_view_literals;
    // Pairs in the default table, free text in ISO/IEC 8859-5.
    const Bytes field = Field("A\0eins\0\x01\xB0"sv);
    const ItemizedText text = FormatItemizedText(field, field.size(), 1, WindowOptions());
    // The hint reports the free text's table, not the table of the pairs.
    EXPECT_EQ(text.Text, u"A: eins\r\nА");
    ASSERT_NE(text.Encoding, nullptr);
    EXPECT_EQ(text.Encoding->Name, "ISO/IEC 8859-5 (Kyrillisch)");
}

}  // namespace
}  // namespace vudodu::display
