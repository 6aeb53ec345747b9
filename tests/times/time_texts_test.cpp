/*
 * Checks how durations and DateValues become text. FormatDuration prints hours:minutes:seconds
 * with unbounded hours. FormatDateTime expands a pattern of day, month, year, hour, minute, second
 * and AM/PM letters, using the names and texts of a DateTimeFormat whose defaults give German
 * names and dd.MM.yyyy order. The two fixed instants lie twelve hours apart on one Sunday, so
 * 12-hour and 24-hour fields differ between them.
 */
#include "times/time_texts.h"

#include <gtest/gtest.h>

namespace vudodu::times {
namespace {

// 2015-03-08 (a Sunday) 07:05:09 and 19:05:09.
const DateValue kMorning = UnixToDateValue(1425798309);
const DateValue kEvening = UnixToDateValue(1425798309 + 12 * 3600);

TEST(FormatDuration, HoursAreNotWrappedAtADay) {
    // 0xFFFFFFFF seconds is 1193046 × 3600 + 1695, and 1695 seconds is 28:15.
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0, "0:00:00"},      {59, "0:00:59"},          {5400, "1:30:00"},
        {90061, "25:01:01"}, {100000, "27:46:40"},     {0xFFFFFFFF, "1193046:28:15"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatDuration(seconds), text) << seconds;
}

TEST(FormatDateTime, GermanDefaults) {
    const DateTimeFormat german;
    EXPECT_EQ(DateTimeText(kMorning, german), "08.03.2015 07:05:09");
    EXPECT_EQ(ShortDateTimeText(kEvening, german), "08.03.2015 19:05");
    EXPECT_EQ(ShortTimeText(kEvening, german), "19:05");
    EXPECT_EQ(DateTimeText(UnixToDateValue(0), german), "01.01.1970 00:00:00");
}

TEST(FormatDateTime, EveryPartOfAPattern) {
    // Only the AM/PM texts are set, so day and month names stay German; the pattern letter t
    // prints just the first character of that text.
    DateTimeFormat f;
    f.AmText = "AM";
    f.PmText = "PM";
    const struct {
        const char* Pattern;
        DateValue Value;
        const char* Text;
    } cases[] = {
        {"d.M.yy", kMorning, "8.3.15"},
        {"dd/MM/yyyy", kMorning, "08/03/2015"},
        {"y yyy", kMorning, "15 2015"},
        {"ddd, d. MMM", kMorning, "So, 8. Mär"},
        {"dddd, d. MMMM yyyy", kMorning, "Sonntag, 8. März 2015"},
        {"H:m:s", kMorning, "7:5:9"},
        {"h:mm tt", kEvening, "7:05 PM"},
        {"hh:mm t", kMorning, "07:05 A"},
        {"h 'Uhr' \"d\"", UnixToDateValue(1425772800), "12 Uhr d"},  // midnight is 12 on a 12-hour clock
        {"HH'h'mm", kEvening, "19h05"},
        {"'unclosed", kMorning, "unclosed"},
        {"", kMorning, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.Pattern, c.Value, f), c.Text) << c.Pattern;
}

TEST(FormatDateTime, ValuesWithoutACalendarDateGiveNoText) {
    const DateTimeFormat german;
    EXPECT_EQ(DateTimeText(1e7, german), "");
    EXPECT_EQ(FormatDateTime("dd.MM.yyyy", -1e7, german), "");
}

}  // namespace
}  // namespace vudodu::times
