/*
 * Tests the reconciliation of fixed-column channel text lists against a master list. MatchKey
 * picks the columns that identify a line. ReconcileLines puts matched lines in master order and
 * fills the gaps with unmatched lines. RepairEmphasis restores a missing opening dagger.
 * ReconcileChannelList and ReconcileTextList read the files, write the result beside the input
 * with "2" appended, and report through a message sink. The TextListFiles fixture gives each test
 * a temporary folder and collects those messages.
 */
#include "channels/text_list_reconciliation.h"

#include <gtest/gtest.h>

#include "base/utf.h"
#include "channel_fixtures.h"
#include "channels/channel_lists.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace vudodu::channels {
namespace {

using testing::Messages;
using vudodu::testing::TempDir;

// A list line: prefix (columns 1-6), name (7-32), then columns 33-50 and beyond.
std::u16string Line(std::u16string_view prefix, std::u16string_view name, std::u16string_view rest = u"") {
    // The prefix is padded or cut to 6 characters and the name field ends at index 32, so the rest
    // always starts in column 33. A name longer than 26 characters is cut.
    std::u16string line(prefix);
    line.resize(6, u' ');
    line += name;
    line.resize(32, u' ');
    return line + std::u16string(rest);
}

TEST(TextList, MatchKeyIsColumns7To37And46To50) {
    const std::u16string line = u"123456ABCDEFGHIJKLMNOPQRSTUVWXYZabcde12345678vwxyzREST";
    // Indices 6 to 36 (31 characters) plus indices 45 to 49 (5 characters) make the key. The eight
    // digits between them are skipped.
    EXPECT_EQ(MatchKey(line), u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdevwxyz");
    EXPECT_EQ(MatchKey(line.substr(0, 40)), u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcde");
    // A short line gives only the key columns it actually has. A line of 6 characters or fewer
    // gives an empty key.
    EXPECT_EQ(MatchKey(line.substr(0, 47)), u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdevw");
    EXPECT_EQ(MatchKey(u"123456Name"), u"Name");
    EXPECT_EQ(MatchKey(u"12345"), u"");
}

TEST(TextList, EmphasisRepairInsertsTheMissingDagger) {
    struct Case {
        std::u16string Line;
        std::u16string Repaired;
    };
    const Case cases[] = {
        // The name moves one column to the right; column 33 on stays in place.
        {Line(u"  12", u"Das Erste\u2021 HD", u"S19E"), Line(u"  12", u"\u2020Das Erste\u2021 HD", u"S19E")},
        {Line(u"  13", u"Sky\u2021 Cinema\u2020 ", u"S19E"), Line(u"  13", u"\u2020Sky\u2021 Cinema\u2020", u"S19E")},
        {u"123456Name\u2021 ", u"123456\u2020Name\u2021"},
        // unchanged:
        {Line(u"  14", u"\u2020Das Erste\u2021 HD", u"S19E"), Line(u"  14", u"\u2020Das Erste\u2021 HD", u"S19E")},
        {Line(u"  15", u"Das Erste HD", u"S19E"), Line(u"  15", u"Das Erste HD", u"S19E")},
        {u"123456ABCDEFGHIJKLMNOPQRSTUVWXY\u2021S19E", u"123456ABCDEFGHIJKLMNOPQRSTUVWXY\u2021S19E"},
        {u"123456Name\u2021", u"123456Name\u2021"},
        {u"12345\u2021", u"12345\u2021"},
        {u"", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(RepairEmphasis(c.Line), c.Repaired) << Utf16ToUtf8(c.Line);
    EXPECT_EQ(RepairEmphasis(cases[0].Line).find(u"S19E"), 32u);
}

// Alpha takes master slot 1 and Gamma slot 3. Xi, the first unmatched line, fills Beta's empty
// slot 2. Psi and Omega follow in list order.
TEST(TextList, MasterOrderFirstThenUnmatchedLinesFillTheGapsAndFollow) {
    const TextLines master = {Line(u"1", u"Alpha"), Line(u"2", u"Beta"), Line(u"3", u"Gamma")};
    const TextLines list = {Line(u"a", u"Gamma"), Line(u"b", u"Xi"), Line(u"c", u"Alpha"), Line(u"d", u"Psi"),
                            Line(u"e", u"Omega")};
    EXPECT_EQ(ReconcileLines(master, list), (TextLines{list[2], list[1], list[0], list[3], list[4]}));
}

TEST(TextList, EqualKeysPairInOrderAndOnlyExactlyEqualKeysMatch) {
    const TextLines master = {Line(u"1", u"Alpha"), Line(u"2", u"Alpha"), Line(u"3", u"ALPHA")};
    // Column 51 on is no part of the key.
    const TextLines list = {Line(u"a", u"Alpha", std::u16string(18, u' ') + u"first"),
                            Line(u"b", u"Alpha", std::u16string(18, u' ') + u"second"), Line(u"c", u"alpha")};
    // The two Alpha lines pair with the two master Alpha lines in order. "alpha" differs in case
    // from "ALPHA", so it does not match and fills the remaining slot.
    EXPECT_EQ(ReconcileLines(master, list), (TextLines{list[0], list[1], list[2]}));
}

TEST(TextList, AShorterListKeepsItsLengthAndEveryLine) {
    const TextLines master = {Line(u"1", u"A"), Line(u"2", u"B"), Line(u"3", u"C"), Line(u"4", u"D"),
                              Line(u"5", u"E")};
    const TextLines list = {Line(u"e", u"E"), Line(u"x", u"X"), Line(u"a", u"A")};
    // A, X in B's gap, and E moved up from the end into the first gap left.
    EXPECT_EQ(ReconcileLines(master, list), (TextLines{list[2], list[1], list[0]}));

    const TextLines onlyGaps = {Line(u"y", u"Y")};
    // With no matches at all the list comes back unchanged. An empty master also returns the list
    // as it is.
    EXPECT_EQ(ReconcileLines(master, onlyGaps), onlyGaps);
    EXPECT_EQ(ReconcileLines(master, {}), TextLines{});
    EXPECT_EQ(ReconcileLines({}, list), list);
}

TEST(TextList, ResultLinesHaveTheirEmphasisRepaired) {
    const TextLines list = {Line(u"1", u"Das Erste\u2021 HD", u"S19E")};
    // Reconciling a list with itself still repairs each line, which proves the repair belongs to
    // the result and not to the matching.
    EXPECT_EQ(ReconcileLines(list, list), TextLines{RepairEmphasis(list[0])});
    EXPECT_NE(RepairEmphasis(list[0]), list[0]);
}

class TextListFiles : public ::testing::Test {
protected:
    std::string Text(const std::string& name) const { return testing::FileText(dir.File(name)); }
    TempDir dir;
    Messages messages;
};

TEST_F(TextListFiles, ChoosingTheMasterListWritesARepairedCopy) {
    dir.Write("ChannelList_TV.Master.txt", "     1Das Erste\x87 HD              S19E\r\n"
                                           "     2\x86ZDF\x87 HD                   S19E\n"
                                           "     3Caf\xE9 TV\r");
    ASSERT_TRUE(ReconcileChannelList(dir.File("ChannelList_TV.Master.txt"), messages.Sink()));
    // The output mixes CR LF, LF and a bare CR at the end into uniform CR LF. Bytes are read and
    // written through the code page, so 0xE9 survives. The first line gains its opening dagger and
    // loses one blank.
    EXPECT_EQ(Text("ChannelList_TV.Master.txt2"), "     1\x86" "Das Erste\x87 HD             S19E\r\n"
                                                  "     2\x86ZDF\x87 HD                   S19E\r\n"
                                                  "     3Caf\xE9 TV\r\n");
    EXPECT_EQ(messages.Texts(), std::vector<std::u16string>{u"Abgleich beendet."});
}

TEST_F(TextListFiles, AnotherListIsWrittenBesideItWithTwoAppended) {
    dir.Write("ChannelList_TV.Master.txt", "     1Beta\r\n     2Alpha\r\n");
    dir.Write("my_lamedb", "    x Alpha\r\n    y Beta\r\n    z Gamma\r\n");
    // An existing output file is replaced entirely, not overwritten in part. The 200 'x' bytes are
    // gone afterwards.
    dir.Write("my_lamedb2", std::string(200, 'x'));
    ASSERT_TRUE(ReconcileChannelList(dir.File("my_lamedb"), messages.Sink()));
    EXPECT_EQ(Text("my_lamedb2"), "    y Beta\r\n    x Alpha\r\n    z Gamma\r\n");
}

TEST_F(TextListFiles, AMissingMasterListOrListWritesNothing) {
    dir.Write("ChannelList_TV.txt", "     1Alpha\r\n");
    // Without a master list in the list's folder nothing is written, and the message names the
    // master path.
    EXPECT_FALSE(ReconcileTextList(dir.File("ChannelList_TV.txt"), messages.Sink()));
    dir.Write("ChannelList_TV.Master.txt", "     1Alpha\r\n");
    EXPECT_FALSE(ReconcileTextList(dir.File("missing.txt"), messages.Sink()));
    EXPECT_FALSE(platform::IsRegularFile(dir.File("ChannelList_TV.txt2")));
    EXPECT_FALSE(platform::IsRegularFile(dir.File("missing.txt2")));
    // One message per failed call, each starting with the path that could not be read. The
    // missing-list case is reported at Error level.
    ASSERT_EQ(messages.All().size(), 2u);
    EXPECT_TRUE(messages.All()[0].Text.starts_with(Utf8ToUtf16(dir.File("ChannelList_TV.Master.txt") + ": ")));
    EXPECT_TRUE(messages.All()[1].Text.starts_with(Utf8ToUtf16(dir.File("missing.txt") + ": ")));
    EXPECT_EQ(messages.All()[1].Level, MessageLevel::Error);
}

}  // namespace
}  // namespace vudodu::channels
