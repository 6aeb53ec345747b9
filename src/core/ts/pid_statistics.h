#pragma once
// What the scanner keeps for each PID: its counts, its continuity counter and
// the unit (section or PES packet) it is assembling.

#include <array>
#include <cstdint>
#include <vector>

namespace vudodu::ts {

inline constexpr std::size_t kPidCount = 8192;
inline constexpr std::uint16_t kNullPid = 0x1FFF;

enum PidKind : std::uint8_t { pkIgnore = 0, pkSection = 1, pkPes = 2, pkUndecided = 3 };

// asComplete is passed only for the moment a finished unit is handed over.
enum AssemblyState : std::uint8_t { asIdle = 0, asReady = 1, asHeader = 2, asBody = 3, asComplete = 4 };

inline constexpr std::size_t kSectionHeaderSize = 3;  // table_id, section_length
inline constexpr std::size_t kPesHeaderSize = 6;      // start code, stream_id, PES_packet_length
inline constexpr std::size_t kMaxPesSize = kPesHeaderSize + 0xFFFF;

struct TPidStatistics {
    std::uint16_t Pid = 0;
    PidKind Kind = pkUndecided;
    std::uint64_t PacketCount = 0;
    std::int32_t LastContinuity = -1;

    AssemblyState State = asIdle;
    std::uint32_t Assembled = 0;  // bytes of the current unit so far
    std::uint32_t Total = 0;      // its full size, once its header is in
    bool Unbounded = false;       // a PES packet without a length: it runs to the next unit start
    bool Keep = false;            // its bytes are collected for the handler that wants them
    bool Streamed = false;        // its bytes go to a piece handler as they arrive
    std::uint32_t Reserved = 0;   // its size, counted against the scanner's budget while it is collected
    std::array<std::uint8_t, kPesHeaderSize> Head{};
    // Allocated only when a unit that a handler wants spans packets, and
    // given back once it is handed over.
    std::vector<std::uint8_t> Buffer;
};

struct PidCount {
    std::uint16_t Pid = 0;
    std::uint64_t Packets = 0;
    bool operator==(const PidCount&) const = default;
};

}  // namespace vudodu::ts
