#include "times/stopwatch.h"

#include <gtest/gtest.h>

namespace vudodu::times {
namespace {

TEST(Stopwatch, ElapsedMicrosecondsFromCounterValues) {
    EXPECT_EQ(ElapsedMicrosecondsText(1000, 1000, 1'000'000'000), "0 µs");
    EXPECT_EQ(ElapsedMicrosecondsText(1000, 2'501'000, 1'000'000'000), "2500 µs");
    EXPECT_EQ(ElapsedMicrosecondsText(0, 30'000'001, 10'000'000), "3000000 µs");
    // Ten hours on a nanosecond clock: the product of ticks and 10^6 would
    // not fit into 64 bits.
    EXPECT_EQ(ElapsedMicrosecondsText(5, 5 + 36'000'000'000'000, 1'000'000'000), "36000000000 µs");
}

TEST(Stopwatch, MeasuresFromTheRememberedStart) {
    StartStopwatch();
    const std::string text = StopwatchText();
    ASSERT_GE(text.size(), 4u);
    EXPECT_EQ(text.substr(text.size() - 4), " µs");  // µ is two bytes in UTF-8
    const std::string number = text.substr(0, text.size() - 4);
    EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << text;
    // An explicit start one second back.
    const std::string second = StopwatchText(StopwatchCounter() - StopwatchFrequency());
    EXPECT_GE(std::stoll(second), 1'000'000) << second;
}

}  // namespace
}  // namespace vudodu::times
