/*
 * Tests LoadServiceDatabase, which fills a TEnigmaServiceList from the bytes of a service
 * database. Such a database has a version header, a transponders section of blocks each closed by
 * a slash line, and a services section of three-line entries with key, name and data lines. Load()
 * runs the reader on a text and keeps three results side by side: the services read so far, the
 * warnings passed to the sink, and the text of a ConversionError if one was thrown. Warnings stop
 * the reading quietly, conversion errors throw, and in both cases services read earlier stay in
 * the list.
 */
#include "channels/service_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "base/utf.h"
#include "channel_fixtures.h"
#include "channels/text_fields.h"

namespace vudodu::channels {
namespace {

using testing::Bytes;
using testing::Entry;
using testing::Lamedb;
using testing::Messages;

// Holds what one reading produced; ConversionError is set only when one was thrown.
struct Loaded {
    TEnigmaServiceList List;
    std::vector<std::u16string> Messages;
    std::optional<std::u16string> ConversionError;
};

// Messages are gathered whether or not reading threw, so a test can compare warnings, error and
// partial list at once.
Loaded Load(std::string_view text) {
    Loaded loaded;
    Messages messages;
    try {
        loaded.List.LoadServiceDatabase(Bytes(text), messages.Sink());
    } catch (const ConversionError& error) {
        loaded.ConversionError = error.Text();
    }
    loaded.Messages = messages.Texts();
    return loaded;
}

std::vector<std::u16string> Names(const TEnigmaServiceList& list) {
    std::vector<std::u16string> names;
    for (const TServiceItem& service : list.Services) names.push_back(service.Name);
    return names;
}

// Key fields are service ID, namespace, transport stream and original network in hex, then type 25
// and number 7 in decimal. Each c entry splits into a two-digit type and a four-digit PID, so
// 001b3e gives 0x00 and 0x1B3E. C entries are CA IDs and f gives the flags.
TEST(ServiceDatabase, ReadsEveryFieldOfAServiceEntry) {
    const Loaded loaded = Load(Lamedb(Entry("2b66:00c00000:03f3:0001:25:7", "\xC2\x86" "Das Erste\xC2\x87 HD",
                                            "p:ARD,c:001b3e,c:01100a,C:1861,C:0b00,f:4") +
                                      Entry("0301:00c00000:0007:0085:1:0", "leer", "")));
    ASSERT_EQ(loaded.List.Services.size(), 2u);
    EXPECT_TRUE(loaded.Messages.empty());
    EXPECT_EQ(loaded.List.Version, 4);

    const TServiceItem& first = loaded.List.Services[0];
    EXPECT_EQ(first.ServiceID, 0x2B66);
    EXPECT_EQ(first.Namespace, 0xC00000u);
    EXPECT_EQ(first.TransportStreamID, 0x3F3);
    EXPECT_EQ(first.OriginalNetworkID, 1);
    EXPECT_EQ(first.ServiceType, 25);
    EXPECT_EQ(first.Number, 7);
    EXPECT_EQ(first.Name, u"\u0086Das Erste\u0087 HD");
    EXPECT_EQ(first.Provider, u"ARD");
    EXPECT_EQ(first.Flags, 4u);
    EXPECT_EQ(first.PIDCache, (std::vector<TPIDCacheValue>{{0x00, 0x1B3E}, {0x01, 0x100A}}));
    EXPECT_EQ(first.CAIDs, (std::vector<std::uint16_t>{0x1861, 0x0B00}));

    // An empty data line: nothing of what it could carry.
    const TServiceItem& second = loaded.List.Services[1];
    EXPECT_EQ(second.Flags, 0u);
    // An empty data line leaves the PID cache and CA IDs absent rather than empty.
    EXPECT_FALSE(second.PIDCache);
    EXPECT_FALSE(second.CAIDs);
    EXPECT_TRUE(second.Provider.empty());
}

TEST(ServiceDatabase, ReadsVersion3AndEveryLineEndForm) {
    const std::string v4 = Lamedb(Entry("0001:00c00000:0001:0001:1:0", "Eins") + Entry("0002:00c00000:0001:0001:1:0", "Zwei"));
    std::string v3 = v4;
    v3.replace(v3.find("/4/"), 3, "/3/");
    // Each newline is replaced first by CR LF and then by a lone CR, and the version 3 header must
    // still be read as 3.
    for (const std::string_view lineEnd : {"\r\n", "\r"}) {
        std::string text;
        for (const char c : v3) text += c == '\n' ? std::string(lineEnd) : std::string(1, c);
        const Loaded loaded = Load(text);
        EXPECT_EQ(loaded.List.Version, 3);
        EXPECT_EQ(Names(loaded.List), (std::vector<std::u16string>{u"Eins", u"Zwei"}));
        EXPECT_TRUE(loaded.Messages.empty());
    }
}

// Empty text is no error: the version stays 0 and no message is sent.
TEST(ServiceDatabase, AnEmptyDatabaseReadsNothingAndSaysNothing) {
    const Loaded loaded = Load("");
    EXPECT_EQ(loaded.List.Version, 0);
    EXPECT_TRUE(loaded.List.Services.empty());
    EXPECT_TRUE(loaded.Messages.empty());
}

// A header that is no known version, including a missing header, gives one message quoting the
// line and no services, even though the services section is well formed.
TEST(ServiceDatabase, AnUnknownVersionIsReportedWithTheHeaderAndReadsNoServices) {
    const std::string services = "transponders\nend\nservices\n" + Entry("0001:00c00000:0001:0001:1:0", "Eins") + "end\n";
    for (const std::string header : {"eDVB services /5/", "eDVB services", "eDVB services /x/", "transponders"}) {
        const Loaded loaded = Load(header + "\n" + services);
        EXPECT_TRUE(loaded.List.Services.empty()) << header;
        EXPECT_EQ(loaded.Messages, std::vector<std::u16string>{u"Unbekante Version: " + Utf8ToUtf16(header)});
    }
}

TEST(ServiceDatabase, SectionKeywordsMatchTheWholeLineExactly) {
    // "services " is no section start: its entries are skipped unread.
    const std::string entry = Entry("0001:00c00000:0001:0001:1:0", "Eins");
    EXPECT_TRUE(Load("eDVB services /4/\nservices \n" + entry + "end\n").List.Services.empty());
    EXPECT_TRUE(Load("eDVB services /4/\nServices\n" + entry + "end\n").List.Services.empty());

    // "end " is no section end: it is read as the key line of an entry.
    const Loaded loaded = Load("eDVB services /4/\nservices\n" + entry + "end \nx\np:\nend\n");
    EXPECT_EQ(loaded.List.Services.size(), 1u);
    EXPECT_EQ(loaded.ConversionError, u"'end' ist kein g\u00FCltiger Integerwert");
}

TEST(ServiceDatabase, AcceptsEveryKindOfTransponder) {
    const std::string entry = Entry("0001:00c00000:0001:0001:1:0", "Eins");
    for (const std::string parameters : {
             "\ts 11243750:22000000:0:4:192:2:0",
             " s 11243750:22000000:0:4:192:2",  // leading blank, six fields: flags read as 0
             "\ts 10719000:27500000:1:3:-50:2:0:1:2:0:2",
             "\tt 474000000:0:5:5:3:2:4:4:1:0",
             "\tt",
             "\tc 346000:6900000:0:3:0",  // kHz and symbols per second, as real cable lines give them
             "\tc 65536:65536",
         }) {
        // Each block has its namespace, transport stream and network line, one parameter line and
        // the closing slash; s, t and c lines of various lengths must all pass. The cable values
        // of 65536 show these fields are wider than 16 bits.
        const Loaded loaded = Load(Lamedb(entry, "00c00000:03eb:0001\n" + parameters + "\n/\n"));
        EXPECT_EQ(loaded.List.Services.size(), 1u) << parameters;
        EXPECT_TRUE(loaded.Messages.empty()) << parameters;
        EXPECT_FALSE(loaded.ConversionError) << parameters;
    }
}

// An unknown or upper-case letter, or a block that does not end with a bare slash, gives one
// warning quoting the line and stops before any service is read.
TEST(ServiceDatabase, AFaultyTransponderEndsTheReadingWithAWarning) {
    struct Case {
        std::string Block;
        std::u16string Warning;
    };
    const Case cases[] = {
        {"00c00000:03eb:0001\n\ta 1:2\n/\n", u"Unbekantes Flag in Zeile: \ta 1:2"},
        {"00c00000:03eb:0001\n\tS 1:2\n/\n", u"Unbekantes Flag in Zeile: \tS 1:2"},
        {"00c00000:03eb:0001\n\tt\n/ \n", u"Kein Transponder-Ende in Zeile: / "},
        {"00c00000:03eb:0001\n\tt\nend\n", u"Kein Transponder-Ende in Zeile: end"},
    };
    for (const Case& c : cases) {
        const Loaded loaded = Load(Lamedb(Entry("0001:00c00000:0001:0001:1:0", "Eins"), c.Block));
        EXPECT_TRUE(loaded.List.Services.empty()) << c.Block;
        EXPECT_EQ(loaded.Messages, std::vector<std::u16string>{c.Warning});
    }
}

// Cable frequency 4294967296 is one past the 32-bit range, a satellite line with four fields
// reports its missing fifth as empty, 70000 in the fourth field fails, and a nine-digit namespace
// overflows 32 bits. Each case throws before any service is read.
TEST(ServiceDatabase, AFieldThatIsNoNumberRaisesTheConversionError) {
    const std::string entry = Entry("0001:00c00000:0001:0001:1:0", "Eins");
    struct Case {
        std::string Transponder;
        std::u16string Error;
    };
    const Case cases[] = {
        {"00c00000:03eb:0001\n\tc 4294967296:6900000\n/\n", u"'4294967296' ist kein g\u00FCltiger Integerwert"},
        {"00c00000:03eb:0001\n\ts 11243750:22000000:0:4\n/\n", u"'' ist kein g\u00FCltiger Integerwert"},
        {"00c00000:03eb:0001\n\ts 11243750:22000000:2:70000:192\n/\n", u"'70000' ist kein g\u00FCltiger Integerwert"},
        {"00c00000:3ebxx:0001\n\tt\n/\n", u"'3ebxx' ist kein g\u00FCltiger Integerwert"},
        {"100000000:03eb:0001\n\tt\n/\n", u"'100000000' ist kein g\u00FCltiger Integerwert"},
    };
    for (const Case& c : cases) {
        const Loaded loaded = Load(Lamedb(entry, c.Transponder));
        EXPECT_EQ(loaded.ConversionError, c.Error) << c.Transponder;
        EXPECT_TRUE(loaded.List.Services.empty());
    }
}

// The type field is decimal but accepts a 0x prefix, so 0x19 reads as 25. -1 throws while the
// second entry is read, leaving only the first and never reaching Drei.
TEST(ServiceDatabase, ServiceTypeIsDecimalWithTheHexadecimalPrefixes) {
    const Loaded loaded = Load(Lamedb(Entry("0001:00c00000:0001:0001:0x19:0", "Eins") +
                                      Entry("0002:00c00000:0001:0001:-1:0", "Zwei") +
                                      Entry("0003:00c00000:0001:0001:1:0", "Drei")));
    ASSERT_EQ(loaded.List.Services.size(), 1u);  // what was read before the error stays
    EXPECT_EQ(loaded.List.Services[0].ServiceType, 25);
    EXPECT_EQ(loaded.ConversionError, u"'-1' ist kein g\u00FCltiger Integerwert");
}

// A c entry needs six hex digits, two for the type and four for the PID. Four digits give a format
// error of their own, and non-hex type digits fail as an integer.
TEST(ServiceDatabase, PidCacheValuesHaveSixDigits) {
    const Loaded good = Load(Lamedb(Entry("0001:00c00000:0001:0001:1:0", "Eins", "c:00100A")));
    ASSERT_EQ(good.List.Services.size(), 1u);
    EXPECT_EQ(good.List.Services[0].PIDCache, (std::vector<TPIDCacheValue>{{0, 0x100A}}));

    EXPECT_EQ(Load(Lamedb(Entry("0001:00c00000:0001:0001:1:0", "Eins", "c:100A"))).ConversionError,
              u"'100A' is not a valid PIDCache value");
    EXPECT_EQ(Load(Lamedb(Entry("0001:00c00000:0001:0001:1:0", "Eins", "c:zz100A"))).ConversionError,
              u"'zz' ist kein g\u00FCltiger Integerwert");
}

// The unknown key x warns with the whole data line and stops reading before Zwei is added, so Drei
// is not read either.
TEST(ServiceDatabase, AnUnknownDataEntryEndsTheReadingBeforeItsService) {
    const Loaded loaded = Load(Lamedb(Entry("0001:00c00000:0001:0001:1:0", "Eins") +
                                      Entry("0002:00c00000:0001:0001:1:0", "Zwei", "p:ARD,x:1") +
                                      Entry("0003:00c00000:0001:0001:1:0", "Drei")));
    EXPECT_EQ(Names(loaded.List), std::vector<std::u16string>{u"Eins"});
    EXPECT_EQ(loaded.Messages, std::vector<std::u16string>{u"Unbekantes Flag in Zeile: p:ARD,x:1"});
}

// Entries are split at commas and trimmed, and the key ends at the first colon, so p keeps A:B.
// Empty entries are skipped, and an empty f value gives flags 0 without a warning.
TEST(ServiceDatabase, DataEntriesSplitAtTheFirstColon) {
    const Loaded loaded = Load(Lamedb(Entry("0001:00c00000:0001:0001:1:0", "Eins", " p:A:B , C:1,,f:")));
    ASSERT_EQ(loaded.List.Services.size(), 1u);
    EXPECT_EQ(loaded.List.Services[0].Provider, u"A:B");
    EXPECT_EQ(loaded.List.Services[0].CAIDs, std::vector<std::uint16_t>{1});
    EXPECT_EQ(loaded.List.Services[0].Flags, 0u);
    EXPECT_TRUE(loaded.Messages.empty());
}

// The byte that is no valid UTF-8 still yields a character of its own instead of the U+FFFD that
// Utf8ToUtf32 gives, while the valid sequence after it decodes as usual.
TEST(ServiceDatabase, BrokenUtf8InNamesKeepsEveryByte) {
    const Loaded loaded = Load(Lamedb(Entry("0001:00c00000:0001:0001:1:0", "Caf\xE9 \xC3\xA9", "p:T\xFCrk\xC3\xBC")));
    ASSERT_EQ(loaded.List.Services.size(), 1u);
    EXPECT_EQ(loaded.List.Services[0].Name, u"Caf\u00E9 \u00E9");
    EXPECT_EQ(loaded.List.Services[0].Provider, u"T\u00FCrk\u00FC");
}

// The text stops after a full entry, after a key line or after a name line, each without the
// closing end line. The complete entries stay and no message is sent, whereas ReconcileDatabase
// refuses to write when that end is missing.
TEST(ServiceDatabase, ATextThatEndsInsideAnEntryEndsTheReadingQuietly) {
    const std::string entry = Entry("0001:00c00000:0001:0001:1:0", "Eins");
    for (const std::string tail : {"", "0002:00c00000:0001:0001:1:0\n", "0002:00c00000:0001:0001:1:0\nZwei\n"}) {
        const Loaded loaded = Load("eDVB services /4/\ntransponders\n" + std::string(testing::kOneTransponder) +
                                   "end\nservices\n" + entry + tail);
        EXPECT_EQ(Names(loaded.List), std::vector<std::u16string>{u"Eins"});
        EXPECT_TRUE(loaded.Messages.empty());
    }
    // A text cut off inside the transponders section is just as silent.
    EXPECT_TRUE(Load("eDVB services /4/\ntransponders\n00c00000:03eb:0001\n\tt\n").Messages.empty());
}

TEST(ServiceDatabase, ReadsEveryServiceOfARealDatabase) {
    const std::string folder = vudodu::testing::SharedTestData();
    if (folder.empty()) GTEST_SKIP() << "the shared test data folder is absent";
    const std::string content = testing::FileText(folder + "/lamedb_v4");

    // The entries of the file: the lines between "services" and its "end", three each.
    std::istringstream lines(content);
    std::string line;
    std::size_t entryLines = 0;
    bool inServices = false;
    // Counts the lines between the services line and the first end after it; each entry spans
    // three.
    while (std::getline(lines, line)) {
        if (inServices && line == "end") break;
        if (inServices) ++entryLines;
        if (line == "services") inServices = true;
    }
    ASSERT_EQ(entryLines % 3, 0u);

    const Loaded loaded = Load(content);
    EXPECT_FALSE(loaded.ConversionError);
    EXPECT_TRUE(loaded.Messages.empty());
    EXPECT_EQ(loaded.List.Version, 4);
    // Every entry of the file must be read. Blue Movie checks that the emphasis codes in the name,
    // the provider, two CA IDs and the IDs all come through.
    EXPECT_EQ(loaded.List.Services.size(), entryLines / 3);
    const auto withName = [&](std::u16string_view name) {
        return std::find_if(loaded.List.Services.begin(), loaded.List.Services.end(),
                            [&](const TServiceItem& s) { return s.Name == name; });
    };
    const auto blue = withName(u"\u0086Blue\u0087 \u0086M\u0087ovie");
    ASSERT_NE(blue, loaded.List.Services.end());
    EXPECT_EQ(blue->Provider, u"SKY");
    EXPECT_EQ(blue->CAIDs, (std::vector<std::uint16_t>{0x1861, 0x1810}));
    EXPECT_EQ(blue->ServiceID, 0x0201);
    EXPECT_EQ(blue->OriginalNetworkID, 0x0085);
}

}  // namespace
}  // namespace vudodu::channels
