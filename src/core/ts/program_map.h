#pragma once
// The program map section of ISO/IEC 13818-1 (2.4.4.8, table_id 0x02): the
// elementary streams that make up one program, each by its PID and
// stream_type. The descriptors of the program and of its streams are
// stepped over.

#include <cstdint>
#include <span>
#include <vector>

#include "ts/section_result.h"

namespace vudodu::ts {

inline constexpr std::uint8_t kProgramMapTableId = 0x02;

struct ElementaryStream {
    std::uint8_t StreamType = 0;
    std::uint16_t Pid = 0;
    bool operator==(const ElementaryStream&) const = default;
};

struct ProgramMap {
    std::uint16_t ProgramNumber = 0;
    std::uint16_t PcrPid = 0;
    bool Current = true;  // current_next_indicator: 0 announces the next version
    std::vector<ElementaryStream> Streams;
};

// Reads a whole section, table_id through CRC_32. A bad CRC, a header or
// program_info beyond the section (2), an ES_info beyond the stream loop (3)
// and a stream loop that does not end exactly at the CRC (4) give their
// codes, and map is then left as it was.
SectionResult ReadProgramMap(std::span<const std::uint8_t> section, ProgramMap& map);

}  // namespace vudodu::ts
