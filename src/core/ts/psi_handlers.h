#pragma once
// The scanner's own section handlers: the program association section of
// ISO/IEC 13818-1 (2.4.4.3) with its version bookkeeping, and the time
// offset section of EN 300 468 (5.2.6).

#include <cstdint>
#include <span>
#include <vector>

#include "ts/section_result.h"

namespace vudodu::ts {

// Which PAT sections of the current version (and of an announced next
// version) have been checked, so that a repeated section is accepted without
// a second look.
class PatVersionState {
public:
    void Reset();
    SectionResult PatHandler(std::span<const std::uint8_t> section);

    // version_number << 1 | current_next_indicator, or -1 for none.
    int CurrentVersion() const { return current_; }
    int NextVersion() const { return next_; }

private:
    void Announce(int version, std::uint8_t number);
    void Apply(int version);

    int current_ = -1;
    std::vector<std::uint8_t> currentSections_;
    int next_ = -1;
    std::vector<std::uint8_t> nextSections_;
};

// Time offset table (table_id 0x73): the descriptors must be whole
// local_time_offset entries of 13 bytes and end exactly at the CRC. Nothing
// of the table is kept.
SectionResult TotHandler(std::span<const std::uint8_t> section);

}  // namespace vudodu::ts
