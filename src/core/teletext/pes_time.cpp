#include "teletext/pes_time.h"

#include "base/bytes.h"

namespace vudodu::teletext {
namespace {

constexpr std::uint8_t kPtsFlag = 0x80;  // PTS_DTS_flags 1x
constexpr std::size_t kOptionalHeaderStart = 6;
constexpr std::size_t kPtsOffset = 9;

}  // namespace

std::optional<std::uint64_t> PesPresentationTime(std::span<const std::uint8_t> pes) {
    ByteReader reader(pes);
    if (reader.U24() != 0x000001) return std::nullopt;
    reader.Seek(kOptionalHeaderStart);
    const std::uint8_t markers = reader.U8();
    const std::uint8_t flags = reader.U8();
    const std::uint8_t headerLength = reader.U8();
    if (!reader.Ok() || (markers & 0xC0) != 0x80 || (flags & kPtsFlag) == 0 || headerLength < 5) return std::nullopt;
    reader.Seek(kPtsOffset);
    const std::uint64_t high = reader.U8();
    const std::uint64_t middle = reader.U16();
    const std::uint64_t low = reader.U16();
    if (!reader.Ok()) return std::nullopt;
    return (high >> 1 & 0x7) << 30 | (middle >> 1) << 15 | low >> 1;
}

std::uint64_t StreamClock::Ticks(std::uint64_t pts) {
    pts %= kPtsModulus;
    if (!started_) {
        started_ = true;
        previous_ = pts;
        return 0;
    }
    constexpr std::int64_t kHalf = static_cast<std::int64_t>(kPtsModulus / 2);
    std::int64_t step = static_cast<std::int64_t>((pts + kPtsModulus - previous_) % kPtsModulus);
    if (step >= kHalf) step -= static_cast<std::int64_t>(kPtsModulus);
    previous_ = pts;
    elapsed_ += step;
    return elapsed_ > 0 ? static_cast<std::uint64_t>(elapsed_) : 0;
}

}  // namespace vudodu::teletext
