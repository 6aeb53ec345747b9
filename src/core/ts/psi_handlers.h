#pragma once
// The scanner's own section handlers: the PAT check with its version
// bookkeeping, and the TOT check. Both return the result codes of every
// section parser: 0 accepted or skipped, 1 CRC error, 2 structure beyond its
// container, 3 descriptor beyond its loop, 4 loop that does not end exactly.

#include <cstdint>
#include <span>
#include <vector>

namespace vudodu::ts {

inline constexpr int kSectionAccepted = 0;
inline constexpr int kSectionCrcError = 1;
inline constexpr int kStructureBeyondContainer = 2;
inline constexpr int kDescriptorBeyondLoop = 3;
inline constexpr int kLoopNotExact = 4;

// Which PAT sections of the current version (and of an announced next
// version) have been checked, so that a repeated section is accepted without
// a second look.
class TPatVersionState {
public:
    void Reset();
    int PatHandler(std::span<const std::uint8_t> section);

    // version_number << 1 | current_next_indicator, or -1 for none.
    int CurrentVersion() const { return current_; }
    int NextVersion() const { return next_; }

private:
    int current_ = -1;
    std::vector<std::uint8_t> currentSections_;
    int next_ = -1;
    std::vector<std::uint8_t> nextSections_;
};

// Time offset table (table_id 0x73): the descriptors must be whole
// local_time_offset entries of 13 bytes and end exactly at the CRC. Nothing
// of the table is kept.
int TotHandler(std::span<const std::uint8_t> section);

}  // namespace vudodu::ts
