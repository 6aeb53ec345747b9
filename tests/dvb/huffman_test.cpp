/*
 * Tests Freesat Huffman text: parsing and loading the table files, decoding bit streams with
 * HuffmanDecode, and TextContext's lazy loading and reloading. A table holds, for each preceding
 * symbol (the context), a list of bit patterns and the symbol each yields. Decoding walks those
 * lists, and an ESCAPE code switches to raw UTF-8 bytes. TestEncoder builds streams from a table
 * the same way, so texts encoded with the published tables can be decoded again. The shared test
 * data is optional, and the tests that need it skip when it is absent.
 */
#include "dvb/huffman.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "base/utf.h"
#include "dvb/dvb_text.h"
#include "dvb/table_text.h"
#include "dvb/text_context.h"
#include "dvb_test_support.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace vudodu::dvb {
namespace {

using testing::Hex;
using vudodu::testing::SharedTestData;
using vudodu::testing::TempDir;

HuffmanTable Parsed(std::u16string_view text) {
    HuffmanTable table;
    EXPECT_EQ(ParseHuffmanTable(text, table), TableParse::Complete);
    return table;
}

// Decodes into a TextOutput of room units with the given flags. HuffmanDecode's return value, the
// count of source bytes used, goes to stop.
std::u16string Decoded(const HuffmanTable& table, const std::vector<std::uint8_t>& source, std::uint16_t flags = 0,
                       std::size_t room = 64, std::size_t* stop = nullptr) {
    std::vector<char16_t> units(room);
    TextOutput out(units, flags);
    const std::size_t used = HuffmanDecode(out, source, table);
    if (stop) *stop = used;
    return std::u16string(out.Text());
}

// Encodes text as a broadcaster would: the code of each character in the
// context of the one before; ESCAPE and the raw UTF-8 bytes for characters
// the context has no code for; STOP at the end.
class TestEncoder {
public:
    explicit TestEncoder(const HuffmanTable& table) : table_(table) {}

    // The context starts at kHuffmanStart. An ASCII character with a code in the current context
    // is written as that code and becomes the next context. Otherwise one ESCAPE code opens a run
    // of raw UTF-8 bytes. The run lasts while characters are non-ASCII and ends after the first
    // ASCII byte written raw. It returns nullopt when a needed code is missing.
    std::optional<std::vector<std::uint8_t>> Encode(std::u16string_view text) {
        bits_.clear();
        std::uint8_t context = kHuffmanStart;
        bool escaped = false;
        for (const char16_t c : text) {
            std::string utf8;
            AppendUtf8(utf8, c);
            if (!escaped && c < 0x80 && WriteCode(context, static_cast<std::uint8_t>(c))) {
                context = static_cast<std::uint8_t>(c);
                continue;
            }
            if (!escaped && !WriteCode(context, kHuffmanEscape)) return std::nullopt;
            for (const char byte : utf8) WriteBits(static_cast<std::uint8_t>(byte) << 24, 8);
            escaped = c >= 0x80;
            if (!escaped) context = static_cast<std::uint8_t>(c);
        }
        // A text ending inside an escape run needs the STOP symbol as a raw byte, since no code is
        // read there.
        if (escaped) WriteBits(std::uint32_t{kHuffmanStop} << 24, 8);
        else if (!WriteCode(context, kHuffmanStop)) return std::nullopt;
        // Bits are packed most significant first, and the last byte is padded with zero bits.
        std::vector<std::uint8_t> bytes((bits_.size() + 7) / 8);
        for (std::size_t i = 0; i < bits_.size(); ++i)
            if (bits_[i]) bytes[i / 8] = static_cast<std::uint8_t>(bytes[i / 8] | 0x80 >> (i % 8));
        return bytes;
    }

private:
    // Takes the first code in the context's list that yields the symbol. Patterns are left-aligned
    // in 32 bits.
    bool WriteCode(std::uint8_t context, std::uint8_t symbol) {
        for (const THuffmanCode& code : table_.Codes[context]) {
            if (code.Next != symbol) continue;
            WriteBits(code.Pattern, code.Length);
            return true;
        }
        return false;
    }
    void WriteBits(std::uint32_t pattern, int length) {
        for (int i = 0; i < length; ++i) bits_.push_back((pattern >> (31 - i)) & 1);
    }

    const HuffmanTable& table_;
    std::vector<bool> bits_;
};

std::string SharedFreesatFolder() {
    const std::string folder = SharedTestData();
    // Empty unless the shared folder exists and holds freesat.t1, so callers can skip on an empty
    // result.
    return folder.empty() || !platform::IsRegularFile(folder + "/freesat.t1") ? std::string() : folder;
}

std::size_t CodeLines(const std::string& path) {
    std::ifstream in(path);
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && !(line[0] == '#' && line.substr(0, 2) != "#:")) ++lines;
    return lines;
}

TEST(HuffmanTable, ThePublishedTablesLoad) {
    const std::string folder = SharedFreesatFolder();
    if (folder.empty()) GTEST_SKIP() << "the shared test data with freesat.t1 and freesat.t2 is absent";
    for (int number : {1, 2}) {
        HuffmanTable table;
        std::vector<Message> messages;
        LoadHuffmanTable(table, HuffmanTableFileName(folder, number), [&](const Message& m) { messages.push_back(m); });
        EXPECT_TRUE(table.Loaded) << number;
        EXPECT_FALSE(table.Loading) << number;
        EXPECT_TRUE(messages.empty());
        std::size_t codes = 0;
        for (const auto& list : table.Codes) codes += list.size();
        // Each code line must give exactly one code, so the totals match.
        EXPECT_EQ(codes, CodeLines(HuffmanTableFileName(folder, number))) << number;
        EXPECT_FALSE(table.Codes[kHuffmanStart].empty());
    }
}

TEST(HuffmanDecode, TextEncodedWithThePublishedTablesComesBack) {
    const std::string folder = SharedFreesatFolder();
    if (folder.empty()) GTEST_SKIP() << "the shared test data with freesat.t1 and freesat.t2 is absent";
    TextContext context({.FreesatFolder = folder});
    const std::u16string texts[] = {
        u"The Simpsons",
        u"Homer accidentally blows up the power plant. Also in HD.",
        u"Nachrichten: Käse aus der Schweiz – für 5€!",
    };
    for (int number : {1, 2}) {
        const HuffmanTable* table = context.Freesat(number);
        ASSERT_NE(table, nullptr) << number;
        for (const std::u16string& text : texts) {
            const auto encoded = TestEncoder(*table).Encode(text);
            ASSERT_TRUE(encoded) << "table " << number << " cannot code " << Utf16ToUtf8(text);
            std::vector<std::uint8_t> dvb = {0x1F, static_cast<std::uint8_t>(number)};
            dvb.insert(dvb.end(), encoded->begin(), encoded->end());
            DecodedText details;
            // The stream is prefixed with selector 1F and the table number. The stop position must
            // cover the whole input, and the chosen record must be BBC 1 or BBC 2.
            EXPECT_EQ(DecodeTextToString(dvb, {tfReselect, nullptr, &context}, &details), text) << number;
            EXPECT_EQ(details.StopPosition, dvb.size());
            EXPECT_EQ(details.Encoding, &testing::Encoding(number == 1 ? "BBC 1" : "BBC 2"));
        }
    }
}

TEST(HuffmanDecode, EscapedUtf8AndTheContextAfterIt) {
    const HuffmanTable table = Parsed(u"START:0:ESCAPE:\nSTART:1:A:\nA:0:STOP:\nA:1:ESCAPE:\nb:0:STOP:\nb:1:A:\n");
    // Bit 0 is ESCAPE. The next 16 bits are C3 A9, é. The next 8 are 0x62, b, which ends the
    // escape and becomes the context, and the following 0 is b's STOP. With "40" the next bit is
    // 1, giving A, then A's 0 stops.
    EXPECT_EQ(Decoded(table, Hex("61 D4 B1 00")), u"éb");
    EXPECT_EQ(Decoded(table, Hex("61 D4 B1 40")), u"ébA");
    // Raw control codes are control codes: kept as private codes or dropped.
    EXPECT_EQ(Decoded(table, Hex("61 43 20 80"), tfKeepControls), u"\uE086A");
    EXPECT_EQ(Decoded(table, Hex("61 43 20 80")), u"A");
}

TEST(HuffmanDecode, EndsAtStopOrAtTrailingZeroBits) {
    const HuffmanTable table = Parsed(u"START:0:STOP:\nSTART:1:A:\nA:01:A:\nA:11:STOP:\n");
    // Bit 0 in START is STOP, so nothing is decoded and the FF byte is ignored.
    EXPECT_EQ(Decoded(table, Hex("00 FF")), u"");
    EXPECT_EQ(Decoded(table, Hex("80")), u"A");
    // A8 is 1 then 01 then 01, giving three A's. The remaining zero bits match no code and end the
    // text quietly.
    EXPECT_EQ(Decoded(table, Hex("A8")), u"AAA");
    EXPECT_EQ(Decoded(table, Hex("B8 FF")), u"AA");  // STOP ends the text before the last byte
    std::size_t stop = 0;
    Decoded(table, Hex("B8 FF"), 0, 64, &stop);
    // 1, 01 and 11 end with STOP inside the first byte, so one source byte is used.
    EXPECT_EQ(stop, 1u);
    EXPECT_EQ(Decoded(table, {}), u"");
}

TEST(HuffmanDecode, BitsWithoutACodeShowAsHex) {
    const HuffmanTable table = Parsed(u"START:10:A:\nA:10:b:\nb:11:STOP:\n");
    std::size_t stop = 0;
    // 10 gives A and the next 10 gives b. The bits 0101 then match none of b's codes. From there
    // the remaining bits are regrouped into bytes, 0x55 and 0xA0 with zero padding, and shown in
    // brackets after "...".
    EXPECT_EQ(Decoded(table, Hex("A5 5A"), 0, 64, &stop), u"Ab...[55][A0]");
    EXPECT_EQ(stop, 2u);
    // Ten units leave room for nine plus the terminator, so "[A0]" is dropped. Five units cannot
    // hold "...", so only "Ab" remains.
    EXPECT_EQ(Decoded(table, Hex("A5 5A"), 0, 10), u"Ab...[55]");  // each part only when it fits
    EXPECT_EQ(Decoded(table, Hex("A5 5A"), 0, 5), u"Ab");
}

TEST(ParseHuffmanTable, SymbolForms) {
    const HuffmanTable table =
        Parsed(u"# Huffman table\n#\n\nSTART:0:S:\r\nS:1:STOP:\nS:01:ESCAPE:\n0x3a:0:0x3A:\n#:1:#:\n::11:::\n");
    ASSERT_EQ(table.Codes['S'].size(), 2u);
    EXPECT_EQ(table.Codes['S'][0].Next, kHuffmanStop);
    EXPECT_EQ(table.Codes['S'][1].Next, kHuffmanEscape);
    // The pattern "01" is stored left-aligned as 0x40000000 with length 2.
    EXPECT_EQ(table.Codes['S'][1].Pattern, 0x40000000u);
    EXPECT_EQ(table.Codes['S'][1].Length, 2);
    EXPECT_EQ(table.Codes[':'].size(), 2u);
    EXPECT_EQ(table.Codes['#'].size(), 1u);
    EXPECT_EQ(table.Codes[kHuffmanStart][0].Next, 'S');
}

TEST(ParseHuffmanTable, MalformedLinesAndSymbolsOutOfRange) {
    struct Case {
        std::u16string Text;
        TableParse Result;
    };
    const Case cases[] = {
        {u"START:0x80:A:\n", TableParse::Malformed},  // the bits must be 0 and 1
        {u"START:1:0x80:\n", TableParse::UnknownCode},
        {u"0xFF:1:A:\n", TableParse::UnknownCode},
        {u"\u00E9:1:A:\n", TableParse::UnknownCode},
        {u"START:1:A\n", TableParse::Malformed},
        {u"START::A:\n", TableParse::Malformed},
        {u"START:1:A: \n", TableParse::Malformed},
        {u"START:111111111111111111111111111111111:A:\n", TableParse::Malformed},
        {u"START:11111111111111111111111111111111:A:\n", TableParse::Complete},
    };
    for (const Case& c : cases) {
        HuffmanTable table;
        EXPECT_EQ(ParseHuffmanTable(c.Text, table), c.Result) << Utf16ToUtf8(c.Text);
    }
}

TEST(LoadHuffmanTable, FileFormsAndErrors) {
    TempDir dir;
    const std::string text = "# comment\nSTART:1:A:\nA:1:STOP:\n";
    std::vector<std::uint8_t> utf8WithMark = Hex("EF BB BF");
    utf8WithMark.insert(utf8WithMark.end(), text.begin(), text.end());
    for (const auto& bytes : {std::vector<std::uint8_t>(text.begin(), text.end()), testing::Utf16LeFile(text, false),
                              testing::Utf16LeFile(text, true), utf8WithMark}) {
        HuffmanTable table;
        LoadHuffmanTable(table, dir.Write("freesat.t1", bytes), {});
        EXPECT_TRUE(table.Loaded);
        EXPECT_EQ(Decoded(table, Hex("C0")), u"A");
    }

    std::vector<Message> messages;
    const MessageSink sink = [&](const Message& m) { messages.push_back(m); };
    HuffmanTable outOfRange;
    LoadHuffmanTable(outOfRange, dir.Write("range", std::string("START:1:A:\nA:1:\xE9:\n")), sink);
    EXPECT_TRUE(outOfRange.Loading);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text, u"Unknown text coding in Huffman file!\n" + Utf8ToUtf16(dir.File("range")) + u", Zeile 2");

    HuffmanTable missing;
    // A missing file also leaves the table Loading but adds no message.
    LoadHuffmanTable(missing, dir.File("fehlt"), sink);
    EXPECT_TRUE(missing.Loading);
    EXPECT_EQ(messages.size(), 1u);
}

TEST(HuffmanTableFileName, FolderAndNumber) {
    // A separator is added only when the folder lacks one; an empty folder gives the bare name.
    EXPECT_EQ(HuffmanTableFileName("", 1), "freesat.t1");
    EXPECT_EQ(HuffmanTableFileName("/tabellen", 2), "/tabellen/freesat.t2");
    EXPECT_EQ(HuffmanTableFileName("/tabellen/", 1), "/tabellen/freesat.t1");
}

TEST(TextContext, FreesatTablesLoadOnFirstUseAndReload) {
    TempDir dir;
    TextContext context({.FreesatFolder = dir.Path()});
    EXPECT_EQ(testing::Decode("1F 01 C0", 0, nullptr, &context), u"");  // no table yet
    dir.Write("freesat.t1", std::string("START:1:A:\nA:1:STOP:\n"));
    // The first use found no file and recorded the failure, so writing the file later has no
    // effect until a reload.
    EXPECT_EQ(testing::Decode("1F 01 C0", 0, nullptr, &context), u"");  // a failed table is not retried
    // The reload returns the numbers of the tables that failed to load; only freesat.t2 is still
    // missing.
    EXPECT_EQ(context.ReloadFreesatTables(dir.Path()), std::vector<int>{2});
    EXPECT_EQ(testing::Decode("1F 01 C0", 0, nullptr, &context), u"A");
    EXPECT_EQ(testing::Decode("1F 01", 0, nullptr, &context), u"");
    EXPECT_EQ(testing::Decode("1F 02 C0", 0, nullptr, &context), u"");
    // Without a TextContext no Freesat table is available, so the text is empty.
    EXPECT_EQ(testing::Decode("1F 01 C0", 0, nullptr, nullptr), u"");  // no context, no tables
}

TEST(TextContext, TablesTestedFromAnotherFolderGiveWayToThoseInUse) {
    TempDir inUse, tested;
    for (const auto& [dir, letter] : {std::pair{&inUse, 'A'}, std::pair{&tested, 'B'}}) {
        const std::string table = std::string("START:1:") + letter + ":\n" + letter + ":1:STOP:\n";
        dir->Write("freesat.t1", table);
        dir->Write("freesat.t2", table);
    }
    TextContext context({.FreesatFolder = inUse.Path()});
    // An empty result means both tables in the other folder loaded. The context still keeps the
    // tables from its own folder.
    EXPECT_EQ(context.ReloadFreesatTables(tested.Path()), std::vector<int>{});
    EXPECT_EQ(testing::Decode("1F 01 C0", 0, nullptr, &context), u"A");  // a cancelled test changes nothing
    context.SetFiles({.FreesatFolder = tested.Path()});  // the other folder taken
    // After SetFiles points at the other folder, table 2 comes from there and decodes the letter
    // B.
    EXPECT_EQ(testing::Decode("1F 02 C0", 0, nullptr, &context), u"B");
}

}  // namespace
}  // namespace vudodu::dvb
