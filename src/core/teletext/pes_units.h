#pragma once
// The data units of one teletext PES packet (EN 300 472), read from the
// packet's pieces as they arrive: only the PES header and a data unit that
// spans two pieces are kept, never the whole packet. Units that lie whole in
// a piece are handed over where they lie.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace vudodu::teletext {

// Results of reading a teletext PES packet; the scanner counts every result
// but 0 as a data error of the stream. The numbers are the codes it reports.
enum class PesResult : std::uint8_t {
    Processed = 0,           // processed or ignored
    DataUnitsBeyondPes = 4,  // a data unit ran past the end of the packet
    MemoryLimit = 5,         // the page store was full: packets of it were not kept
};

class PesUnitReader {
public:
    // A new packet begins with the next piece.
    void Start();
    // The next bytes of the packet. Once the header is in, accept(header)
    // is asked with the packet from its start code through the optional
    // header fields (false passes the packet over); then take(unit) is
    // given each data unit as it is complete (data_unit_id,
    // data_unit_length, data). DataUnitsBeyondPes when one does not fit the
    // packet: the units before it are taken, the rest of the packet is
    // passed over.
    template <typename Accept, typename Take>
    PesResult Feed(std::span<const std::uint8_t> piece, Accept&& accept, Take&& take);
    // The packet's bytes ended, possibly before its length field says: a
    // unit cut short there did not fit.
    PesResult Finish();

private:
    static constexpr std::size_t kFixedHeaderSize = 9;  // through PES_header_data_length
    static constexpr std::size_t kUnitHeaderSize = 2;   // data_unit_id, data_unit_length
    enum class Phase : std::uint8_t { Header, Units, Skip };

    // Returns the rest of the piece; with the header complete, Units when
    // the packet carries EBU data, else Skip.
    std::span<const std::uint8_t> ReadHeader(std::span<const std::uint8_t> piece);
    std::span<const std::uint8_t> Header() const;
    // The header when the piece holds it whole, read where it lies: false
    // when it does not.
    template <typename Accept>
    bool ReadHeaderInPlace(std::span<const std::uint8_t>& piece, Accept& accept);
    static bool IsEbuData(std::uint8_t dataIdentifier) { return dataIdentifier >= 0x10 && dataIdentifier <= 0x1F; }
    // Copies what the piece holds of a unit that spans pieces; complete
    // tells that the unit is whole in unit_ now.
    std::span<const std::uint8_t> CollectUnit(std::span<const std::uint8_t> piece, PesResult& result, bool& complete);

    Phase phase_ = Phase::Skip;
    std::size_t position_ = 0;  // bytes of the packet read so far
    std::size_t end_ = 0;       // the packet's size by its length field
    std::size_t headerHave_ = 0;
    std::size_t unitHave_ = 0;
    // Fixed header, optional fields and the data_identifier.
    std::array<std::uint8_t, kFixedHeaderSize + 255 + 1> header_{};
    std::array<std::uint8_t, kUnitHeaderSize + 255> unit_{};  // data_unit_id, data_unit_length, data
};

template <typename Accept, typename Take>
PesResult PesUnitReader::Feed(std::span<const std::uint8_t> piece, Accept&& accept, Take&& take) {
    PesResult result = PesResult::Processed;
    while (!piece.empty() && phase_ != Phase::Skip) {
        if (phase_ == Phase::Header) {
            if (headerHave_ == 0 && ReadHeaderInPlace(piece, accept)) continue;
            const std::size_t before = piece.size();
            piece = ReadHeader(piece);
            position_ += before - piece.size();
            if (phase_ == Phase::Units && !accept(Header())) phase_ = Phase::Skip;
            continue;
        }
        if (unitHave_ == 0) {
            // Units whole in the piece, as multiplexers mostly align them.
            while (piece.size() >= kUnitHeaderSize) {
                const std::size_t size = kUnitHeaderSize + piece[1];
                if (position_ >= end_) {
                    phase_ = Phase::Skip;  // bytes beyond the packet's length
                    return result;
                }
                if (position_ + size > end_) {
                    phase_ = Phase::Skip;
                    return PesResult::DataUnitsBeyondPes;
                }
                if (size > piece.size()) break;
                take(piece.first(size));
                piece = piece.subspan(size);
                position_ += size;
            }
            if (piece.empty()) break;
        }
        const std::size_t before = piece.size();
        bool complete = false;
        piece = CollectUnit(piece, result, complete);
        position_ += before - piece.size();
        if (complete) {
            take(std::span<const std::uint8_t>(unit_).first(unitHave_));
            unitHave_ = 0;
        }
    }
    return result;
}

template <typename Accept>
bool PesUnitReader::ReadHeaderInPlace(std::span<const std::uint8_t>& piece, Accept& accept) {
    if (piece.size() < kFixedHeaderSize) return false;
    const std::size_t headerSize = kFixedHeaderSize + piece[8];  // PES_header_data_length
    if (piece.size() <= headerSize) return false;
    end_ = 6 + (std::size_t{piece[4]} << 8 | piece[5]);
    headerHave_ = headerSize + 1;
    if (headerSize >= end_) {
        phase_ = Phase::Skip;  // no payload
    } else {
        phase_ = IsEbuData(piece[headerSize]) && accept(piece.first(headerSize)) ? Phase::Units : Phase::Skip;
    }
    position_ += headerSize + 1;
    piece = piece.subspan(headerSize + 1);
    return true;
}

}  // namespace vudodu::teletext
