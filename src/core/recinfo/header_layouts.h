#pragma once
// Recognition and placement of the three receiver header layouts.
//
// Lumo: big-endian header at the start of the recording file (version 0x3000
// or 0x3010 at offset 4). Tavi: little-endian ".add" file with "KVrc" at
// offset 1232. Quen/Wend: little-endian ".inf" sidecar with version 0x8000 at
// offset 4. Each layout maps only when its transponder record is plausible as
// exactly one kind and the header fits the buffer; the preview pictures at
// the end of a Quen/Wend header may lie beyond it (they are read when shown).

#include <cstdint>
#include <optional>
#include <span>

#include "base/bytes.h"
#include "recinfo/areas.h"

namespace vudodu::recinfo {

struct MappedHeader {
    TRecInfoAreas Areas;
    std::int32_t HeaderSize = 0;
};

// buffer is the whole header buffer (its size is the capacity). Lumo headers
// are swapped into host order on success.
std::optional<MappedHeader> MapLumoHeader(std::span<std::uint8_t> buffer);
std::optional<MappedHeader> MapTaviHeader(std::span<const std::uint8_t> buffer);
std::optional<MappedHeader> MapQuenWendHeader(std::span<const std::uint8_t> buffer);

// Tries the receiver layouts among the candidate kinds in the order Lumo,
// Tavi, Quen/Wend and returns the first that maps.
std::optional<MappedHeader> MapReceiverHeader(std::span<std::uint8_t> buffer, TRecInfoKinds kinds);

// record: the bytes from the start of the transponder record to the end of
// the buffer (the extended terrestrial mark lies 48 bytes after its start).
// lumo selects the Lumo reading of the cable frequency; order is the kind's
// byte order.
Transponder DetectTransponderKind(std::span<const std::uint8_t> record, Endian order, bool lumo);

// Length of the transponder record of a kind in a layout.
std::uint32_t TransponderRecordLength(Transponder kind, bool lumo);

// Converts every multi-byte field of a mapped Lumo header between file order
// (big-endian) and host order, and toggles Swapped.
void SwapAreas(std::span<std::uint8_t> buffer, TRecInfoAreas& areas);

inline constexpr std::uint16_t kLumoVersionA = 0x3000;
inline constexpr std::uint16_t kLumoVersionB = 0x3010;
inline constexpr std::uint16_t kQuenWendVersion = 0x8000;
inline constexpr std::uint32_t kTaviMagicOffset = 1232;

}  // namespace vudodu::recinfo
