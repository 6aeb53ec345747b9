#pragma once
// A whole satellite multiplex for benchmarks: eight television services in
// 188-byte packets at about 38 Mbit/s, with the mix of a real transponder.
// Each service has a PMT, video (six without a PES length, as satellite
// video mostly is, two with one; a PCR adaptation field on the first packet
// of every frame), MPEG audio and a second audio stream (AC-3 in private
// stream 1 on four services, a second MPEG audio on the others); three
// services carry a teletext service (the full sample service). Beside them:
// PAT, NIT, SDT, EIT present/following of every service and a heavy EIT
// schedule on PID 0x12, TDT/TOT, and null packets filling each 40 ms frame
// to 1000 packets. The PIDs' packets are interleaved within each frame as a
// multiplexer spreads them. 41 PIDs in all; no faults.

#include <cstdint>

#include "sample_streams.h"

namespace vudodu::samplegen {

inline constexpr std::size_t kMultiplexPids = 41;

struct MultiplexSpec {
    std::uint64_t Packets = 100'000;  // whole frames are written, cut at this count
    std::uint32_t Start = 0;          // UTC of the first packet; 0: 2026-03-14 19:15
};

// Returns the number of packets written.
std::uint64_t WriteMultiplexStream(const MultiplexSpec& spec, const PieceSink& sink);

}  // namespace vudodu::samplegen
