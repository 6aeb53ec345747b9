#include "streaminfo/teletext_scan.h"

namespace vudodu::streaminfo {

void AttachToScan(ScanSession& session, teletext::TeletextDecoder& decoder) {
    session.Scanner().PesPieceHandlers[kPrivateStream1] = [&decoder](std::uint16_t pid,
                                                                     std::span<const std::uint8_t> piece, bool first,
                                                                     bool last) {
        return Code(decoder.FeedTeletextPes(pid, piece, first, last));
    };
    session.OnScanStart = [&decoder] { decoder.StartScan(); };
}

}  // namespace vudodu::streaminfo
