/*
 * Tests the master-list side of the channel lists: when two service names or two services count as
 * the same, how one master line is parsed, how LoadMasterList numbers the services of a
 * TEnigmaServiceList, and how SortByPosition orders them. Services come from Service(), all on one
 * transport stream and network. Master lines come from MasterLine(), whose sixteen hex digits
 * carry the upper half of the namespace, the original network, the transport stream and the
 * service ID.
 */
#include "channels/master_list.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "base/utf.h"
#include "channel_fixtures.h"
#include "channels/text_fields.h"

namespace vudodu::channels {
namespace {

using testing::Bytes;

TServiceItem Service(std::uint16_t serviceID, std::u16string name, std::uint32_t space = 0x00C00000,
                     std::uint8_t type = 1) {
    TServiceItem service;
    service.ServiceID = serviceID;
    service.Namespace = space;
    service.TransportStreamID = 0x3F3;
    service.OriginalNetworkID = 1;
    service.ServiceType = type;
    service.Name = std::move(name);
    return service;
}

// "p: name {ids}" for a service of Service().
std::string MasterLine(int number, const std::string& name, std::uint16_t serviceID, std::uint16_t position = 0x00C0) {
    char ids[17];
    // For position 0x00C0 and service 0x2B66 this gives 00C0000103F32B66; ids holds the sixteen
    // digits plus the terminator.
    std::snprintf(ids, sizeof ids, "%04X000103F3%04X", position, serviceID);
    return std::to_string(number) + ": " + name + " {" + ids + "} ARD\r\n";
}

std::vector<std::pair<std::u16string, std::int32_t>> NamesAndNumbers(const TEnigmaServiceList& list) {
    std::vector<std::pair<std::u16string, std::int32_t>> result;
    for (const TServiceItem& service : list.Services) result.emplace_back(service.Name, service.Number);
    return result;
}

// Names are the same when they are equal ignoring case and the emphasis codes, or when the shorter
// has at least sixteen characters and the longer begins with it. A 15-character prefix fails, and
// so does a difference past the sixteenth character within the shorter name.
TEST(SameServiceName, ComparesAtLeastSixteenCharactersIgnoringCaseAndEmphasis) {
    struct Case {
        std::u16string X;
        std::u16string Y;
        bool Same;
    };
    const Case cases[] = {
        {u"Sport 1", u"sport 1", true},
        {u"Sport 1", u"Sport 1 HD", false},
        {u"ABC", u"ABCD", false},
        {u"Eurosport 2 Deutschland HD", u"EUROSPORT 2 DEUT", true},  // 25 characters against their first 16
        {u"Eurosport 2 Deutschland HD", u"Eurosport 2 Deu", false},  // 15 are not enough
        {u"Eurosport 2 Deutschland", u"Eurosport 2 Deutschland HD", true},
        {u"Eurosport 2 Deutschland", u"Eurosport 2 Deutschlant HD", false},
        {u"\u0086Blue\u0087 \u0086M\u0087ovie", u"Blue Movie", true},
        {u"\u0086Das Erste\u0087 HD", u"\u0086Das Erste HD\u0087", true},
        {u"Tele 5", u"T\u00E9l\u00E9 5", false},
        {u"", u"", true},
        {u"", u"A", false},
    };
    // Both argument orders are checked, so the rule must be symmetric.
    for (const Case& c : cases) {
        EXPECT_EQ(SameServiceName(c.X, c.Y), c.Same) << Utf16ToUtf8(c.X) << " / " << Utf16ToUtf8(c.Y);
        EXPECT_EQ(SameServiceName(c.Y, c.X), c.Same) << Utf16ToUtf8(c.Y) << " / " << Utf16ToUtf8(c.X);
    }
}

TEST(SameService, ComparesPositionIdsAndNameButNotTheType) {
    const TServiceItem base = Service(0x2B66, u"Das Erste HD", 0x00C00000, 25);
    // Only the upper 16 bits of the namespace count: 0x00C0FFFF matches 0x00C00000 but 0x00C10000
    // does not. Type 1 against 25 makes no difference.
    EXPECT_TRUE(SameService(base, Service(0x2B66, u"das erste hd", 0x00C0FFFF, 1)));
    EXPECT_FALSE(SameService(base, Service(0x2B66, u"Das Erste HD", 0x00C10000)));
    EXPECT_FALSE(SameService(base, Service(0x2B67, u"Das Erste HD")));
    EXPECT_FALSE(SameService(base, Service(0x2B66, u"ZDF HD")));
    TServiceItem otherNetwork = base;
    otherNetwork.OriginalNetworkID = 2;
    EXPECT_FALSE(SameService(base, otherNetwork));
    TServiceItem otherStream = base;
    otherStream.TransportStreamID = 0x3F4;
    EXPECT_FALSE(SameService(base, otherStream));
}

TEST(MasterEntry, ReadsNumberNameIdsAndProvider) {
    // Blanks around the number, name and provider are trimmed, and the daggers U+2020 and U+2021
    // become the emphasis codes U+0086 and U+0087. The text after the braces is the provider.
    const TServiceItem entry = ReadMasterEntry(u" 12 : \u2020Das Erste\u2021 HD {00C0000103F32B66}  ARD Online ");
    EXPECT_EQ(entry.Number, 12);
    EXPECT_EQ(entry.Name, u"\u0086Das Erste\u0087 HD");
    EXPECT_EQ(entry.Namespace, 0x00C00000u);
    EXPECT_EQ(entry.OriginalNetworkID, 1);
    EXPECT_EQ(entry.TransportStreamID, 0x3F3);
    EXPECT_EQ(entry.ServiceID, 0x2B66);
    EXPECT_EQ(entry.Provider, u"ARD Online");

    // With only four digits in the braces, they give the service ID and leave the namespace 0.
    const TServiceItem shortIds = ReadMasterEntry(u"1:x{2B66}");
    EXPECT_EQ(shortIds.ServiceID, 0x2B66);
    EXPECT_EQ(shortIds.Namespace, 0u);
}

TEST(MasterEntry, ANumberOrIdsThatDoNotConvertRaiseTheError) {
    struct Case {
        std::u16string Line;
        std::u16string Error;
    };
    // A missing colon makes the whole line the number; a bad digit or a seventeen-digit ID names
    // just that field in the error.
    const Case cases[] = {
        {u"", u"'' ist kein g\u00FCltiger Integerwert"},
        {u"Das Erste {2B66}", u"'Das Erste {2B66}' ist kein g\u00FCltiger Integerwert"},
        {u"1: Das Erste {2B6G}", u"'2B6G' ist kein g\u00FCltiger Integerwert"},
        {u"1: Das Erste {10000000000000000}", u"'10000000000000000' ist kein g\u00FCltiger Integerwert"},
    };
    for (const Case& c : cases) {
        try {
            ReadMasterEntry(c.Line);
            ADD_FAILURE() << "no conversion error for " << Utf16ToUtf8(c.Line);
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.Text(), c.Error);
        }
    }
}

TEST(MasterList, GivesEachServiceThePositionOfItsLastMatchingLine) {
    TEnigmaServiceList list;
    list.Services = {Service(1, u"Eins"), Service(2, u"Zwei"), Service(3, u"Drei")};
    list.Services[0].Number = 40;  // the database's number does not count
    LoadMasterList(list, Bytes(MasterLine(1, "Drei", 3) + MasterLine(2, "EINS", 1) + MasterLine(3, "zwei", 2) +
                               MasterLine(4, "Drei", 3)));
    EXPECT_EQ(NamesAndNumbers(list), (std::vector<std::pair<std::u16string, std::int32_t>>{
                                         {u"Eins", 2}, {u"Zwei", 3}, {u"Drei", 4}}));
}

TEST(MasterList, UnmatchedServicesTakeTheUnmatchedLineNumbersInOrder) {
    TEnigmaServiceList list;
    list.Services = {Service(1, u"Eins"), Service(7, u"Sieben"), Service(2, u"Zwei"), Service(8, u"Acht")};
    LoadMasterList(list, Bytes(MasterLine(1, "Zwei", 2) + MasterLine(2, "Neun", 9) + MasterLine(3, "Eins", 1) +
                               MasterLine(4, "Zehn", 10) + MasterLine(5, "Elf", 11)));
    EXPECT_EQ(NamesAndNumbers(list), (std::vector<std::pair<std::u16string, std::int32_t>>{
                                         {u"Eins", 3}, {u"Sieben", 2}, {u"Zwei", 1}, {u"Acht", 4}}));
}

TEST(MasterList, DropsTheServicesAt28Point4East) {
    TEnigmaServiceList list;
    list.Services = {Service(1, u"Eins"), Service(2, u"BBC One", 0x011C0000, 25), Service(3, u"Drei", 0x011CFFFF),
                     Service(4, u"Vier", 0x011B0000)};
    LoadMasterList(list, Bytes(MasterLine(1, "BBC One", 2, 0x011C)));
    EXPECT_EQ(NamesAndNumbers(list), (std::vector<std::pair<std::u16string, std::int32_t>>{
                                         {u"Eins", 1}, {u"Vier", 0}}));
}

// The first text is single bytes in a code page that holds the daggers; the second is UTF-8 with a
// byte order mark and LF line ends. Both must number the service stored with emphasis codes.
TEST(MasterList, DaggersInTheCodePageOrUtf8MatchTheEmphasisCodes) {
    for (const std::string text : {"1: \x86" "Blue\x87 \x86M\x87ovie {00C0000103F30201}\r\n",
                                   "\xEF\xBB\xBF" "1: \xE2\x80\xA0" "Blue\xE2\x80\xA1 Movie {00C0000103F30201}\n"}) {
        TEnigmaServiceList list;
        list.Services = {Service(0x0201, u"\u0086Blue\u0087 \u0086M\u0087ovie")};
        LoadMasterList(list, Bytes(text));
        EXPECT_EQ(list.Services[0].Number, 1) << text;
    }
}

// The blank line between two entries is parsed as an entry with an empty number, which throws.
TEST(MasterList, AnEmptyLineEndsTheReadingWithAConversionError) {
    TEnigmaServiceList list;
    list.Services = {Service(1, u"Eins")};
    EXPECT_THROW(LoadMasterList(list, Bytes(MasterLine(1, "Eins", 1) + "\r\n" + MasterLine(3, "Eins", 1))),
                 ConversionError);
}

// Number 0 means no position: positioned services sort first by ascending number, then the
// unpositioned ones follow.
TEST(ComparePosition, PositionedServicesFirstInAscendingOrder) {
    const auto compare = [](std::int32_t a, std::int32_t b) {
        TServiceItem x, y;
        x.Number = a;
        y.Number = b;
        return ComparePosition(x, y);
    };
    EXPECT_EQ(compare(3, 3), 0);
    EXPECT_EQ(compare(0, 0), 0);
    EXPECT_EQ(compare(2, 5), -1);
    EXPECT_EQ(compare(5, 2), 1);
    EXPECT_EQ(compare(5, 0), -1);
    EXPECT_EQ(compare(0, 5), 1);

    std::vector<TServiceItem> services = {Service(1, u"a"), Service(2, u"b"), Service(3, u"c"), Service(4, u"d"),
                                          Service(5, u"e")};
    const std::int32_t numbers[] = {0, 3, 0, 1, 0};
    for (std::size_t i = 0; i < services.size(); ++i) services[i].Number = numbers[i];
    // With numbers 0, 3, 0, 1, 0 for a to e, d and b come first, then a, c and e in their old
    // order, so the sort must be stable.
    SortByPosition(services);
    std::u16string order;
    for (const TServiceItem& service : services) order += service.Name;
    EXPECT_EQ(order, u"dbace");  // unpositioned ones keep their database order
}

}  // namespace
}  // namespace vudodu::channels
