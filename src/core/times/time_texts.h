#pragma once
// Times as text: durations as h:mm:ss and date values in the user's date and
// time formats.
//
// A format pattern is made of these parts; anything else stands for itself:
//   d dd ddd dddd   day of month, two digits, short and long weekday name
//   M MM MMM MMMM   month, two digits, short and long month name
//   yy yyyy         year in two and four digits (y and yyy as yy and yyyy)
//   H HH / h hh     hour of 24 / of 12, without and with a leading zero
//   m mm, s ss      minute, second, without and with a leading zero
//   t tt            first letter of / the whole AM or PM text
//   '...' "..."     literal text

#include <cstdint>
#include <string>
#include <string_view>

#include "base/date_time_format.h"
#include "times/time_conversions.h"

namespace vudodu::times {

// A date value by a pattern; empty for a value outside years 1-9999.
std::string FormatDateTime(std::string_view pattern, DateValue value, const DateTimeFormat& format);

// Short date, a blank and long time: "24.12.2015 18:30:00" in the default form.
std::string DateTimeText(DateValue value, const DateTimeFormat& format);
// Short date, a blank and short time.
std::string ShortDateTimeText(DateValue value, const DateTimeFormat& format);
std::string ShortTimeText(DateValue value, const DateTimeFormat& format);

// Hours (not wrapped at 24), minutes and seconds as "%u:%.2u:%.2u":
// 100000 seconds are "27:46:40".
std::string FormatDuration(std::uint32_t seconds);

}  // namespace vudodu::times
