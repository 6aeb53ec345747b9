#pragma once
// Where Linux keeps the time-zone rule in force: the TZ variable, or the zone
// file /etc/localtime. Both lead to a POSIX TZ rule text, which
// times::ParsePosixTzRule turns into the rules the conversions use.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vudodu::platform {

// The rule text in force: TZ when it holds a rule; the footer of the zone file
// TZ names (":Europe/Berlin" or "Europe/Berlin", looked up under TZDIR or
// /usr/share/zoneinfo) or, without TZ, of /etc/localtime. An empty TZ means
// UTC ("UTC0"). Nothing when no rule can be read.
std::optional<std::string> ZoneRuleText();

// The rule text a zone file of format version 2 or later ends with, between
// two line feeds after the second header and its data. Nothing for a
// version 1 file, a file cut short or a footer that is empty.
std::optional<std::string> TzifFooter(std::span<const std::uint8_t> file);

}  // namespace vudodu::platform
