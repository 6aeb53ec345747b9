#pragma once
// POSIX TZ rule texts, the form in which Linux keeps the rule of a time zone
// in force (the TZ variable, the last line of a zone file):
//
//   std offset [dst [offset] [,start[/time],end[/time]]]
//
// Names are three or more letters or <quoted> (letters, digits, + and -). An
// offset is [+|-]hh[:mm[:ss]] west of Greenwich (CET-1 is one hour east). A
// change date is Mm.w.d (month, week 1-5 with 5 the last, weekday 0 =
// Sunday), Jn (day 1-365 without 29 February) or n (day 0-365); its time
// [+|-]hh[:mm[:ss]] may lie from -167 to 167 hours and defaults to 02:00. A
// daylight name without change dates uses the second Sunday in March and the
// first Sunday in November; a daylight offset defaults to one hour ahead.

#include <optional>
#include <string_view>

#include "times/zone_rules.h"

namespace vudodu::times {

// The rules of a TZ rule text; nothing when the text is no such rule (a zone
// file name such as ":Europe/Berlin" included).
std::optional<ZoneRules> ParsePosixTzRule(std::string_view text);

}  // namespace vudodu::times
