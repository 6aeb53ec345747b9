#include "times/posix_tz.h"

#include <gtest/gtest.h>

namespace vudodu::times {
namespace {

SystemTime Yearly(std::uint16_t month, std::uint16_t week, std::uint16_t weekday, std::int16_t hour,
                  std::uint16_t minute = 0, std::uint16_t second = 0) {
    return {0, month, weekday, week, hour, minute, second, 0};
}

SystemTime Fixed(std::uint16_t month, std::uint16_t day, std::int16_t hour, std::uint16_t minute = 0,
                 std::uint16_t second = 0) {
    return {1, month, 0, day, hour, minute, second, 0};
}

TEST(ParsePosixTzRule, TurnsRulesIntoBiasesAndChangeDates) {
    struct Case {
        const char* Text;
        ZoneRules Expected;
    };
    const SystemTime none{};
    const Case cases[] = {
        {"CET-1CEST,M3.5.0,M10.5.0/3", {-60, "CET", Yearly(10, 5, 0, 3), 0, "CEST", Yearly(3, 5, 0, 2), -60}},
        {"UTC0", {0, "UTC", none, 0, "", none, 0}},
        {"<+0545>-5:45", {-345, "+0545", none, 0, "", none, 0}},
        {"<-03>+3", {180, "-03", none, 0, "", none, 0}},
        // A daylight name without dates: second Sunday in March to first in November.
        {"EST5EDT", {300, "EST", Yearly(11, 1, 0, 2), 0, "EDT", Yearly(3, 2, 0, 2), -60}},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", {-600, "AEST", Yearly(4, 1, 0, 3), 0, "AEDT", Yearly(10, 1, 0, 2), -60}},
        {"<+1030>-10:30<+11>-11,M10.1.0,M4.1.0",
         {-630, "+1030", Yearly(4, 1, 0, 2), 0, "+11", Yearly(10, 1, 0, 2), -30}},
        // Changes beyond the day: the Friday before the last Sunday; 23:00 the day before.
        {"IST-2IDT,M3.4.4/26,M10.5.0", {-120, "IST", Yearly(10, 5, 0, 2), 0, "IDT", Yearly(3, 4, 4, 26), -60}},
        {"<-02>2<-01>,M3.5.0/-1,M10.5.0/0", {120, "-02", Yearly(10, 5, 0, 0), 0, "-01", Yearly(3, 5, 0, -1), -60}},
        {"XXX3YYY2:30,M3.2.0/-1:30,M11.1.0/1:02:03",
         {180, "XXX", Yearly(11, 1, 0, 1, 2, 3), 0, "YYY", Yearly(3, 2, 0, -2, 30), -30}},
        // The extremes of a change time: -167:03:30 is 168 hours back and 56:30 forward.
        {"XXX3YYY,M3.2.0/-167:03:30,M11.1.0/167:59:59",
         {180, "XXX", Yearly(11, 1, 0, 167, 59, 59), 0, "YYY", Yearly(3, 2, 0, -168, 56, 30), -60}},
        // Julian days: J60 is 1 March in every year; 0-based 300 is day 301, 28 October.
        {"EST5EDT,J60/0,300/25", {300, "EST", Fixed(10, 28, 25), 0, "EDT", Fixed(3, 1, 0), -60}},
        {"EST5EDT,0/0,J365/25", {300, "EST", Fixed(12, 31, 25), 0, "EDT", Fixed(1, 1, 0), -60}},
        {"EST5EDT,0/0,365/25", {300, "EST", Fixed(12, 31, 25), 0, "EDT", Fixed(1, 1, 0), -60}},
    };
    for (const Case& c : cases) {
        const auto rules = ParsePosixTzRule(c.Text);
        ASSERT_TRUE(rules) << c.Text;
        EXPECT_EQ(*rules, c.Expected) << c.Text;
    }
}

TEST(ParsePosixTzRule, RefusesWhatIsNoRule) {
    const char* refused[] = {
        "",
        ":Europe/Berlin",
        "Europe/Berlin",
        "CET",                          // no offset
        "CE-1",                         // name too short
        "<AB>1",
        "<A#C>1",
        "<ABC-1",                       // unclosed quote
        "CET-25",                       // offset beyond 24 hours
        "CET-1:60",
        "CET-1CEST,M3.5.0",             // one date only
        "CET-1CEST,M13.5.0,M10.5.0",
        "CET-1CEST,M0.5.0,M10.5.0",
        "CET-1CEST,M3.6.0,M10.5.0",
        "CET-1CEST,M3.0.0,M10.5.0",
        "CET-1CEST,M3.5.7,M10.5.0",
        "CET-1CEST,M3.5,M10.5.0",
        "CET-1CEST,M3.5.0,M10.5.0/168",  // change time beyond 167 hours
        "CET-1CEST,J0,J365",
        "CET-1CEST,366,0",
        "CET-1CEST,M3.5.0,M10.5.0x",
        "CET-1CEST-",
        "CET-1 CEST",
    };
    for (const char* text : refused) EXPECT_FALSE(ParsePosixTzRule(text)) << text;
}

}  // namespace
}  // namespace vudodu::times
