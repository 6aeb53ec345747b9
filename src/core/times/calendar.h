#pragma once
// The proleptic Gregorian calendar and the two clock forms every other time
// builds on: FILETIME (100-ns ticks since 1601-01-01 00:00) and the broken-down
// SystemTime record. Conversions refuse what they cannot represent instead of
// wrapping, so callers can tell a real date from garbage.

#include <cstdint>
#include <optional>

namespace vudodu::times {

// 100-nanosecond ticks since 1601-01-01 00:00 (same form as platform::FileTime).
using FileTime = std::uint64_t;

inline constexpr std::uint64_t kTicksPerSecond = 10'000'000;
inline constexpr std::uint64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr std::uint64_t kTicksPerDay = 86'400 * kTicksPerSecond;

// A calendar date with its clock time. In a yearly time-zone rule (wYear 0)
// the fields mean something else: see zone_rules.h. wHour is signed because a
// rule may place its change up to a week before or after midnight of its day.
struct SystemTime {
    std::uint16_t wYear = 0;
    std::uint16_t wMonth = 0;      // 1-12
    std::uint16_t wDayOfWeek = 0;  // 0 = Sunday
    std::uint16_t wDay = 0;        // 1-31
    std::int16_t wHour = 0;
    std::uint16_t wMinute = 0;
    std::uint16_t wSecond = 0;
    std::uint16_t wMilliseconds = 0;

    bool operator==(const SystemTime&) const = default;
};

// Divisible by 4, and not by 100 unless by 400.
bool IsLeapYear(int year);
// Days of month 1-12 (29 for February of a leap year); 0 for another month.
int DaysInMonth(int year, int month);

// Days since 1970-01-01 of a date (negative before it), and back.
std::int64_t DaysFromCivil(int year, int month, int day);
struct CivilDate {
    int Year, Month, Day;
};
CivilDate CivilFromDays(std::int64_t days);
// 0 = Sunday ... 6 = Saturday.
int DayOfWeek(int year, int month, int day);

// The date and clock time of a FILETIME; nothing for ticks at or above 2^63,
// which the receivers' home platform refuses as well.
std::optional<SystemTime> FileTimeToSystemTime(FileTime time);
// The FILETIME of a valid date (years 1601-30827) and a clock time within its
// day (hours 0-23); nothing otherwise. wDayOfWeek is ignored.
std::optional<FileTime> SystemTimeToFileTime(const SystemTime& time);

}  // namespace vudodu::times
