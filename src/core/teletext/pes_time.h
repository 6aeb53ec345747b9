#pragma once
// Presentation times of PES packets. A PTS counts the 90 kHz clock in 33
// bits and so wraps about every 26.5 hours; a recording may cross the wrap.

#include <cstdint>
#include <optional>
#include <span>

namespace vudodu::teletext {

inline constexpr std::uint64_t kPtsTicksPerSecond = 90000;
inline constexpr std::uint64_t kPtsModulus = std::uint64_t{1} << 33;

// The PTS of a PES packet given from its start code 00 00 01 on; nothing when
// the packet carries none or is too short or malformed to hold one.
std::optional<std::uint64_t> PesPresentationTime(std::span<const std::uint8_t> pes);

// The PTS and the DTS (which a video stream sends for pictures decoded
// before they are shown) of a PES packet, each as far as it is there.
struct PesTimestamps {
    std::optional<std::uint64_t> Pts;
    std::optional<std::uint64_t> Dts;
};
PesTimestamps ReadPesTimestamps(std::span<const std::uint8_t> pes);

// later - earlier in ticks, the nearer way round the 33-bit counter: two
// times of one stream less than half its range apart.
std::int64_t PtsDifference(std::uint64_t later, std::uint64_t earlier);

// Turns the PTS values of one stream, in arrival order, into ticks since the
// first of them. A step of less than half the PTS range counts forward or
// back from the previous value, so a wrap of the 33-bit counter continues
// the count; a time before the first PTS counts as 0.
class StreamClock {
public:
    bool Started() const { return started_; }
    std::uint64_t Ticks(std::uint64_t pts);
    // The PTS the count starts from (once started).
    std::uint64_t First() const { return first_; }

private:
    bool started_ = false;
    std::uint64_t first_ = 0;
    std::uint64_t previous_ = 0;
    std::int64_t elapsed_ = 0;
};

}  // namespace vudodu::teletext
