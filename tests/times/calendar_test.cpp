/*
 * Checks the Gregorian calendar helpers: leap years, month lengths, weekdays with Sunday as 0, and
 * day numbers counted from 1970-01-01. It also checks conversion between SystemTime fields and
 * FileTime, a count of 100-nanosecond ticks since 1601-01-01 UTC, including the ranges each field
 * must keep.
 */
#include "times/calendar.h"

#include <gtest/gtest.h>

namespace vudodu::times {
namespace {

TEST(Calendar, LeapYearsFollowTheGregorianRule) {
    EXPECT_TRUE(IsLeapYear(2016));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(2015));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_FALSE(IsLeapYear(2100));
    EXPECT_EQ(DaysInMonth(2016, 2), 29);
    EXPECT_EQ(DaysInMonth(2015, 2), 28);
    EXPECT_EQ(DaysInMonth(2015, 4), 30);
    // A month outside 1 to 12 has 0 days.
    EXPECT_EQ(DaysInMonth(2015, 13), 0);
}

TEST(Calendar, WeekdaysAndDayNumbers) {
    EXPECT_EQ(DayOfWeek(1970, 1, 1), 4);  // Thursday
    EXPECT_EQ(DayOfWeek(2015, 3, 29), 0);
    EXPECT_EQ(DayOfWeek(1601, 1, 1), 1);
    EXPECT_EQ(DaysFromCivil(1970, 1, 1), 0);
    // 1899-12-30 lies 25569 days before 1970-01-01.
    EXPECT_EQ(DaysFromCivil(1899, 12, 30), -25569);
    const CivilDate leapDay = CivilFromDays(DaysFromCivil(2016, 2, 29));
    EXPECT_EQ((std::array{leapDay.Year, leapDay.Month, leapDay.Day}), (std::array{2016, 2, 29}));
}

TEST(Calendar, FileTimesAndSystemTimesConvertBothWays) {
    // Fields in order: year, month, day of week, day, hour, minute, second, millisecond.
    const SystemTime start{2015, 3, 0, 29, 1, 0, 0, 0};
    const FileTime expected = 130720644000000000;  // 2015-03-29 01:00:00 UTC
    EXPECT_EQ(SystemTimeToFileTime(start), expected);
    // 1234 × 10,000 ticks of 100 ns is 1234 ms, which comes back as 1 second and 234 milliseconds.
    const auto back = FileTimeToSystemTime(expected + 1234 * 10'000);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, (SystemTime{2015, 3, 0, 29, 1, 0, 1, 234}));

    EXPECT_EQ(SystemTimeToFileTime({1601, 1, 0, 1, 0, 0, 0, 0}), FileTime{0});
    // The largest signed 64-bit tick count still converts, and one tick more is refused.
    EXPECT_TRUE(FileTimeToSystemTime(0x7FFF'FFFF'FFFF'FFFF));
    EXPECT_FALSE(FileTimeToSystemTime(0x8000'0000'0000'0000));
}

TEST(Calendar, InvalidDatesAndClockTimesAreRefused) {
    // Each entry breaks one rule: a day past the month's end, a month, day, hour, minute, second
    // or millisecond out of range, or a date before 1601.
    const SystemTime refused[] = {
        {2015, 2, 0, 29, 0, 0, 0, 0},  // no 29 February in 2015
        {2015, 4, 0, 31, 0, 0, 0, 0},  {2015, 13, 0, 1, 0, 0, 0, 0}, {2015, 0, 0, 1, 0, 0, 0, 0},
        {2015, 1, 0, 0, 0, 0, 0, 0},   {2015, 1, 0, 1, 24, 0, 0, 0}, {2015, 1, 0, 1, -1, 0, 0, 0},
        {2015, 1, 0, 1, 0, 60, 0, 0},  {2015, 1, 0, 1, 0, 0, 60, 0}, {2015, 1, 0, 1, 0, 0, 0, 1000},
        {1600, 12, 0, 31, 0, 0, 0, 0},
    };
    for (const SystemTime& t : refused)
        EXPECT_FALSE(SystemTimeToFileTime(t)) << t.wYear << "-" << t.wMonth << "-" << t.wDay << " " << t.wHour;
    // The last millisecond of a leap day is accepted.
    EXPECT_TRUE(SystemTimeToFileTime({2016, 2, 0, 29, 23, 59, 59, 999}));
}

}  // namespace
}  // namespace vudodu::times
