#pragma once
// CRC-32/MPEG-2 of PSI/SI sections: polynomial 0x04C11DB7, initial value
// 0xFFFFFFFF, most significant bit first, no final inversion.

#include <cstdint>
#include <span>

namespace vudodu::ts {

std::uint32_t Crc32Mpeg2(std::span<const std::uint8_t> data);

// A section is intact when the CRC over all of it, its CRC field included,
// comes out as 0.
bool SectionCrcOk(std::span<const std::uint8_t> section);

}  // namespace vudodu::ts
