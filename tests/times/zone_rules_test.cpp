/*
 * Checks the daylight-saving rules of a zone. RuleTransition turns a yearly rule into the FileTime
 * of its change in a given year. IsDaylightTime compares a time against that year's two changes,
 * and the conversion functions shift by the bias in force on that date. Rules come from POSIX TZ
 * strings through ParsePosixTzRule, from any text through ZoneRulesFromText, or from the TZ
 * variable through GetZoneRules, which falls back to FallbackZoneRules when no readable rule is
 * found. A rule SystemTime with year 0 names the nth weekday of a month, with 5 meaning the last;
 * a nonzero year names a fixed month and day.
 */
#include "times/zone_rules.h"

#include <gtest/gtest.h>

#include "scoped_env.h"
#include "times/posix_tz.h"

namespace vudodu::times {
namespace {

using testing::ScopedEnv;

// Builds the UTC FileTime of a calendar instant; a date the conversion refuses fails the test and
// yields 0, so any comparison against it fails as well.
FileTime At(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    const auto time = SystemTimeToFileTime({static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month), 0,
                                            static_cast<std::uint16_t>(day), static_cast<std::int16_t>(hour),
                                            static_cast<std::uint16_t>(minute), static_cast<std::uint16_t>(second), 0});
    EXPECT_TRUE(time);
    return time.value_or(0);
}

// Parses a POSIX TZ string; an unparsable one fails the test and yields default-constructed rules.
ZoneRules Rules(const char* text) {
    const auto rules = ParsePosixTzRule(text);
    EXPECT_TRUE(rules) << text;
    return rules.value_or(ZoneRules{});
}

// POSIX offsets count west of UTC, so -1 puts Central Europe one hour ahead; daylight starts on
// the last Sunday of March at 02:00 and ends on the last Sunday of October at 03:00 local time.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
// Sydney is ten hours ahead, and its daylight period runs from October into April, across the turn
// of the year.
constexpr const char* kSydney = "AEST-10AEDT,M10.1.0,M4.1.0/3";

TEST(RuleTransition, FindsTheWeekdayOccurrenceOfAYear) {
    struct Case {
        SystemTime Rule;
        int Year;
        FileTime Expected;
    };
    // The fourth Thursday of March 2015 is the 26th, and 26 hours past its midnight is Friday the
    // 27th at 02:00; in 2016 the fourth Thursday is the 24th, giving the 25th. The hour -1 moves
    // the last Sunday, the 29th, back to 23:00 on the 28th.
    const Case cases[] = {
        {{0, 3, 0, 5, 2, 0, 0, 0}, 2015, At(2015, 3, 29, 2)},   // last Sunday in March
        {{0, 10, 0, 5, 3, 0, 0, 0}, 2015, At(2015, 10, 25, 3)},  // last Sunday in October
        {{0, 4, 0, 1, 2, 0, 0, 0}, 2015, At(2015, 4, 5, 2)},     // first Sunday in April
        {{0, 3, 0, 2, 2, 0, 0, 0}, 2015, At(2015, 3, 8, 2)},     // second Sunday in March
        {{0, 11, 0, 1, 2, 0, 0, 0}, 2015, At(2015, 11, 1, 2)},   // first day of the month a Sunday
        {{0, 5, 6, 5, 0, 0, 0, 0}, 2015, At(2015, 5, 30, 0)},    // last Saturday; the 31st is a Sunday
        // 1 February 2015 is a Sunday, so a fifth one would be the 29th: the
        // last Sunday is the 22nd. In 2004 the 29th exists and is the last.
        {{0, 2, 0, 5, 2, 0, 0, 0}, 2015, At(2015, 2, 22, 2)},
        {{0, 2, 0, 5, 2, 0, 0, 0}, 2004, At(2004, 2, 29, 2)},
        {{0, 2, 0, 5, 2, 0, 0, 0}, 2016, At(2016, 2, 28, 2)},
        // Clock times beyond the day: the Friday before the last Sunday.
        {{0, 3, 4, 4, 26, 0, 0, 0}, 2015, At(2015, 3, 27, 2)},
        {{0, 3, 4, 4, 26, 0, 0, 0}, 2016, At(2016, 3, 25, 2)},
        {{0, 3, 0, 5, -1, 0, 0, 0}, 2015, At(2015, 3, 28, 23)},
        // A fixed day keeps its month and day in every year.
        {{1999, 3, 0, 1, 0, 30, 0, 0}, 2016, At(2016, 3, 1, 0, 30)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RuleTransition(c.Rule, c.Year), c.Expected) << c.Rule.wMonth << "/" << c.Rule.wDay << " " << c.Year;
}

// A change that cannot occur in the given year, such as a fixed 29 February in 2015, month 13, or
// occurrence 0 or 7, comes back as FileTime 0.
TEST(RuleTransition, ADateThatDoesNotExistGivesZero) {
    EXPECT_EQ(RuleTransition({2016, 2, 0, 29, 2, 0, 0, 0}, 2015), 0u);  // fixed 29 February
    EXPECT_EQ(RuleTransition({2016, 2, 0, 29, 2, 0, 0, 0}, 2016), At(2016, 2, 29, 2));
    EXPECT_EQ(RuleTransition({0, 13, 0, 1, 2, 0, 0, 0}, 2015), 0u);
    EXPECT_EQ(RuleTransition({0, 3, 0, 0, 2, 0, 0, 0}, 2015), 0u);  // occurrence 0
    EXPECT_EQ(RuleTransition({0, 3, 0, 7, 2, 0, 0, 0}, 2015), 0u);  // seventh Sunday
}

TEST(IsDaylightTime, NorthernRuleChangesAtTheLocalClockTimes) {
    const ZoneRules cet = Rules(kCentralEurope);
    struct Case {
        FileTime Time;
        bool Local;
        bool Daylight;
    };
    // 01:00 UTC is both 02:00 CET and 03:00 CEST, so both changes fall at 01:00 UTC.
    const Case cases[] = {
        // UTC: daylight from 2015-03-29 01:00 to 2015-10-25 01:00.
        {At(2015, 3, 29, 0, 59, 59), false, false},
        {At(2015, 3, 29, 1), false, true},
        {At(2015, 10, 25, 0, 59, 59), false, true},
        {At(2015, 10, 25, 1), false, false},
        {At(2015, 1, 15, 12), false, false},
        {At(2015, 7, 15, 12), false, true},
        // Local: from 02:00 standard time to 03:00 daylight time.
        {At(2015, 3, 29, 1, 59, 59), true, false},
        {At(2015, 3, 29, 2), true, true},
        {At(2015, 10, 25, 2, 59, 59), true, true},
        {At(2015, 10, 25, 3), true, false},
    };
    // With Local set, the time is read as the local clock, so the spring change is at 02:00 and
    // the autumn change at 03:00, the clock reading in force just before each change.
    for (const Case& c : cases) EXPECT_EQ(IsDaylightTime(cet, c.Time, c.Local), c.Daylight) << c.Time;
}

// Daylight holds outside the span from the April change to the October change, so January and
// December are daylight time and July is not.
TEST(IsDaylightTime, SouthernRuleSpansTheTurnOfTheYear) {
    const ZoneRules sydney = Rules(kSydney);
    EXPECT_TRUE(IsDaylightTime(sydney, At(2015, 1, 15, 12), false));
    EXPECT_TRUE(IsDaylightTime(sydney, At(2015, 12, 15, 12), false));
    EXPECT_FALSE(IsDaylightTime(sydney, At(2015, 7, 15, 12), false));
    // 2015-10-04 02:00 AEST is 2015-10-03 16:00 UTC; 2015-04-05 03:00 AEDT is 2015-04-04 16:00 UTC.
    EXPECT_FALSE(IsDaylightTime(sydney, At(2015, 10, 3, 15, 59, 59), false));
    EXPECT_TRUE(IsDaylightTime(sydney, At(2015, 10, 3, 16), false));
    EXPECT_TRUE(IsDaylightTime(sydney, At(2015, 4, 4, 15, 59, 59), false));
    EXPECT_FALSE(IsDaylightTime(sydney, At(2015, 4, 4, 16), false));
}

TEST(IsDaylightTime, NoDaylightWithoutBothChangesOrADate) {
    EXPECT_FALSE(IsDaylightTime(Rules("UTC0"), At(2015, 7, 1, 12), false));
    ZoneRules oneSided = Rules(kCentralEurope);
    // A StandardDate with month 0 leaves only one change, which counts as no daylight at all.
    oneSided.StandardDate.wMonth = 0;
    EXPECT_FALSE(IsDaylightTime(oneSided, At(2015, 7, 1, 12), false));
    EXPECT_FALSE(IsDaylightTime(Rules(kCentralEurope), 0x8000'0000'0000'0000, false));
    ZoneRules equal = Rules(kCentralEurope);
    equal.StandardDate = equal.DaylightDate;
    EXPECT_FALSE(IsDaylightTime(equal, At(2015, 3, 29, 2), true));
    // A fixed 29 February has no change in 2015; the year does not turn into daylight time.
    ZoneRules broken = Rules("EST5EDT,J60/0,J365/0");
    // Year 1 makes this a fixed date, and RuleTransition gives 0 for it in 2015, so that whole
    // year stays standard time; 2016 has the date and behaves normally.
    broken.DaylightDate = {1, 2, 0, 29, 0, 0, 0, 0};
    EXPECT_FALSE(IsDaylightTime(broken, At(2015, 7, 1, 12), false));
    EXPECT_TRUE(IsDaylightTime(broken, At(2016, 7, 1, 12), false));
}

TEST(ZoneConversions, ShiftByTheOffsetInForceOnThatDate) {
    const ZoneRules cet = Rules(kCentralEurope);
    EXPECT_EQ(UTCToLocalFileTime(At(2015, 1, 15, 12), cet), At(2015, 1, 15, 13));
    EXPECT_EQ(UTCToLocalFileTime(At(2015, 7, 15, 12), cet), At(2015, 7, 15, 14));
    EXPECT_EQ(LocalToUTCFileTime(At(2015, 1, 15, 13), cet), At(2015, 1, 15, 12));
    EXPECT_EQ(LocalToUTCFileTime(At(2015, 7, 15, 14), cet), At(2015, 7, 15, 12));
    // The hour repeated in autumn counts as daylight time.
    EXPECT_EQ(LocalToUTCFileTime(At(2015, 10, 25, 2, 30), cet), At(2015, 10, 25, 0, 30));

    const ZoneRules sydney = Rules(kSydney);
    EXPECT_EQ(UTCToLocalFileTime(At(2015, 1, 15, 12), sydney), At(2015, 1, 15, 23));
    EXPECT_EQ(UTCToLocalFileTime(At(2015, 7, 15, 12), sydney), At(2015, 7, 15, 22));

    const ZoneRules newYork = Rules("EST5EDT,M3.2.0,M11.1.0");
    // EST5EDT is five hours behind UTC, and four in July's daylight time.
    EXPECT_EQ(UTCToLocalUnix(1436961600, newYork), 1436961600u - 4 * 3600);  // 2015-07-15 12:00 UTC
    EXPECT_EQ(UTCToLocalUnix(1421323200, cet), 1421323200u + 3600);         // 2015-01-15 12:00 UTC
}

TEST(ZoneRulesFromText, UnreadableRulesGiveTheFallbackRule) {
    const ZoneRules fallback = FallbackZoneRules();
    // The biases follow UTC = local + bias: the fallback is UTC in standard time and one hour
    // ahead in daylight time, hence DaylightBias -60.
    EXPECT_EQ(fallback.Bias, 0);
    EXPECT_EQ(fallback.StandardBias, 0);
    EXPECT_EQ(fallback.DaylightBias, -60);
    EXPECT_EQ(fallback.StandardDate, (SystemTime{0, 10, 0, 5, 2, 0, 0, 0}));
    EXPECT_EQ(fallback.DaylightDate, (SystemTime{0, 4, 0, 1, 2, 0, 0, 0}));
    EXPECT_EQ(ZoneRulesFromText(std::nullopt), fallback);
    EXPECT_EQ(ZoneRulesFromText("no rule at all"), fallback);
    EXPECT_EQ(ZoneRulesFromText(std::string(kCentralEurope)), Rules(kCentralEurope));

    // One hour ahead from the first Sunday in April to the last in October.
    EXPECT_EQ(UTCToLocalFileTime(At(2015, 7, 15, 12), fallback), At(2015, 7, 15, 13));
    EXPECT_EQ(UTCToLocalFileTime(At(2015, 1, 15, 12), fallback), At(2015, 1, 15, 12));
    // With zero bias, local standard time equals UTC, so the change at 02:00 on the first Sunday
    // of April happens at 02:00 UTC.
    EXPECT_EQ(UTCToLocalFileTime(At(2015, 4, 5, 1, 59), fallback), At(2015, 4, 5, 1, 59));
    EXPECT_EQ(UTCToLocalFileTime(At(2015, 4, 5, 2), fallback), At(2015, 4, 5, 3));
}

// GetZoneRules reads TZ anew on each call, so the value set through ScopedEnv in each block takes
// effect; an empty TZ gives no offset.
TEST(GetZoneRules, FollowsTheTimeZoneVariableOnEveryCall) {
    const FileTime july = At(2015, 7, 15, 12);
    {
        const ScopedEnv tz("TZ", kCentralEurope);
        EXPECT_EQ(GetZoneRules(), Rules(kCentralEurope));
        EXPECT_EQ(UTCToLocalFileTime(july, GetZoneRules()), At(2015, 7, 15, 14));
        EXPECT_EQ(LocalToUTCFileTime(At(2015, 7, 15, 14), GetZoneRules()), july);
        EXPECT_EQ(UTCToLocalUnix(1436961600, GetZoneRules()), 1436961600u + 7200);
    }
    {
        const ScopedEnv tz("TZ", kSydney);
        EXPECT_EQ(UTCToLocalFileTime(july, GetZoneRules()), At(2015, 7, 15, 22));
    }
    {
        const ScopedEnv tz("TZ", "");
        EXPECT_EQ(UTCToLocalFileTime(july, GetZoneRules()), july);
    }
}

TEST(GetZoneRules, AFailingZoneQueryGivesTheFallbackRule) {
#ifdef _WIN32
    GTEST_SKIP() << "a TZ without a rule names a Linux zone file; Windows then uses its own zone";
#endif
    // Each value is either a zone name with no zone file or a rule text that does not parse, and
    // each ends in the fallback rule.
    for (const char* value : {":No/Such/Zone", "No/Such/Zone", "garbage,M3.5.0"}) {
        const ScopedEnv tz("TZ", value);
        EXPECT_EQ(GetZoneRules(), FallbackZoneRules()) << value;
        EXPECT_EQ(UTCToLocalFileTime(At(2015, 7, 15, 12), GetZoneRules()), At(2015, 7, 15, 13)) << value;
        EXPECT_EQ(UTCToLocalFileTime(At(2015, 1, 15, 12), GetZoneRules()), At(2015, 1, 15, 12)) << value;
    }
}

}  // namespace
}  // namespace vudodu::times
