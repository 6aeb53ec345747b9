#include "times/stopwatch.h"

#include <atomic>
#include <chrono>

namespace vudodu::times {
namespace {

using Clock = std::chrono::steady_clock;

std::atomic<std::int64_t> g_start{0};

}  // namespace

std::int64_t StopwatchCounter() { return Clock::now().time_since_epoch().count(); }

std::int64_t StopwatchFrequency() { return Clock::period::den / Clock::period::num; }

void StartStopwatch() { g_start = StopwatchCounter(); }

std::string StopwatchText(std::int64_t start) {
    return ElapsedMicrosecondsText(start != 0 ? start : g_start.load(), StopwatchCounter(), StopwatchFrequency());
}

std::string ElapsedMicrosecondsText(std::int64_t start, std::int64_t now, std::int64_t frequency) {
    // Whole seconds and the rest apart, so that a nanosecond clock does not
    // overflow the product after two and a half hours.
    const std::int64_t ticks = now - start;
    const std::int64_t micros = ticks / frequency * 1'000'000 + ticks % frequency * 1'000'000 / frequency;
    return std::to_string(micros) + " µs";
}

}  // namespace vudodu::times
