#pragma once
// The data units of one teletext PES packet (EN 300 472), read from the
// packet's pieces as they arrive: only the PES header and the one data unit
// in progress are kept, never the whole packet.

#include <array>
#include <cstdint>
#include <functional>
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
    // header: the PES packet from its start code through the optional
    // header fields; false passes the packet over.
    using AcceptPacket = std::function<bool(std::span<const std::uint8_t> header)>;
    using TakeUnit = std::function<void(std::span<const std::uint8_t> unit)>;

    PesUnitReader(AcceptPacket accept, TakeUnit take) : accept_(std::move(accept)), take_(std::move(take)) {}

    // A new packet begins with the next piece.
    void Start();
    // The next bytes of the packet. Units are taken as they are complete;
    // DataUnitsBeyondPes when one does not fit the packet (the units before
    // it are taken, the rest of the packet is passed over).
    PesResult Feed(std::span<const std::uint8_t> piece);
    // The packet's bytes ended, possibly before its length field says: a
    // unit cut short there did not fit.
    PesResult Finish();

private:
    static constexpr std::size_t kFixedHeaderSize = 9;  // through PES_header_data_length
    enum class Phase : std::uint8_t { Header, Units, Skip };

    std::span<const std::uint8_t> ReadHeader(std::span<const std::uint8_t> piece);
    std::span<const std::uint8_t> ReadUnit(std::span<const std::uint8_t> piece, PesResult& result);
    std::size_t HeaderNeeded() const;

    AcceptPacket accept_;
    TakeUnit take_;
    Phase phase_ = Phase::Skip;
    std::size_t position_ = 0;  // bytes of the packet read so far
    std::size_t end_ = 0;       // the packet's size by its length field
    std::size_t headerHave_ = 0;
    std::size_t unitHave_ = 0;
    // Fixed header, optional fields and the data_identifier.
    std::array<std::uint8_t, kFixedHeaderSize + 255 + 1> header_{};
    std::array<std::uint8_t, 2 + 255> unit_{};  // data_unit_id, data_unit_length, data
};

}  // namespace vudodu::teletext
