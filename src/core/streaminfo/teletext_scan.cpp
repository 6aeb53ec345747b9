#include "streaminfo/teletext_scan.h"

namespace vudodu::streaminfo {

void AttachToScan(ScanSession& session, teletext::TeletextDecoder& decoder) {
    session.Scanner().PesHandlers[kPrivateStream1] = [&decoder](std::uint16_t pid, std::span<const std::uint8_t> pes) {
        return Code(decoder.HandleTeletextPes(pid, pes));
    };
    session.OnScanStart = [&decoder] { decoder.StartScan(); };
}

}  // namespace vudodu::streaminfo
