/*
 * Checks how DVB service references are written as colon-separated text, how path text is escaped,
 * and how references compare. A helper builds one fixed reference, and each test copies it and
 * changes one field, so each expectation shows the effect of that field alone. Equality and
 * ordering look at the type, the eight data numbers and the path, but not at flags, name or
 * provider. Against a plain TObjectEx they fall back to object identity.
 */
#include "channels/service_reference.h"

#include <gtest/gtest.h>

namespace vudodu::channels {
namespace {

// Fills five of the eight data numbers. The expected text at the next test shows they appear as
// fields three to seven, in upper-case hex without leading zeros.
TeServiceReferenceDVB DasErste() {
    TeServiceReferenceDVB reference;
    reference.SetServiceType(0x19);
    reference.SetServiceID(0x2B66);
    reference.SetTransportStreamID(0x3F3);
    reference.SetOriginalNetworkID(1);
    reference.SetNamespace(0xC00000);
    return reference;
}

TEST(ServiceReference, DvbReferenceText) {
    TeServiceReferenceDVB reference = DasErste();
    EXPECT_EQ(reference.RefType, 1);
    EXPECT_EQ(reference.Flags, 0u);
    // Type and flags are written in decimal and the data numbers in hex. The empty path leaves
    // nothing after the last colon. Data numbers not set print as 0.
    EXPECT_EQ(reference.AsString(), "1:0:19:2B66:3F3:1:C00000:0:0:0:");

    reference.SetNamespace(0xFFFF0000);  // stored negative, written as its 32 bits
    // The eighth data number becomes the tenth field, and -1 is written as its 32 bits.
    reference.Data[7] = -1;
    reference.Flags = 64;
    reference.Path = "a:b%";
    reference.Name = "Das Erste";
    // Flags print in decimal (64). The name does not appear in the text. The path escapes ':' as
    // %3A and '%' as %25.
    EXPECT_EQ(reference.AsString(), "1:64:19:2B66:3F3:1:FFFF0000:0:0:FFFFFFFF:a%3Ab%25");

    // A negative type keeps its sign in decimal, while all eight data numbers print as 0.
    const TeServiceReference other(-2, 0);
    EXPECT_EQ(other.AsString(), "-2:0:0:0:0:0:0:0:0:0:");
}

TEST(ServiceReference, EscapePathHidesControlsPercentAndColon) {
    EXPECT_EQ(EscapePath("a:b%"), "a%3Ab%25");
    EXPECT_EQ(EscapePath(std::string("\x01\x1F \x7F\xE9/", 6)), "%01%1F \x7F\xE9/");
    EXPECT_EQ(EscapePath(std::string("\0", 1)), "%00");
    EXPECT_EQ(EscapePath(""), "");
}

TEST(ServiceReference, EqualityIgnoresFlagsNameAndProvider) {
    const TeServiceReferenceDVB a = DasErste();
    TeServiceReferenceDVB b = DasErste();
    b.Flags = 1;
    b.Name = "Erstes";
    b.Provider = "ARD";
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_EQ(a.CompareTo(b), 0);

    TeServiceReferenceDVB otherPath = DasErste();
    otherPath.Path = "x";
    EXPECT_FALSE(a.IsEqual(otherPath));
    TeServiceReferenceDVB otherData = DasErste();
    otherData.Data[6] = 1;
    EXPECT_FALSE(a.IsEqual(otherData));
}

TEST(ServiceReference, OrdersByTypeThenSignedDataThenPathBytes) {
    struct Case {
        const char* What;
        void (*Change)(TeServiceReference&);
    };
    // Each change makes the reference order after the unchanged one.
    const Case cases[] = {
        {"type", [](TeServiceReference& r) { r.RefType = 2; }},
        {"first data number", [](TeServiceReference& r) { r.Data[0] = 0x1A; }},
        {"first difference decides", [](TeServiceReference& r) { r.Data[1] = 0x2B67, r.Data[2] = 0; }},
        {"last data number", [](TeServiceReference& r) { r.Data[7] = 1; }},
        {"path", [](TeServiceReference& r) { r.Path = "a"; }},
    };
    // In the third case, the second number rises while the third falls to 0, and the result is
    // still "later". The first differing number decides, and later ones are ignored.
    for (const Case& c : cases) {
        const TeServiceReferenceDVB base = DasErste();
        TeServiceReferenceDVB later = DasErste();
        c.Change(later);
        EXPECT_EQ(base.CompareTo(later), -1) << c.What;
        EXPECT_EQ(later.CompareTo(base), 1) << c.What;
    }

    TeServiceReferenceDVB negative = DasErste();
    negative.Data[4] = -1;  // signed: before 0xC00000
    EXPECT_EQ(negative.CompareTo(DasErste()), -1);
    TeServiceReferenceDVB high = DasErste();
    TeServiceReferenceDVB low = DasErste();
    // Path order compares bytes as unsigned: 0xE9 sorts after 'z' (0x7A), so "z" comes first.
    high.Path = "\xE9";
    low.Path = "z";
    EXPECT_EQ(low.CompareTo(high), -1);
}

TEST(ObjectEx, AnObjectEqualsOnlyItself) {
    const TObjectEx a;
    const TObjectEx b;
    EXPECT_TRUE(a.IsEqual(a));
    EXPECT_FALSE(a.IsEqual(b));
    EXPECT_EQ(a.CompareTo(a), 0);
    // Two distinct objects order consistently in opposite directions and never compare as equal.
    // The test does not fix which one comes first.
    EXPECT_EQ(a.CompareTo(b), -b.CompareTo(a));
    EXPECT_NE(a.CompareTo(b), 0);
    EXPECT_EQ(a.AsString(), "TObjectEx");

    // A reference compared with a plain object falls back to identity.
    const TeServiceReferenceDVB reference = DasErste();
    EXPECT_FALSE(reference.IsEqual(a));
    EXPECT_EQ(reference.CompareTo(a), -a.CompareTo(reference));
}

}  // namespace
}  // namespace vudodu::channels
