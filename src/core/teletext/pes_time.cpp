/*
 * Reads the PTS and DTS from PES headers and turns one stream's PTS values into a running tick
 * count. ReadPesTimestamps checks the start code, marker bits, PTS flag and header length before
 * it decodes any 33-bit value. PesPresentationTime keeps only the PTS. PtsDifference gives the
 * signed nearer distance modulo 2^33, and StreamClock adds these steps up from the first PTS it is
 * given.
 */
#include "teletext/pes_time.h"

#include "base/bytes.h"

namespace vudodu::teletext {
namespace {

constexpr std::uint8_t kPtsFlag = 0x80;  // PTS_DTS_flags 1x
constexpr std::uint8_t kDtsFlag = 0x40;  // PTS_DTS_flags 11
constexpr std::size_t kOptionalHeaderStart = 6;
constexpr std::size_t kPtsOffset = 9;
constexpr std::size_t kTimestampSize = 5;

// 33 bits in five bytes: 3 + 15 + 15, each part followed by a marker bit.
std::optional<std::uint64_t> ReadTimestamp(ByteReader& reader) {
    const std::uint64_t high = reader.U8();
    const std::uint64_t middle = reader.U16();
    const std::uint64_t low = reader.U16();
    if (!reader.Ok()) return std::nullopt;
    // The right shifts drop each part's marker bit; high contributes bits 3..1 of its byte as bits
    // 32..30.
    return (high >> 1 & 0x7) << 30 | (middle >> 1) << 15 | low >> 1;
}

}  // namespace

PesTimestamps ReadPesTimestamps(std::span<const std::uint8_t> pes) {
    ByteReader reader(pes);
    // Seeking to 6 passes over the stream id and the packet length.
    if (reader.U24() != 0x000001) return {};
    reader.Seek(kOptionalHeaderStart);
    const std::uint8_t markers = reader.U8();
    const std::uint8_t flags = reader.U8();
    const std::uint8_t headerLength = reader.U8();
    // headerLength must cover at least the five PTS bytes.
    if (!reader.Ok() || (markers & 0xC0) != 0x80 || (flags & kPtsFlag) == 0 || headerLength < kTimestampSize)
        return {};
    reader.Seek(kPtsOffset);
    PesTimestamps times;
    times.Pts = ReadTimestamp(reader);
    // The DTS follows the PTS directly and is read only when the flag is set and the header holds
    // ten bytes.
    if (times.Pts && (flags & kDtsFlag) != 0 && headerLength >= 2 * kTimestampSize) times.Dts = ReadTimestamp(reader);
    return times;
}

std::optional<std::uint64_t> PesPresentationTime(std::span<const std::uint8_t> pes) {
    return ReadPesTimestamps(pes).Pts;
}

std::int64_t PtsDifference(std::uint64_t later, std::uint64_t earlier) {
    constexpr std::int64_t kHalf = static_cast<std::int64_t>(kPtsModulus / 2);
    std::int64_t step =
        static_cast<std::int64_t>((later % kPtsModulus + kPtsModulus - earlier % kPtsModulus) % kPtsModulus);
    // Steps of half the range or more count backwards: later 0 and earlier 1 give 2^33-1, then -1.
    if (step >= kHalf) step -= static_cast<std::int64_t>(kPtsModulus);
    return step;
}

std::uint64_t StreamClock::Ticks(std::uint64_t pts) {
    pts %= kPtsModulus;
    if (!started_) {
        started_ = true;
        first_ = previous_ = pts;
        // The first call fixes the origin and returns 0.
        return 0;
    }
    elapsed_ += PtsDifference(pts, previous_);
    previous_ = pts;
    // elapsed_ can go below zero and is then reported as 0 but kept, so later forward steps must
    // first climb back past the first PTS.
    return elapsed_ > 0 ? static_cast<std::uint64_t>(elapsed_) : 0;
}

}  // namespace vudodu::teletext
