#pragma once
// Broadcast service data, packet 8/30 format 1 (EN 300 706 §9.8.1): the
// initial page a receiver shows first, and a 20-character status display
// (usually the programme or channel name).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "teletext/character_sets.h"
#include "teletext/packet_address.h"
#include "teletext/page_numbers.h"

namespace vudodu::teletext {

struct ServiceData {
    PageId InitialPage;
    std::array<std::uint8_t, 20> StatusCodes{};  // 7-bit character codes
};

// The data block of a packet 8/30 as received; nothing unless its
// designation code is 0 or 1 (format 1).
std::optional<ServiceData> DecodeServiceData(std::span<const std::uint8_t, kDataBlockSize> data);

// The status display in a G0 set: national option positions as the set
// defines them (the standard Latin subset for a Latin set without one), control
// codes and positions without a character as spaces.
std::u16string StatusDisplayText(const TTTEncodingInformation& set, std::span<const std::uint8_t> codes);

// The set of a magazine that has no page context yet: the default option of
// the default group (Westeuropäisch, English).
const TTTEncodingInformation& DefaultStatusDisplaySet();

}  // namespace vudodu::teletext
