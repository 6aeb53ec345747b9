#pragma once
// Time-zone rules in the receivers' home platform's form, and the conversion
// between UTC and local time by them.
//
// A rule set is one bias (UTC = local + Bias minutes) and two yearly changes:
// DaylightDate starts daylight time (given in local standard time),
// StandardDate ends it (given in local daylight time). A change date with
// wYear 0 is a yearly rule: month wMonth, weekday wDayOfWeek (0 = Sunday),
// occurrence wDay (1-5, 5 = the last in the month), at the clock time, which
// counts from midnight of that day and may lie outside 0-23 hours. A change
// date with a year is a fixed day of the month, repeated every year. Month 0
// means there is no daylight time.

#include <cstdint>
#include <optional>
#include <string>

#include "times/calendar.h"
#include "times/time_conversions.h"

namespace vudodu::times {

struct ZoneRules {
    std::int32_t Bias = 0;
    std::string StandardName;
    SystemTime StandardDate;
    std::int32_t StandardBias = 0;
    std::string DaylightName;
    SystemTime DaylightDate;
    std::int32_t DaylightBias = 0;

    bool operator==(const ZoneRules&) const = default;
};

// Used when the computer's rules cannot be read: no offset from UTC, daylight
// time one hour ahead from the first Sunday in April to the last Sunday in
// October, both changes at 02:00.
ZoneRules FallbackZoneRules();

// The rules of a POSIX TZ rule text, or the fallback when there is none or it
// does not parse.
ZoneRules ZoneRulesFromText(const std::optional<std::string>& ruleText);
// The computer's rules in force now, read anew on every call: read them once
// for a piece of work (a scan, a listing) and pass them on.
ZoneRules GetZoneRules();

// The moment of a change date in a year, as a FILETIME in the local time the
// date is given in; 0 when that date does not exist.
FileTime RuleTransition(const SystemTime& rule, int year);

// Whether daylight time is in force at a time, given as UTC or as local time.
bool IsDaylightTime(const ZoneRules& rules, FileTime time, bool inputIsLocal);

FileTime UTCToLocalFileTime(FileTime utc, const ZoneRules& rules);
FileTime LocalToUTCFileTime(FileTime local, const ZoneRules& rules);
UnixTime UTCToLocalUnix(UnixTime utc, const ZoneRules& rules);

}  // namespace vudodu::times
