#include "teletext/pes_units.h"

#include <algorithm>

namespace vudodu::teletext {
namespace {

constexpr std::size_t kUnitHeaderSize = 2;  // data_unit_id, data_unit_length

bool IsEbuData(std::uint8_t dataIdentifier) { return dataIdentifier >= 0x10 && dataIdentifier <= 0x1F; }

// Copies what is missing of a part of want bytes; returns the rest of bytes.
std::span<const std::uint8_t> Fill(std::span<std::uint8_t> part, std::size_t& have, std::size_t want,
                                   std::span<const std::uint8_t> bytes) {
    const std::size_t n = std::min(want - have, bytes.size());
    std::copy_n(bytes.begin(), n, part.begin() + static_cast<std::ptrdiff_t>(have));
    have += n;
    return bytes.subspan(n);
}

}  // namespace

void PesUnitReader::Start() {
    phase_ = Phase::Header;
    position_ = headerHave_ = unitHave_ = end_ = 0;
}

std::size_t PesUnitReader::HeaderNeeded() const {
    return headerHave_ < kFixedHeaderSize ? kFixedHeaderSize : kFixedHeaderSize + header_[8] + 1;
}

PesResult PesUnitReader::Feed(std::span<const std::uint8_t> piece) {
    PesResult result = PesResult::Processed;
    while (!piece.empty() && phase_ != Phase::Skip) {
        const std::size_t before = piece.size();
        piece = phase_ == Phase::Header ? ReadHeader(piece) : ReadUnit(piece, result);
        position_ += before - piece.size();
    }
    return result;
}

PesResult PesUnitReader::Finish() {
    const bool cut = phase_ == Phase::Units && unitHave_ > 0;
    phase_ = Phase::Skip;
    return cut ? PesResult::DataUnitsBeyondPes : PesResult::Processed;
}

std::span<const std::uint8_t> PesUnitReader::ReadHeader(std::span<const std::uint8_t> piece) {
    const std::size_t needed = HeaderNeeded();
    piece = Fill(header_, headerHave_, needed, piece);
    if (headerHave_ < needed) return piece;
    if (needed == kFixedHeaderSize) {
        end_ = 6 + (std::size_t{header_[4]} << 8 | header_[5]);
        if (kFixedHeaderSize + header_[8] >= end_) phase_ = Phase::Skip;  // no payload
        return piece;
    }
    const auto header = std::span<const std::uint8_t>(header_).first(needed - 1);
    phase_ = IsEbuData(header_[needed - 1]) && accept_(header) ? Phase::Units : Phase::Skip;
    return piece;
}

std::span<const std::uint8_t> PesUnitReader::ReadUnit(std::span<const std::uint8_t> piece, PesResult& result) {
    const std::size_t unitStart = position_ - unitHave_;
    if (unitStart >= end_) {
        phase_ = Phase::Skip;  // bytes beyond the packet's length
        return {};
    }
    if (unitHave_ < kUnitHeaderSize) {
        piece = Fill(unit_, unitHave_, kUnitHeaderSize, piece);
        if (unitHave_ < kUnitHeaderSize) return piece;
    }
    const std::size_t size = kUnitHeaderSize + unit_[1];
    if (unitStart + size > end_) {
        result = PesResult::DataUnitsBeyondPes;
        phase_ = Phase::Skip;
        return {};
    }
    piece = Fill(unit_, unitHave_, size, piece);
    if (unitHave_ < size) return piece;
    take_(std::span<const std::uint8_t>(unit_).first(size));
    unitHave_ = 0;
    return piece;
}

}  // namespace vudodu::teletext
