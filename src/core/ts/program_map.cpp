/*
 * Reads a program map section into a ProgramMap. The CRC is checked first, then the fixed header
 * is read field by field and the program descriptors are stepped over. After that, the stream loop
 * yields one ElementaryStream per entry until it reaches the CRC. The result is built in a local
 * map and moved out only on success.
 */
#include "ts/program_map.h"

#include <utility>

#include "base/bytes.h"
#include "ts/section_crc.h"

namespace vudodu::ts {
namespace {

constexpr std::size_t kCrcSize = 4;
constexpr std::size_t kStreamEntrySize = 5;  // stream_type ... ES_info_length

}  // namespace

SectionResult ReadProgramMap(std::span<const std::uint8_t> section, ProgramMap& map) {
    if (!SectionCrcOk(section)) return SectionResult::CrcError;
    if (section.size() < kCrcSize) return SectionResult::StructureBeyondContainer;

    // The reader stops before CRC_32, so the stream loop below has to end exactly where the CRC
    // starts.
    ByteReader reader(section.first(section.size() - kCrcSize));
    ProgramMap read;
    reader.U8();                                                     // table_id
    reader.SkipBits(4);                                              // section_syntax_indicator, '0', reserved
    reader.Bits(12);                                                 // section_length
    read.ProgramNumber = reader.U16();                               // program_number
    reader.SkipBits(7);                                              // reserved, version_number
    read.Current = reader.Flag();                                    // current_next_indicator
    reader.U8();                                                     // section_number
    reader.U8();                                                     // last_section_number
    reader.SkipBits(3);                                              // reserved
    read.PcrPid = static_cast<std::uint16_t>(reader.Bits(13));       // PCR_PID
    reader.SkipBits(4);                                              // reserved
    reader.Counted(12);                                              // program_info_length, descriptors
    // A single check after the header covers its reads: a section too short for the header or for
    // its program_info gives code 2.
    if (!reader.Ok()) return SectionResult::StructureBeyondContainer;

    while (!reader.AtEnd()) {
        // Fewer bytes are left than the 5 fixed bytes of an entry, e.g. 3 stray bytes before the
        // CRC, so the loop does not end at the CRC.
        if (reader.Remaining() < kStreamEntrySize) return SectionResult::LoopNotExact;
        ElementaryStream stream;
        stream.StreamType = reader.U8();                             // stream_type
        reader.SkipBits(3);                                          // reserved
        stream.Pid = static_cast<std::uint16_t>(reader.Bits(13));    // elementary_PID
        reader.SkipBits(4);                                          // reserved
        reader.Counted(12);                                          // ES_info_length, descriptors
        // Here the ES_info_length is larger than what is left of the loop.
        if (!reader.Ok()) return SectionResult::DescriptorBeyondLoop;
        read.Streams.push_back(stream);
    }
    // Only a fully read section replaces map; every earlier return leaves it untouched.
    map = std::move(read);
    return SectionResult::Accepted;
}

}  // namespace vudodu::ts
