#include "streaminfo/teletext_scan.h"

namespace vudodu::streaminfo {

// A full page store counts as a drop in the scan, not as a data error.
static_assert(teletext::Code(teletext::PesResult::MemoryLimit) == ts::TTSInfoObject::kDroppedForMemory);

void AttachToScan(ScanSession& session, teletext::TeletextDecoder& decoder) {
    session.Scanner().PesPieceHandlers[kPrivateStream1] = [&decoder](std::uint16_t pid,
                                                                     std::span<const std::uint8_t> piece, bool first,
                                                                     bool last) {
        return Code(decoder.FeedTeletextPes(pid, piece, first, last));
    };
    session.OnScanStart = [&decoder] { decoder.StartScan(); };
    decoder.KeepStoreLockedPerBlock(true);
    session.OnBlockEnd = [&decoder] { decoder.EndOfBlock(); };
}

}  // namespace vudodu::streaminfo
