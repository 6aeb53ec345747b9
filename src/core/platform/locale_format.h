#pragma once
// The user's date and time formats. On Linux they come from the LC_TIME
// locale (LC_ALL, else LC_TIME, else LANG), whose strftime formats are turned
// into the patterns of times::FormatDateTime. Without a locale of its own
// (unset, "C", "POSIX", "C.UTF-8", or one that is not installed) the user gets
// the German forms dd.MM.yyyy, HH:mm and HH:mm:ss.

#include <optional>
#include <string>
#include <string_view>

#include "base/date_time_format.h"

namespace vudodu::platform {

DateTimeFormat UserDateTimeFormat();

// The pattern of a strftime format ("%d.%m.%Y" gives "dd.MM.yyyy"); %r stands
// for twelveHourFormat. Nothing for a conversion without counterpart (week
// numbers, time-zone names, ...).
std::optional<std::string> PatternFromStrftime(std::string_view format,
                                               std::string_view twelveHourFormat = "%I:%M:%S %p");

// A time pattern without its seconds: "HH:mm:ss" gives "HH:mm", "hh:mm:ss tt"
// gives "hh:mm tt".
std::string ShortTimeFromLongTime(std::string_view pattern);

}  // namespace vudodu::platform
