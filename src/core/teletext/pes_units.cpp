/*
 * Reads teletext data units from the pieces of one PES packet, driven by the templated Feed. Start
 * resets the reader for each packet. ReadHeader assembles the fixed header, then the optional
 * fields plus the data_identifier, possibly over several pieces. CollectUnit gathers a unit that
 * spans pieces into unit_. position_ and end_ hold every unit within the packet's length field,
 * and Finish reports a unit left half gathered.
 */
#include "teletext/pes_units.h"

namespace vudodu::teletext {
namespace {

// Copies what is missing of a part of want bytes; returns the rest of bytes.
std::span<const std::uint8_t> Fill(std::span<std::uint8_t> part, std::size_t& have, std::size_t want,
                                   std::span<const std::uint8_t> bytes) {
    // want must not be below have: with have 1, want 2 and a 10-byte piece, one byte is copied and
    // 9 are returned.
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

PesResult PesUnitReader::Finish() {
    // Only a partly gathered unit counts as cut; ending between units or inside the header gives
    // Processed.
    const bool cut = phase_ == Phase::Units && unitHave_ > 0;
    phase_ = Phase::Skip;
    return cut ? PesResult::DataUnitsBeyondPes : PesResult::Processed;
}

std::span<const std::uint8_t> PesUnitReader::Header() const {
    // header_[8] is PES_header_data_length, so this covers the fixed bytes and the optional fields
    // but not the data_identifier.
    return std::span<const std::uint8_t>(header_).first(kFixedHeaderSize + header_[8]);
}

std::span<const std::uint8_t> PesUnitReader::ReadHeader(std::span<const std::uint8_t> piece) {
    // Two stages: first the 9 fixed bytes, then, once header_[8] is known, the optional fields
    // plus the one data_identifier byte.
    const std::size_t needed = headerHave_ < kFixedHeaderSize ? kFixedHeaderSize : kFixedHeaderSize + header_[8] + 1;
    piece = Fill(header_, headerHave_, needed, piece);
    if (headerHave_ < needed) return piece;
    if (needed == kFixedHeaderSize) {
        // The length field does not count the 6 bytes up to and including itself: a length of
        // 0x00B2 gives end_ 184.
        end_ = 6 + (std::size_t{header_[4]} << 8 | header_[5]);
        // A header that fills the packet leaves no data_identifier byte to read.
        if (kFixedHeaderSize + header_[8] >= end_) phase_ = Phase::Skip;  // no payload
        return piece;
    }
    phase_ = IsEbuData(header_[needed - 1]) ? Phase::Units : Phase::Skip;
    return piece;
}

std::span<const std::uint8_t> PesUnitReader::CollectUnit(std::span<const std::uint8_t> piece, PesResult& result,
                                                         bool& complete) {
    // position_ already counts the unitHave_ bytes gathered so far, so this is the unit's offset
    // in the packet.
    const std::size_t unitStart = position_ - unitHave_;
    if (unitStart >= end_) {
        phase_ = Phase::Skip;  // bytes beyond the packet's length
        return {};
    }
    if (unitHave_ < kUnitHeaderSize) {
        piece = Fill(unit_, unitHave_, kUnitHeaderSize, piece);
        if (unitHave_ < kUnitHeaderSize) return piece;
    }
    // unit_[1] is data_unit_length: 0x2C gives a 46-byte unit.
    const std::size_t size = kUnitHeaderSize + unit_[1];
    if (unitStart + size > end_) {
        result = PesResult::DataUnitsBeyondPes;
        phase_ = Phase::Skip;
        return {};
    }
    piece = Fill(unit_, unitHave_, size, piece);
    // The unit may still be incomplete when the piece runs out; the next Feed carries on from
    // unitHave_.
    complete = unitHave_ == size;
    return piece;
}

}  // namespace vudodu::teletext
