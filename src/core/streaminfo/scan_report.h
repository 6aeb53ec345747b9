#pragma once
// The scan report of the stream-info window: one line per statistic, then one
// line per PID. Lines are UTF-8.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ts/pid_statistics.h"
#include "ts/ts_info_object.h"

namespace vudodu::streaminfo {

// The span of the arrival timestamps in milliseconds, rounded to the nearest;
// nothing when no timestamp was seen (or a probing search left it out).
std::optional<std::uint64_t> DurationMilliseconds(const ts::ScanStatistics& statistics);

// "h:mm:ss,mmm" with hours not wrapped at 24.
std::string DurationText(std::uint64_t milliseconds);

// elapsedText is the stopwatch text ("1234 µs").
std::vector<std::string> ScanReportLines(const std::string& elapsedText, const ts::ScanStatistics& statistics,
                                         std::span<const ts::PidCount> pids, bool aborted);

// The last line of a scan that could not read on: the byte of the file where
// reading failed and the system's text of the error.
std::string ReadErrorLine(std::uint64_t position, const std::string& errorText);

}  // namespace vudodu::streaminfo
