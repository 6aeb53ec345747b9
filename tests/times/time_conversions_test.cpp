/*
 * Checks the time conversions: broadcast MJD dates with BCD clock bytes become 32-bit Unix
 * seconds, BCD durations become seconds, and values move between Unix seconds, 100-nanosecond
 * FileTime ticks since 1601, fractional DateValue days counted from 1899-12-30, and calendar
 * SystemTime fields. Each test feeds known instants through one direction or a round trip and
 * compares exact values, including wrapping, truncation, rounding and refusal at the edges of each
 * range.
 */
#include "times/time_conversions.h"

#include <gtest/gtest.h>

namespace vudodu::times {
namespace {

TEST(MJDTimeToUnix, ReadsDateAndBcdClock) {
    struct Case {
        std::uint16_t Mjd;
        std::uint8_t H, M, S;
        UnixTime Expected;
    };
    // MJD 40587 is 1970-01-01, so 0xC079 (49273) is 8686 days later: 8686 × 86400 = 750470400, and
    // adding 12:45 as 45900 seconds gives 750516300.
    const Case cases[] = {
        {0xC079, 0x12, 0x45, 0x00, 750516300},  // 1993-10-13 12:45:00
        {40587, 0x00, 0x00, 0x00, 0},
        {40587, 0x23, 0x59, 0x59, 86399},
        {40587, 0x00, 0x1A, 0x00, 1200},  // nibbles are not checked: 0x1A minutes count 20
        {0, 0x00, 0x00, 0x00, 788250496},  // before 1970 the sum wraps modulo 2^32
    };
    for (const Case& c : cases) EXPECT_EQ(MJDTimeToUnix(c.Mjd, c.H, c.M, c.S), c.Expected) << c.Mjd;
}

TEST(BCDDurationToSeconds, ReadsThreeBcdBytes) {
    EXPECT_EQ(BCDDurationToSeconds(0x01, 0x30, 0x00), 5400u);
    EXPECT_EQ(BCDDurationToSeconds(0x00, 0x00, 0x99), 99u);
    EXPECT_EQ(BCDDurationToSeconds(0x99, 0x99, 0x99), 99u * 3600 + 99 * 60 + 99);
    // Each BCD byte is read as high nibble × 10 + low nibble with no range check, so 0xFF counts
    // 15 × 10 + 15 = 165 hours, and 0x99 minutes stay 99 rather than carrying into the hours.
    EXPECT_EQ(BCDDurationToSeconds(0xFF, 0x00, 0x00), 165u * 3600);
}

TEST(UnixTime, ToFileTimeAndDateValue) {
    EXPECT_EQ(UnixToDateValue(0), 25569.0);
    EXPECT_EQ(UnixToDateValue(43200), 25569.5);
    EXPECT_EQ(UnixToFileTime(0), 116444736000000000u);
    EXPECT_EQ(FileTimeToUnix(116444736000000000u), 0u);
    EXPECT_EQ(UnixToFileTime(0xFFFFFFFF), 116444736000000000u + 0xFFFFFFFFull * 10'000'000);
    EXPECT_EQ(FileTimeToUnix(UnixToFileTime(0xFFFFFFFF)), 0xFFFFFFFFu);
    // Truncated toward zero, then the low 32 bits.
    EXPECT_EQ(FileTimeToUnix(116444736000000000u + 19'999'999), 1u);
    EXPECT_EQ(FileTimeToUnix(116444736000000000u - 19'999'999), 0xFFFFFFFFu);
}

TEST(FileTimeToDateValue, CountsDaysSince1899AndRefusesWhatHasNoDate) {
    EXPECT_EQ(FileTimeToDateValue(UnixToFileTime(0)), 25569.0);
    EXPECT_EQ(FileTimeToDateValue(UnixToFileTime(86400 + 21600)), 25570.25);
    EXPECT_EQ(FileTimeToDateValue(0), -109205.0);  // 1601-01-01
    // FileTimes with the top bit set have no date and come back as 0.0.
    EXPECT_EQ(FileTimeToDateValue(0x8000'0000'0000'0000), 0.0);
    EXPECT_EQ(FileTimeToDateValue(0xFFFF'FFFF'FFFF'FFFF), 0.0);
}

TEST(DateValue, BeforeItsEpochTheWholeDaysCountDownAndTheTimeForward) {
    const SystemTime morning{1899, 12, 0, 29, 6, 0, 0, 0};
    EXPECT_EQ(SystemTimeToDateValue(morning), -1.25);
    const auto back = DateValueToSystemTime(-1.25);
    ASSERT_TRUE(back);
    // The day of week is ignored going in and filled in coming back: 5 for Friday 1899-12-29,
    // counting Sunday as 0.
    EXPECT_EQ(*back, (SystemTime{1899, 12, 5, 29, 6, 0, 0, 0}));
}

TEST(DateValue, RoundsToTheMillisecondAndCarriesIntoTheNextDay) {
    // 0.9999999999 of a day is 86399.99999 seconds, which rounds to 86400000 ms and so becomes
    // midnight of the next day.
    const auto almostMidnight = DateValueToSystemTime(25569.0 + 0.9999999999);
    ASSERT_TRUE(almostMidnight);
    EXPECT_EQ(*almostMidnight, (SystemTime{1970, 1, 5, 2, 0, 0, 0, 0}));
    const auto noon = DateValueToSystemTime(UnixToDateValue(1427630400));  // 2015-03-29 12:00:00
    ASSERT_TRUE(noon);
    EXPECT_EQ(*noon, (SystemTime{2015, 3, 0, 29, 12, 0, 0, 0}));
    // Values far outside the calendar, and NaN, yield an empty optional.
    EXPECT_FALSE(DateValueToSystemTime(3e6));
    EXPECT_FALSE(DateValueToSystemTime(-7e5));
    EXPECT_FALSE(DateValueToSystemTime(std::numeric_limits<double>::quiet_NaN()));
}

}  // namespace
}  // namespace vudodu::times
