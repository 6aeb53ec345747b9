#pragma once
// Teletext in a scan of a recording: the decoder receives every complete PES
// packet of stream_id 0xBD (from every PID, with its PID) and is reset at the
// start of each scan. Whether it decodes follows its switches, which the
// window (or the command line) sets.

#include "teletext/teletext_pes.h"
#include "ts/scan_session.h"

namespace vudodu::teletext {

inline constexpr std::uint8_t kPrivateStream1 = 0xBD;

// The decoder must outlive the session's scans.
void AttachToScan(ts::TScanSession& session, TeletextDecoder& decoder);

}  // namespace vudodu::teletext
