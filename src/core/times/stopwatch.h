#pragma once
// A microsecond stopwatch for the scan report. The start is one process-wide
// value; counter values come from a steady high-resolution clock.

#include <cstdint>
#include <string>

namespace vudodu::times {

// The clock's present value, in ticks of StopwatchFrequency per second.
std::int64_t StopwatchCounter();
std::int64_t StopwatchFrequency();

// Remembers the present counter value as the start.
void StartStopwatch();
// The microseconds since start (0 = the remembered start) as "1234 µs".
std::string StopwatchText(std::int64_t start = 0);
// The same for two counter values of a clock with the given frequency.
std::string ElapsedMicrosecondsText(std::int64_t start, std::int64_t now, std::int64_t frequency);

}  // namespace vudodu::times
