/*
 * Tests DVB text decoding end to end. SelectEncoding reads the leading selector bytes and picks a
 * catalogue record, or none, plus the offset where text starts. Preset flags can supply or force a
 * table. DecodeText and DecodeTextToString then turn the bytes after the selector into UTF-16,
 * applying the flags for line breaks, control codes, undefined positions, trimming and mid-text
 * reselection. Most cases are tables of hex input, flags and expected text run through
 * ExpectDecodes.
 */
#include "dvb/dvb_text.h"

#include <gtest/gtest.h>

#include "dvb_test_support.h"

namespace vudodu::dvb {
namespace {

using testing::Decode;
using testing::Encoding;
using testing::Hex;

struct DecodeCase {
    const char* Bytes;
    std::uint16_t Flags;
    std::u16string Text;
};

// Every case is decoded with the same preset. A failure prints the input bytes and the flags in
// hex.
void ExpectDecodes(const std::vector<DecodeCase>& cases, const TEncodingInformation* preset = nullptr) {
    for (const DecodeCase& c : cases)
        EXPECT_EQ(Decode(c.Bytes, c.Flags, preset), c.Text) << c.Bytes << " with flags " << std::hex << c.Flags;
}

// A first byte of 0x20 or above selects the default ISO 6937 table with no selector consumed.
// One-byte selectors 0x01–0x0B are 8859-5 to 8859-15. 0x10 carries a two-byte part number, so "10
// 00 05 41" is 8859-5 with text from byte 3. 0x1F carries a table number. Even when no record is
// found, TextStart moves past the selector bytes that were read.
TEST(SelectEncoding, ReadsEverySelectorForm) {
    struct Case {
        const char* Bytes;
        const char* Encoding;  // short name, or null for none
        std::size_t TextStart;
    };
    const Case cases[] = {
        {"41", "ISO/IEC 6937", 0},
        {"01 41", "ISO/IEC 8859-5", 1},
        {"0B 41", "ISO/IEC 8859-15", 1},
        {"10 00 02 41", "ISO/IEC 8859-2", 3},
        {"10 00 05 41", "ISO/IEC 8859-5", 3},   // the long form of a one-byte selector
        {"10 00 0F 41", "ISO/IEC 8859-15", 3},
        {"10 00 0C 41", nullptr, 3},             // there is no 8859-12
        {"10 00 10 41", nullptr, 3},
        {"10 00", nullptr, 2},                   // number cut short
        {"11 00 41", "ISO/IEC 10646", 1},
        {"12 41", "KS X 1001:2004", 1},
        {"13 41", "GB 2312-1980", 1},
        {"14 41", "Big5", 1},
        {"15 41", "UTF-8", 1},
        {"1F 01 41", "BBC 1", 2},
        {"1F 04 41", "BBC 4", 2},
        {"1F 05 41", nullptr, 2},
        {"1F", nullptr, 1},
        {"08 41", nullptr, 1},
        {"16 41", nullptr, 1},
        {"00 41", nullptr, 1},
        {"", nullptr, 0},
    };
    for (const Case& c : cases) {
        const auto bytes = Hex(c.Bytes);
        const SelectedEncoding selected = SelectEncoding(bytes, {});
        EXPECT_EQ(selected.Encoding, c.Encoding ? &Encoding(c.Encoding) : nullptr) << c.Bytes;
        EXPECT_EQ(selected.TextStart, c.TextStart) << c.Bytes;
    }
}

TEST(SelectEncoding, PresetBitsChooseThePresetTable) {
    const TEncodingInformation& latin2 = Encoding("ISO/IEC 8859-2");
    const auto plain = Hex("61 B1");
    const auto turkish = Hex("05 61 B1");
    const auto zero = Hex("00 61");
    // tfUsePreset fills in only when the text has no selector of its own. An explicit selector
    // such as 05 (8859-9) wins unless tfForcePreset is also set.
    EXPECT_EQ(SelectEncoding(plain, {tfUsePreset, &latin2}).Encoding, &latin2);
    EXPECT_EQ(SelectEncoding(turkish, {tfUsePreset, &latin2}).Encoding, &Encoding("ISO/IEC 8859-9"));
    EXPECT_EQ(SelectEncoding(turkish, {tfUsePreset | tfForcePreset, &latin2}).Encoding, &latin2);
    // A leading zero byte gives no encoding, even when forced.
    EXPECT_EQ(SelectEncoding(zero, {tfUsePreset | tfForcePreset, &latin2}).Encoding, nullptr);
    // Vorgabe without a chosen table leaves text without a selector empty.
    EXPECT_EQ(SelectEncoding(plain, {tfUsePreset, nullptr}).Encoding, nullptr);
}

TEST(TextModes, MapOntoThePresetBits) {
    const TEncodingInformation* latin2 = &Encoding("ISO/IEC 8859-2");
    // PresetFlags gives 0 when no table is chosen, whatever the mode.
    EXPECT_EQ(PresetFlags(TextMode::Auto, latin2), 0);
    EXPECT_EQ(PresetFlags(TextMode::Vorgabe, latin2), tfUsePreset);
    EXPECT_EQ(PresetFlags(TextMode::Immer, latin2), tfUsePreset | tfForcePreset);
    EXPECT_EQ(PresetFlags(TextMode::Immer, nullptr), 0);  // no table chosen
    // An all-capitals name is accepted; an unknown name gives nullopt.
    EXPECT_EQ(TextModeFromName("IMMER"), TextMode::Immer);
    EXPECT_EQ(TextModeFromName("nie"), std::nullopt);
    EXPECT_EQ(TextModeName(TextMode::Vorgabe), "Vorgabe");
}

// Undefined selectors yield empty text. With tfForcePreset, the preset table decodes the bytes
// after them instead: "10 00 10 B1" gives Latin-2 0xB1, U+0105. Without force, "05 61 B1" keeps
// 8859-9, where 0xB1 is ±.
TEST(DecodeText, SelectorEdgeCases) {
    const TEncodingInformation& latin2 = Encoding("ISO/IEC 8859-2");
    ExpectDecodes({
        {"", 0, u""},
        {"00 41 42", 0, u""},
        {"10 00", 0, u""},
        {"10 00 0C 41", 0, u""},
        {"10 00 10 41", 0, u""},
        {"08 41", 0, u""},
        {"16 41", 0, u""},
        {"1F 03 41 42", 0, u""},  // a Freesat table without a decoder
        {"10 00 0C 41", tfForcePreset, u"A"},
        {"10 00 10 B1", tfForcePreset, u"\u0105"},
        {"08 41", tfForcePreset, u"A"},
        {"16 B1", tfUsePreset | tfForcePreset, u"\u0105"},
        {"61 B1", tfUsePreset, u"a\u0105"},
        {"05 61 B1", tfUsePreset, u"a\u00B1"},
    }, &latin2);
}

// The same byte decodes differently per table. 0xFC is ü in 8859-1 but U+045C in 8859-5. Undefined
// positions come out as the unit 0xDFFF rather than being dropped.
TEST(DecodeText, SingleByteTables) {
    ExpectDecodes({
        {"05 41 6E 6B FC 6E 64 69 67 75 6E 67", 0, u"Ankündigung"},
        {"01 41 6E 6B FC 6E 64 69 67 75 6E 67", 0, u"Ank\u045Cndigung"},
        {"10 00 01 E4 F6 FC DF", 0, u"äöüß"},
        {"0B A4 BC", 0, u"€Œ"},
        {"03 B7 A4", 0, u"\u0387\xDFFF"},  // 8859-7 of 1987: ano teleia, no euro
        {"04 FD FE", 0, u"\xDFFF\xDFFF"},  // 8859-8 without direction marks
        {"07 A1 DB", 0, u"\u0E01\xDFFF"},
        {"41 7F A4 A8", 0, u"A\xDFFF€¤"},  // the default table
        {"D5 E0 FF", 0, u"\u266A\u2126\u00AD"},
    });
}

// In ISO 6937 a mark byte comes before its letter and the two compose. A mark before a space gives
// the mark's spacing form where the table has one. Otherwise the mark is shown alone only with
// tfKeepUndefined and dropped without it. A letter whose basic-letter index is zero, such as b,
// keeps no mark.
TEST(DecodeText, Iso6937Diacritics) {
    ExpectDecodes({
        {"C2 65", 0, u"é"},
        {"C2 67", 0, u"\u0123"},      // acute g is g with cedilla
        {"C7 49", 0, u"\u0130"},      // I with dot above
        {"CF 5A 43 68", 0, u"ŽCh"},
        {"CB 63 CD 6F CE 61", 0, u"çőą"},
        {"C2 20", 0, u"\u00B4"},      // acute + space is the spacing acute
        {"C1 20", tfKeepUndefined, u"` "},
        {"C1 20", 0, u" "},
        {"C8", tfKeepUndefined, u"\u00A8"},
        {"C8", 0, u""},
        {"C8 E4", tfKeepUndefined, u"\u00A8\u0126"},  // a byte above 0x7F never composes
        {"C1 62", 0, u"b"},           // b takes no grave: the mark is dropped
        {"20 8A 20 C2 65", tfSkipLeading, u"é"},
    });
}

// 0x8A is the line break: "\n" by default, "\r\n" with tfCRLF, a space with tfBreakToSpace. tfCRLF
// wins when both are set. Other control bytes are dropped unless tfKeepControls keeps them as
// 0xE000 + byte. Kept controls are not trimmed as trailing blanks.
TEST(DecodeText, LineBreaksAndControlCodes) {
    ExpectDecodes({
        {"41 8A 42", 0, u"A\nB"},
        {"41 8A 42", tfCRLF, u"A\r\nB"},
        {"41 8A 42", tfBreakToSpace, u"A B"},
        {"41 8A 42", tfCRLF | tfBreakToSpace, u"A\r\nB"},
        {"41 0A 42", 0, u"A\nB"},               // 0x0A breaks a line where it selects nothing
        {"41 86 42 87", 0, u"AB"},
        {"41 86 42 87", tfKeepControls, u"A\uE086B\uE087"},
        {"41 1C 42", tfKeepControls, u"A\uE01CB"},
        {"05 41 20 8A 0D 20", tfTrimTrailing, u"A"},
        {"05 41 87 20", tfKeepControls | tfTrimTrailing, u"A\uE087"},
    });
}

// A three-unit buffer holds two units plus the terminator. After "A" only one unit is left, so the
// two-unit "\r\n" is left out entirely rather than half written.
TEST(DecodeText, CrLfNeedsRoomForBothUnits) {
    const auto bytes = Hex("41 8A");
    const TextOptions options{tfCRLF};
    std::vector<char16_t> three(3), four(4);  // room for 2 and 3 units before the terminator
    const DecodedText cut = DecodeText(three, bytes, options);
    EXPECT_EQ(std::u16string(three.data(), cut.Length), u"A");
    EXPECT_EQ(three[cut.Length], 0);
    const DecodedText whole = DecodeText(four, bytes, options);
    EXPECT_EQ(std::u16string(four.data(), whole.Length), u"A\r\n");
}

// Three units give "AB" and a terminator; the remaining input is dropped without error. An empty
// span gives length 0.
TEST(DecodeText, FullOutputEndsQuietly) {
    std::vector<char16_t> out(3, u'x');
    const DecodedText decoded = DecodeText(out, Hex("41 42 43 44"), {});
    EXPECT_EQ(decoded.Length, 2u);
    EXPECT_EQ(std::u16string(out.data(), 3), std::u16string(u"AB\0", 3));
    EXPECT_EQ(DecodeText(std::span<char16_t>(), Hex("41"), {}).Length, 0u);
}

// With tfReselect, a selector byte in mid-text starts a new run in its table. "05 DD 10 00 02 B1
// 15 E2 82 AC" gives İ in 8859-9, ą in 8859-2, then € in UTF-8. Without the flag, 0x01 is a
// control code. With the flag, a zero byte or a selector without a table ends the text.
TEST(DecodeText, ReselectionStartsANewRun) {
    ExpectDecodes({
        {"61 62 01 B0", tfReselect, u"ab\u0410"},
        {"61 62 01 B0", 0, u"ab\u00B0"},
        {"61 62 01 B0", tfKeepControls, u"ab\uE001\u00B0"},
        {"05 DD 10 00 02 B1 15 E2 82 AC", tfReselect, u"\u0130\u0105€"},
        {"15 41 01 B0", tfReselect, u"A\u0410"},
        {"41 00 42", tfReselect, u"A"},
        {"41 08 42", tfReselect, u"A"},
    });
}

TEST(DecodeText, StopPositionMarksTheByteThatEndedTheText) {
    struct Case {
        const char* Bytes;
        std::uint16_t Flags;
        std::size_t Stop;
    };
    // StopPosition is the index of the ending byte. Without tfReselect the zero in "41 42 00 43"
    // ends nothing, so the stop is the full length, 4. In "41 01 42 00 43", 0x01 switches table
    // and the zero at index 3 stops.
    const Case cases[] = {
        {"41 42 00 43", tfReselect, 2},
        {"41 42 00 43", 0, 4},
        {"05 41 08 42", tfReselect, 2},   // a selector without a table
        {"41 01 42 00 43", tfReselect, 3},
        {"00 41", tfReselect, 0},         // the first byte ends the text
        {"41 42", tfReselect, 2},
    };
    for (const Case& c : cases) {
        DecodedText details;
        DecodeTextToString(Hex(c.Bytes), {c.Flags}, &details);
        EXPECT_EQ(details.StopPosition, c.Stop) << c.Bytes;
    }
}

// Under UTF-8, C2 8A and 0A are line breaks and C2 86 is a control. The private unit EE 82 87
// (U+E087) is treated like the control it encodes. Four-byte characters, cut or stray sequences,
// overlong forms and encoded surrogates are all dropped.
TEST(DecodeText, Utf8) {
    ExpectDecodes({
        {"15 E2 82 AC", 0, u"€"},
        {"15 41 C2 8A 42", 0, u"A\nB"},
        {"15 C2 86 41", tfKeepControls, u"\uE086A"},
        {"15 C2 86 41", 0, u"A"},
        {"15 EE 82 87", tfKeepControls, u"\uE087"},
        {"15 F0 9F 98 80 41", 0, u"A"},
        {"15 41 C3", 0, u"A"},
        {"15 C3 41", 0, u"A"},
        {"15 80 BF 41", 0, u"A"},
        {"15 C0 81 E0 80 80 ED A0 80 41", 0, u"A"},  // overlong forms and surrogates
        {"15 20 20 C3 A4", tfSkipLeading, u"ä"},
        {"15 41 0A 42", 0, u"A\nB"},
    });
}

// Selector 0x11 is one byte, so units start at byte 1: "00 41" is A and "4E 2D" is 中. E0 8A is the
// line break as a two-byte unit.
TEST(DecodeText, TwoByteUnits) {
    ExpectDecodes({
        {"11 00 41 00 E4 4E 2D", 0, u"Aä中"},
        {"11 00 41 E0 8A 00 42", tfCRLF, u"A\r\nB"},
        {"11 00 41 E0 86", tfKeepControls, u"A\uE086"},
        {"11 00 41 E0 86", 0, u"A"},
        {"11 00 41 00", 0, u"A"},  // an odd last byte
        {"11 00 20 E0 8A 00 41", tfSkipLeading, u"A"},
        // The Big5 subset without its map is ASCII; tfKeepUndefined lifts it.
        {"14 00 41 4E 00", 0, u"A"},
        {"14 00 41 4E 00", tfKeepUndefined, u"A一"},
    });
}

TEST(DecodeText, DoubleByteTablesWithoutTheirMaps) {
    ExpectDecodes({
        {"12 41 B0 A1 42", 0, u"AB"},
        {"12 B0 A1", tfKeepUndefined, u"\uF1B0\uF2A1"},
        {"12 A1 41", tfKeepUndefined, u"\uF0A1A"},
        {"13 B0 A1", tfKeepUndefined, u"\uF5B0\uF6A1"},
        {"13 B0 FF", tfKeepUndefined, u"\uF5B0\uF6FF"},  // 0xFF is taken with the lead byte
        {"13 B0", tfKeepUndefined, u"\uF4B0"},
        {"12 41 7F 42", 0, u"A\xDFFF" u"B"},  // 0x7F is undefined, as in every table
    });
}

}  // namespace
}  // namespace vudodu::dvb
