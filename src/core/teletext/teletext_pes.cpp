#include "teletext/teletext_pes.h"

#include <algorithm>

#include "base/bytes.h"
#include "teletext/hamming.h"

namespace vudodu::teletext {
namespace {

constexpr std::size_t kUnitHeaderSize = 2;  // data_unit_id, data_unit_length
constexpr std::uint8_t kTeletextUnit = 0x02;
constexpr std::uint8_t kSubtitleUnit = 0x03;

}  // namespace

TeletextDecoder::TeletextDecoder(PageStore& store)
    : store_(store), assembler_(store), statusTextDecoder_([](unsigned, std::span<const std::uint8_t> codes) {
          return StatusDisplayText(DefaultStatusDisplaySet(), codes);
      }) {
    assembler_.SetListener(&listeners_);
}

void TeletextDecoder::SetSwitches(TeletextSwitches switches) {
    switches_ = switches;
    assembler_.SetRowMonitor(switches.RowMonitor);
}

void TeletextDecoder::StartScan() {
    pids_.StartScan();
    readers_.clear();
    decodedPid_ = TeletextPidSelection::kNone;
    assembler_.Reset();
    store_.ClearStore();
}

void TeletextDecoder::StartRecording() {
    pids_.SetAutomatic(true);
    StartScan();
    const auto lock = store_.Lock();
    initialPage_ = {0x100, 0};
    statusText_.clear();
}

// A packet shorter than its length field says ends where its bytes end.
PesResult TeletextDecoder::HandleTeletextPes(int pid, std::span<const std::uint8_t> pes) {
    const std::size_t dropped = store_.DroppedPackets();
    PesUnitReader reader = ReaderFor(pid);
    reader.Start();
    PesResult result = reader.Feed(pes);
    if (result == PesResult::Processed) result = reader.Finish();
    return CountingDrops(result, dropped);
}

PesResult TeletextDecoder::FeedTeletextPes(int pid, std::span<const std::uint8_t> piece, bool first, bool last) {
    const std::size_t dropped = store_.DroppedPackets();
    auto found = readers_.find(pid);
    if (found == readers_.end()) found = readers_.emplace(pid, ReaderFor(pid)).first;
    PesUnitReader& reader = found->second;
    if (first) reader.Start();
    PesResult result = reader.Feed(piece);
    if (result == PesResult::Processed && last) result = reader.Finish();
    return CountingDrops(result, dropped);
}

// A piece whose units were all read but not all kept says so.
PesResult TeletextDecoder::CountingDrops(PesResult result, std::size_t droppedBefore) const {
    if (result == PesResult::Processed && store_.DroppedPackets() != droppedBefore) return PesResult::MemoryLimit;
    return result;
}

PesUnitReader TeletextDecoder::ReaderFor(int pid) {
    return PesUnitReader([this, pid](std::span<const std::uint8_t> header) { return AcceptPacket(pid, header); },
                         [this, pid](std::span<const std::uint8_t> unit) { TakeUnit(pid, unit); });
}

bool TeletextDecoder::AcceptPacket(int pid, std::span<const std::uint8_t> header) {
    if (!pids_.Accept(pid)) return false;
    if (pid != decodedPid_) {
        // The pages and the open pages of the PID decoded so far go.
        if (decodedPid_ != TeletextPidSelection::kNone) {
            {
                const auto lock = store_.Lock();
                assembler_.Reset();
                store_.ClearStore();
            }
            listeners_.PidChanged(pid);
        }
        decodedPid_ = pid;
    }
    if (packetListener_) packetListener_(header);
    return true;
}

// A unit of a packet that began before the user chose another PID is not
// kept; while automatic, the next packet decides.
void TeletextDecoder::TakeUnit(int pid, std::span<const std::uint8_t> unit) {
    const int selected = pids_.SelectedPid();
    if (pid != decodedPid_ || (selected != TeletextPidSelection::kNone && selected != pid)) return;
    if (!switches_.Decoding()) return;
    const auto lock = store_.Lock();
    DecodeUnit(unit);
}

// A unit shorter than a whole field is skipped rather than read past its end.
void TeletextDecoder::DecodeUnit(std::span<const std::uint8_t> unit) {
    if (unit[0] != kTeletextUnit && unit[0] != kSubtitleUnit) return;
    if (unit.size() < kUnitHeaderSize + kFieldSize) return;
    const TeletextField field = unit.subspan<kUnitHeaderSize, kFieldSize>();
    if (field[1] != kFramingCode) return;
    DecodeField(field);
}

void TeletextDecoder::DecodeField(TeletextField field) {
    const PacketAddress address = DecodePacketAddress(field[2], field[3]);
    if (address.Packet == 0) {
        const PageHeader pageHeader = DecodePageHeader(address.Magazine, DataBlock(field).first<8>());
        assembler_.AssemblePacket(address.Magazine, pageHeader, field);
        return;
    }
    if (address.Magazine == 8 && address.Packet == 30 && switches_.Viewer) ReadServiceData(field);
    assembler_.AssemblePacket(address.Magazine, address.Packet, field);
}

// The initial page and subcode are taken only with a new status text, and
// only when they name a page and a subpage.
void TeletextDecoder::ReadServiceData(TeletextField field) {
    const auto service = DecodeServiceData(DataBlock(field));
    if (!service) return;
    std::u16string text = statusTextDecoder_(8, service->StatusCodes);
    if (text == statusText_) return;
    if ((service->InitialPage.Page & 0xFF) != 0xFF) initialPage_.Page = service->InitialPage.Page;
    if (service->InitialPage.Subcode != kNoSubcode) initialPage_.Subcode = service->InitialPage.Subcode;
    statusText_ = std::move(text);
}

}  // namespace vudodu::teletext
