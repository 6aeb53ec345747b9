#pragma once
// The contents of the enhancement packets that composition uses: the
// designation and colour data of X/28/0, X/28/4, M/29/0 and M/29/4 (format
// 1), the designations of X/28/1 and M/29/1, and the triplets of X/26.
// Each packet holds a designation byte and 13 Hamming 24/18 triplets; their
// error flags are not evaluated.

#include <array>
#include <cstdint>
#include <optional>

#include "teletext/page_context.h"
#include "teletext/record_pool.h"

namespace vudodu::teletext {

inline constexpr unsigned kTripletsPerPacket = 13;

// The 18 data bits of triplet k (1..13) of a stored packet.
std::uint32_t TripletOf(const PacketRecord& record, unsigned k);

struct Format1Data {
    int Designation = -1;        // default G0/G2 set
    int SecondDesignation = -1;  // second G0 set
    std::array<ColourEntry, 16> Colours{};  // 12-bit entries as bytes x * 17
    std::uint8_t DefaultScreenColour = 0;
    std::uint8_t DefaultRowColour = 0;
    bool BlackBackgroundSubstitution = false;
    std::uint8_t Remapping = 0;
};

// X/28/0, X/28/4, M/29/0, M/29/4; nothing when the page function is not 0.
std::optional<Format1Data> DecodeFormat1(const PacketRecord& record);

struct Format28Designations {
    int Designation = -1;
    int OverrideDesignation = -1;  // the G0 set of blast-through characters
};

// X/28/1, M/29/1.
Format28Designations DecodeDesignationPacket(const PacketRecord& record);

struct EnhancementTriplet {
    unsigned Address = 0;  // 0..39 column, 40..63 row
    unsigned Mode = 0;     // 0..31
    unsigned Data = 0;     // 0..127
};

EnhancementTriplet EnhancementTripletOf(const PacketRecord& record, unsigned k);

}  // namespace vudodu::teletext
