#include "teletext/enhancement_packets.h"

#include "teletext/hamming.h"

namespace vudodu::teletext {
namespace {

constexpr std::uint32_t kTripletBits = 0x3FFFF;

// Bits taken one after the other from the triplets, least significant first.
class BitStream {
public:
    void Append(std::uint32_t value, unsigned firstBit, unsigned count) {
        for (unsigned i = 0; i < count; ++i) bits_[size_++] = ((value >> (firstBit + i)) & 1) != 0;
    }
    unsigned Take(unsigned count) {
        unsigned value = 0;
        for (unsigned i = 0; i < count; ++i) value |= static_cast<unsigned>(bits_[next_++]) << i;
        return value;
    }

private:
    std::array<bool, 192> bits_{};
    unsigned size_ = 0;
    unsigned next_ = 0;
};

std::uint8_t Component(unsigned nibble) { return static_cast<std::uint8_t>((nibble & 0xF) * 17); }

}  // namespace

std::uint32_t TripletOf(const PacketRecord& record, unsigned k) {
    const std::size_t at = 3 * k - 2;
    const std::int32_t value = DecodeHamming2418(record.Bytes[at], record.Bytes[at + 1], record.Bytes[at + 2]);
    return static_cast<std::uint32_t>(value) & kTripletBits;
}

std::optional<Format1Data> DecodeFormat1(const PacketRecord& record) {
    const std::uint32_t t1 = TripletOf(record, 1);
    const std::uint32_t t2 = TripletOf(record, 2);
    if ((t1 & 0xF) != 0) return std::nullopt;  // page function other than a basic level one page

    Format1Data data;
    data.Designation = static_cast<int>((t1 >> 7) & 0x7F);
    data.SecondDesignation = static_cast<int>(((t2 << 4) | (t1 >> 14)) & 0x7F);

    // The colour table entries 16 x 12 bits: t2 bits 10..17, triplets 3..12, bits 0..3 of triplet 13.
    BitStream stream;
    stream.Append(t2, 10, 8);
    for (unsigned k = 3; k <= 12; ++k) stream.Append(TripletOf(record, k), 0, 18);
    const std::uint32_t t13 = TripletOf(record, 13);
    stream.Append(t13, 0, 4);
    for (ColourEntry& entry : data.Colours) {
        entry.Red = Component(stream.Take(4));
        entry.Green = Component(stream.Take(4));
        entry.Blue = Component(stream.Take(4));
    }
    data.DefaultScreenColour = static_cast<std::uint8_t>((t13 >> 4) & 0x1F);
    data.DefaultRowColour = static_cast<std::uint8_t>((t13 >> 9) & 0x1F);
    data.BlackBackgroundSubstitution = ((t13 >> 14) & 1) != 0;
    data.Remapping = static_cast<std::uint8_t>((t13 >> 15) & 7);
    return data;
}

Format28Designations DecodeDesignationPacket(const PacketRecord& record) {
    const std::uint32_t t1 = TripletOf(record, 1);
    Format28Designations result;
    result.Designation = static_cast<int>((t1 >> 2) & 0x7F);
    const int other = static_cast<int>((t1 >> 10) & 0x7F);
    if (other != result.Designation) result.OverrideDesignation = other;
    return result;
}

EnhancementTriplet EnhancementTripletOf(const PacketRecord& record, unsigned k) {
    const std::uint32_t t = TripletOf(record, k);
    return {t & 0x3F, (t >> 6) & 0x1F, (t >> 11) & 0x7F};
}

}  // namespace vudodu::teletext
