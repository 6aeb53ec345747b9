#pragma once
// The message by which a second instance hands its command line to the
// first, and the first instance's answer. Both travel over a local socket,
// all numbers little-endian:
//
//   offset 0  u32  process id of the sender
//   offset 4  u32  dwData: 1 for a command line
//   offset 8  u32  cbData: the number of data bytes that follow
//   offset 12      the data: the UTF-16LE command line with its zero unit
//
// One message per connection; the answer is one u32, 1 when the command
// line was taken, 0 otherwise. Whatever the sender writes, the receiver
// takes a command line only from a message that is exactly one frame with
// dwData 1, more than 2 data bytes and a zero as its last full UTF-16 unit.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vudodu::filelist {

inline constexpr std::uint32_t kCommandLineData = 1;
inline constexpr std::size_t kHandOverHeaderSize = 12;
// The longest command line of the receivers' home platform, 32767 units and
// the zero unit; a longer frame is refused before it is read.
inline constexpr std::uint32_t kMaxHandOverData = 2 * (32767 + 1);

struct HandOverMessage {
    std::uint32_t SenderProcessId = 0;
    std::uint32_t dwData = 0;
    std::vector<std::uint8_t> Data;  // cbData bytes
};

// The frame of a command line; nothing when it is too long to be handed over.
std::optional<std::vector<std::uint8_t>> EncodeHandOver(std::uint32_t senderProcessId, std::u16string_view commandLine);

enum class FrameStatus { Incomplete, Complete, Invalid };

struct HandOverFrame {
    FrameStatus Status = FrameStatus::Incomplete;
    HandOverMessage Message;  // when Complete
};

// Looks at everything received so far: Incomplete while the frame may still
// grow, Invalid when cbData is beyond kMaxHandOverData or bytes follow the
// frame.
HandOverFrame ReadHandOverFrame(std::span<const std::uint8_t> received);

// The command line of a message: the first cbData/2 - 1 units. Nothing unless
// dwData is 1, cbData is greater than 2 and the last full unit is 0.
std::optional<std::u16string> CommandLineOf(const HandOverMessage& message);

std::array<std::uint8_t, 4> EncodeHandOverAnswer(std::uint32_t answer);
// Nothing unless exactly four bytes arrived.
std::optional<std::uint32_t> ReadHandOverAnswer(std::span<const std::uint8_t> received);

}  // namespace vudodu::filelist
