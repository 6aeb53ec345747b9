#include "times/zone_rules.h"

#include "platform/time_zone.h"
#include "times/posix_tz.h"

namespace vudodu::times {
namespace {

SystemTime YearlyRule(std::uint16_t month, std::uint16_t occurrence, std::int16_t hour) {
    SystemTime rule;
    rule.wMonth = month;
    rule.wDayOfWeek = 0;
    rule.wDay = occurrence;
    rule.wHour = hour;
    return rule;
}

// The day of the month on which a yearly rule (month 1-12) falls in a year.
int RuleDay(const SystemTime& rule, int year) {
    static constexpr int kCommonYearDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int first = DayOfWeek(year, rule.wMonth, 1);
    int n = rule.wDay;
    if (first <= rule.wDayOfWeek) --n;
    int day = n * 7 + rule.wDayOfWeek - first + 1;
    // Occurrence 5 (the last) overshoots a month that holds only four of the
    // weekday; a 29th of February stands only in a leap year.
    if (day > kCommonYearDays[rule.wMonth] && (day > 29 || !IsLeapYear(year))) day -= 7;
    return day;
}

FileTime ShiftMinutes(FileTime time, std::int64_t minutes) {
    return time + static_cast<FileTime>(minutes) * kTicksPerMinute;
}

std::int32_t OffsetAt(const ZoneRules& rules, FileTime time, bool inputIsLocal) {
    return rules.Bias + (IsDaylightTime(rules, time, inputIsLocal) ? rules.DaylightBias : rules.StandardBias);
}

}  // namespace

ZoneRules FallbackZoneRules() {
    ZoneRules rules;
    rules.StandardDate = YearlyRule(10, 5, 2);
    rules.DaylightDate = YearlyRule(4, 1, 2);
    rules.DaylightBias = -60;
    return rules;
}

ZoneRules ZoneRulesFromText(const std::optional<std::string>& ruleText) {
    if (ruleText) {
        if (auto rules = ParsePosixTzRule(*ruleText)) return *rules;
    }
    return FallbackZoneRules();
}

ZoneRules GetZoneRules() { return ZoneRulesFromText(platform::ZoneRuleText()); }

FileTime RuleTransition(const SystemTime& rule, int year) {
    if (year < 1601 || year > 30827) return 0;
    SystemTime day;
    day.wYear = static_cast<std::uint16_t>(year);
    day.wMonth = rule.wMonth;
    if (rule.wYear != 0) {
        day.wDay = rule.wDay;
    } else {
        if (rule.wMonth < 1 || rule.wMonth > 12) return 0;
        const int d = RuleDay(rule, year);
        if (d < 1) return 0;
        day.wDay = static_cast<std::uint16_t>(d);
    }
    const auto midnight = SystemTimeToFileTime(day);
    if (!midnight) return 0;
    const std::int64_t ms =
        ((static_cast<std::int64_t>(rule.wHour) * 60 + rule.wMinute) * 60 + rule.wSecond) * 1000 + rule.wMilliseconds;
    const std::int64_t result = static_cast<std::int64_t>(*midnight) + ms * 10'000;
    return result > 0 ? static_cast<FileTime>(result) : 0;
}

bool IsDaylightTime(const ZoneRules& rules, FileTime time, bool inputIsLocal) {
    if (rules.DaylightDate.wMonth == 0 || rules.StandardDate.wMonth == 0) return false;
    const auto date = FileTimeToSystemTime(time);
    if (!date) return false;
    FileTime start = RuleTransition(rules.DaylightDate, date->wYear);
    FileTime end = RuleTransition(rules.StandardDate, date->wYear);
    // A change that does not exist this year must not turn the whole year
    // into daylight time.
    if (start == 0 || end == 0) return false;
    if (!inputIsLocal) {
        start = ShiftMinutes(start, std::int64_t{rules.Bias} + rules.StandardBias);
        end = ShiftMinutes(end, std::int64_t{rules.Bias} + rules.DaylightBias);
    }
    if (start < end) return start <= time && time < end;  // northern rule
    if (start > end) return time < end || time >= start;   // southern rule
    return false;
}

FileTime UTCToLocalFileTime(FileTime utc, const ZoneRules& rules) {
    return ShiftMinutes(utc, -std::int64_t{OffsetAt(rules, utc, false)});
}

FileTime LocalToUTCFileTime(FileTime local, const ZoneRules& rules) {
    return ShiftMinutes(local, OffsetAt(rules, local, true));
}

UnixTime UTCToLocalUnix(UnixTime utc, const ZoneRules& rules) {
    return FileTimeToUnix(UTCToLocalFileTime(UnixToFileTime(utc), rules));
}

}  // namespace vudodu::times
