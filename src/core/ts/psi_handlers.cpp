/*
 * Checks PAT and TOT sections for the scanner. PatVersionState notes the section numbers already
 * checked for the current PAT version, so that a repeated section is accepted without a second
 * look. It also collects the numbers of a version announced as next; once that version becomes
 * current, they carry over. TotHandler checks only the layout of a TOT's descriptors and keeps
 * nothing.
 */
#include "ts/psi_handlers.h"

#include <algorithm>

#include "base/bytes.h"
#include "ts/section_crc.h"

namespace vudodu::ts {
namespace {

constexpr std::size_t kCrcSize = 4;
constexpr std::size_t kPatHeaderSize = 8;  // table_id ... last_section_number
constexpr std::size_t kPatEntrySize = 4;   // program_number, PID
constexpr std::size_t kLocalTimeOffsetSize = 13;

// A linear search is enough here: a section number is one byte, so a list holds at most 256
// entries.
bool Contains(const std::vector<std::uint8_t>& list, std::uint8_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void AddOnce(std::vector<std::uint8_t>& list, std::uint8_t value) {
    if (!Contains(list, value)) list.push_back(value);
}

}  // namespace

void PatVersionState::Reset() {
    // The value -1 never equals a version read from a section (0 to 63), so the next section
    // always goes through the version change.
    current_ = -1;
    currentSections_.clear();
    next_ = -1;
    nextSections_.clear();
}

// A version announced as next (current_next_indicator 0) collects its
// section numbers until it becomes current.
void PatVersionState::Announce(int version, std::uint8_t number) {
    // A different announced version replaces the numbers collected so far.
    if (version != next_) {
        next_ = version;
        nextSections_.clear();
    }
    AddOnce(nextSections_, number);
}

void PatVersionState::Apply(int version) {
    current_ = version;
    currentSections_.clear();
    // next_ is stored with current_next_indicator 0, so masking off that bit compares version
    // numbers. For example, an announced 0x0A (version 5, next) matches a current 0x0B, and its
    // collected numbers carry over.
    if ((version & 0x3E) == next_) currentSections_ = nextSections_;
    // The announcement is used up once it becomes current.
    next_ = -1;
    nextSections_.clear();
}

SectionResult PatVersionState::PatHandler(std::span<const std::uint8_t> section) {
    if (!SectionCrcOk(section)) return SectionResult::CrcError;
    // Too short to hold the header and the CRC: no program loop can end at
    // the CRC, and the version bytes are not there to be looked at.
    if (section.size() < kPatHeaderSize + kCrcSize) return SectionResult::LoopNotExact;

    ByteReader reader(section);
    reader.U8();                                  // table_id
    reader.SkipBits(4);                           // section_syntax_indicator, '0', reserved
    reader.Bits(12);                              // section_length
    reader.U16();                                 // transport_stream_id
    reader.SkipBits(2);                           // reserved
    // This packs the same 6 bits as CurrentVersion: version 5 marked current reads as 0x0B.
    const int version = static_cast<int>(reader.Bits(6));  // version_number, current_next_indicator
    const std::uint8_t number = reader.U8();      // section_number
    reader.U8();                                  // last_section_number
    // The size check above keeps this subtraction from going below zero.
    const std::size_t programLoop = reader.Remaining() - kCrcSize;

    if (version != current_) {
        // Sections of an announced version are accepted unchecked; only their number is noted.
        if ((version & 0x01) == 0) {
            Announce(version, number);
            return SectionResult::Accepted;
        }
        Apply(version);
    }
    // A section number already checked in this version is not looked at again, even if its bytes
    // differ.
    if (Contains(currentSections_, number)) return SectionResult::Accepted;
    // Program entries are 4 bytes each, so 12 loop bytes pass and 14 fail. A failing section is
    // not recorded, so a repeat of it is checked again.
    if (programLoop % kPatEntrySize != 0) return SectionResult::LoopNotExact;
    currentSections_.push_back(number);
    return SectionResult::Accepted;
}

SectionResult TotHandler(std::span<const std::uint8_t> section) {
    if (!SectionCrcOk(section)) return SectionResult::CrcError;
    ByteReader reader(section);
    reader.U8();                              // table_id
    reader.SkipBits(4);                       // section_syntax_indicator, reserved_future_use, reserved
    reader.Bits(12);                          // section_length
    reader.MjdUtc();                          // UTC_time
    reader.SkipBits(4);                       // reserved
    ByteReader descriptors = reader.Counted(12);  // descriptors_loop_length
    if (!reader.Ok()) return SectionResult::StructureBeyondContainer;

    while (!descriptors.AtEnd()) {
        descriptors.U8();                          // descriptor_tag
        // The descriptor's payload must be whole 13-byte local_time_offset entries: 26 bytes pass,
        // 20 fail.
        const ByteReader offsets = descriptors.Counted(8);  // descriptor_length
        if (!descriptors.Ok()) return SectionResult::DescriptorBeyondLoop;
        if (offsets.Size() % kLocalTimeOffsetSize != 0) return SectionResult::LoopNotExact;
    }
    // After the descriptors, exactly the 4 CRC bytes must remain; more or fewer give code 4.
    reader.Skip(kCrcSize);  // CRC_32
    return reader.Ok() && reader.AtEnd() ? SectionResult::Accepted : SectionResult::LoopNotExact;
}

}  // namespace vudodu::ts
