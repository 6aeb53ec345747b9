#pragma once
// Teletext in a scan of a recording: the decoder receives the PES packets of
// stream_id 0xBD (from every PID, with its PID) piece by piece as they arrive,
// so no PID collects a whole packet, and is reset at the start of each scan.
// Whether it decodes follows its switches, which the window (or the command
// line) sets. Pieces whose packets the full page store could not keep count
// in the scan's DroppedUnits. The decoder keeps the page store's lock from
// the first unit it decodes in a block to the block's end.

#include "streaminfo/scan_session.h"
#include "teletext/teletext_pes.h"

namespace vudodu::streaminfo {

inline constexpr std::uint8_t kPrivateStream1 = 0xBD;

// The decoder must outlive the session's scans.
void AttachToScan(ScanSession& session, teletext::TeletextDecoder& decoder);

}  // namespace vudodu::streaminfo
