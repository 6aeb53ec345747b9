/*
 * Implements the proleptic Gregorian calendar on std::chrono day counts since 1970-01-01 and
 * builds the FILETIME conversions on them. Both conversions shift those day counts by the days
 * from 1601 to 1970 and split or join the clock time in ticks. Turning ticks into a record refuses
 * only counts above the signed 64-bit range, while the reverse checks the fields first.
 */
#include "times/calendar.h"

#include <chrono>
#include <limits>

namespace vudodu::times {
namespace {

using std::chrono::sys_days;

// The 11,644,473,600 seconds between the two epochs divided by 86,400 seconds a day.
constexpr std::int64_t kDaysFrom1601To1970 = 134'774;

sys_days ToSysDays(int year, int month, int day) {
    return sys_days{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                    std::chrono::day{static_cast<unsigned>(day)}};
}

}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
    static constexpr int kDaysPerMonth[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDaysPerMonth[month];
}

std::int64_t DaysFromCivil(int year, int month, int day) {
    return ToSysDays(year, month, day).time_since_epoch().count();
}

CivilDate CivilFromDays(std::int64_t days) {
    const std::chrono::year_month_day date{sys_days{std::chrono::days{days}}};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

int DayOfWeek(int year, int month, int day) {
    return static_cast<int>(std::chrono::weekday{ToSysDays(year, month, day)}.c_encoding());
}

std::optional<SystemTime> FileTimeToSystemTime(FileTime time) {
    if (time > static_cast<FileTime>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    // Whole days since 1601 minus the offset give days since 1970; e.g. kUnixEpochFileTime plus
    // one day of ticks gives 1, and so 1970-01-02.
    const std::int64_t days = static_cast<std::int64_t>(time / kTicksPerDay) - kDaysFrom1601To1970;
    std::uint64_t ticks = time % kTicksPerDay;
    const CivilDate date = CivilFromDays(days);
    SystemTime st;
    st.wYear = static_cast<std::uint16_t>(date.Year);
    st.wMonth = static_cast<std::uint16_t>(date.Month);
    st.wDay = static_cast<std::uint16_t>(date.Day);
    st.wDayOfWeek = static_cast<std::uint16_t>(DayOfWeek(date.Year, date.Month, date.Day));
    st.wHour = static_cast<std::int16_t>(ticks / (60 * kTicksPerMinute));
    ticks %= 60 * kTicksPerMinute;
    st.wMinute = static_cast<std::uint16_t>(ticks / kTicksPerMinute);
    ticks %= kTicksPerMinute;
    st.wSecond = static_cast<std::uint16_t>(ticks / kTicksPerSecond);
    // 10,000 ticks make a millisecond; finer ticks are dropped.
    st.wMilliseconds = static_cast<std::uint16_t>(ticks % kTicksPerSecond / 10'000);
    return st;
}

std::optional<FileTime> SystemTimeToFileTime(const SystemTime& t) {
    // wHour is signed, so negative hours need their own check; a month outside 1-12 fails because
    // DaysInMonth gives 0 for it.
    if (t.wYear < 1601 || t.wYear > 30827 || t.wDay < 1 || t.wDay > DaysInMonth(t.wYear, t.wMonth) ||
        t.wHour < 0 || t.wHour > 23 || t.wMinute > 59 || t.wSecond > 59 || t.wMilliseconds > 999)
        return std::nullopt;
    // Years from 1601 on make this sum non-negative before it is widened to unsigned ticks.
    const std::int64_t days = DaysFromCivil(t.wYear, t.wMonth, t.wDay) + kDaysFrom1601To1970;
    return static_cast<FileTime>(days) * kTicksPerDay +
           static_cast<FileTime>(t.wHour) * 60 * kTicksPerMinute + t.wMinute * kTicksPerMinute +
           t.wSecond * kTicksPerSecond + t.wMilliseconds * FileTime{10'000};
}

}  // namespace vudodu::times
