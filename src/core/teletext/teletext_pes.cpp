#include "teletext/teletext_pes.h"

#include <algorithm>

#include "base/bytes.h"
#include "teletext/hamming.h"

namespace vudodu::teletext {
namespace {

constexpr std::size_t kUnitHeaderSize = 2;  // data_unit_id, data_unit_length
constexpr std::uint8_t kTeletextUnit = 0x02;
constexpr std::uint8_t kSubtitleUnit = 0x03;
// The store's drops before a call that has not decoded a unit yet.
constexpr std::size_t kNothingDecoded = static_cast<std::size_t>(-1);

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
    lastPid_ = -1;
    lastReader_ = nullptr;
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

void TeletextDecoder::KeepStoreLockedPerBlock(bool on) {
    lockPerBlock_ = on;
    if (!on) EndOfBlock();
}

void TeletextDecoder::EndOfBlock() {
    if (storeLock_.owns_lock()) storeLock_.unlock();
}

// A packet shorter than its length field says ends where its bytes end.
PesResult TeletextDecoder::HandleTeletextPes(int pid, std::span<const std::uint8_t> pes) {
    PesUnitReader reader;
    reader.Start();
    return Feed(reader, pid, pes, true);
}

PesResult TeletextDecoder::FeedTeletextPes(int pid, std::span<const std::uint8_t> piece, bool first, bool last) {
    PesUnitReader& reader = ReaderOf(pid);
    if (first) reader.Start();
    return Feed(reader, pid, piece, last);
}

PesUnitReader& TeletextDecoder::ReaderOf(int pid) {
    if (pid != lastPid_ || !lastReader_) {
        lastReader_ = &readers_[pid];  // the map's elements stay where they are
        lastPid_ = pid;
    }
    return *lastReader_;
}

inline void TeletextDecoder::HoldStore(std::size_t& droppedBefore) {
    if (droppedBefore != kNothingDecoded) return;
    if (!storeLock_.owns_lock()) storeLock_ = store_.Lock();
    droppedBefore = store_.DroppedPackets();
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
inline bool TeletextDecoder::KeepsUnitsOf(int pid) const {
    const int selected = pids_.SelectedPid();
    return pid == decodedPid_ && (selected == TeletextPidSelection::kNone || selected == pid);
}

// A unit shorter than a whole field is skipped rather than read past its end.
inline void TeletextDecoder::DecodeUnit(std::span<const std::uint8_t> unit) {
    if (unit[0] != kTeletextUnit && unit[0] != kSubtitleUnit) return;
    if (unit.size() < kUnitHeaderSize + kFieldSize) return;
    const TeletextField field = unit.subspan<kUnitHeaderSize, kFieldSize>();
    if (field[1] != kFramingCode) return;
    DecodeField(field);
}

inline void TeletextDecoder::DecodeField(TeletextField field) {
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

// After the steps it inlines.
PesResult TeletextDecoder::Feed(PesUnitReader& reader, int pid, std::span<const std::uint8_t> piece, bool last) {
    std::size_t droppedBefore = kNothingDecoded;
    const bool decoding = switches_.Decoding();
    PesResult result = PesResult::Processed;
    try {
        result = reader.Feed(
            piece, [this, pid](std::span<const std::uint8_t> header) { return AcceptPacket(pid, header); },
            [this, pid, decoding, &droppedBefore](std::span<const std::uint8_t> unit) {
                if (!decoding || !KeepsUnitsOf(pid)) return;
                HoldStore(droppedBefore);
                DecodeUnit(unit);
            });
    } catch (...) {
        if (!lockPerBlock_) EndOfBlock();
        throw;
    }
    if (result == PesResult::Processed && last) result = reader.Finish();
    if (droppedBefore == kNothingDecoded) return result;
    // A piece whose units were all read but not all kept says so.
    if (result == PesResult::Processed && store_.DroppedPackets() != droppedBefore) result = PesResult::MemoryLimit;
    if (!lockPerBlock_) EndOfBlock();
    return result;
}

}  // namespace vudodu::teletext
