#pragma once
// The time-zone rule in force, as a POSIX TZ rule text, which
// times::ParsePosixTzRule turns into the rules the conversions use. Linux
// keeps it in the TZ variable or the zone file /etc/localtime; Windows in its
// dynamic time-zone information, unless a TZ variable holds a rule (which
// Windows' C runtime honours as well).

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vudodu::platform {

// The rule text in force. Linux: TZ when it holds a rule; the footer of the zone file
// TZ names (":Europe/Berlin" or "Europe/Berlin", looked up under TZDIR or
// /usr/share/zoneinfo) or, without TZ, of /etc/localtime. An empty TZ means
// UTC ("UTC0"). Nothing when no rule can be read.
std::optional<std::string> ZoneRuleText();

// The rule text a zone file of format version 2 or later ends with, between
// two line feeds after the second header and its data. Nothing for a
// version 1 file, a file cut short or a footer that is empty.
std::optional<std::string> TzifFooter(std::span<const std::uint8_t> file);

#ifdef _WIN32
// The rule text of a zone the system knows by its key name ("W. Europe
// Standard Time"), by its rule for the current year; nothing for an unknown name.
std::optional<std::string> ZoneRuleTextOfZone(const std::string& zoneKeyName);
#endif

}  // namespace vudodu::platform
