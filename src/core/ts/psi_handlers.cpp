#include "ts/psi_handlers.h"

#include <algorithm>

#include "base/bytes.h"
#include "ts/section_crc.h"

namespace vudodu::ts {
namespace {

constexpr std::size_t kCrcSize = 4;
constexpr std::size_t kPatHeaderSize = 8;  // table_id ... last_section_number
constexpr std::size_t kPatEntrySize = 4;   // program_number, PID
constexpr std::size_t kTotHeaderSize = 10;  // table_id ... descriptors_loop_length
constexpr std::size_t kLocalTimeOffsetSize = 13;

bool Contains(const std::vector<std::uint8_t>& list, std::uint8_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void TPatVersionState::Reset() {
    current_ = -1;
    currentSections_.clear();
    next_ = -1;
    nextSections_.clear();
}

int TPatVersionState::PatHandler(std::span<const std::uint8_t> section) {
    if (!SectionCrcOk(section)) return kSectionCrcError;
    // Too short to hold the header and the CRC: no program loop can end at
    // the CRC, and the version bytes are not there to be looked at.
    if (section.size() < kPatHeaderSize + kCrcSize) return kLoopNotExact;

    ByteReader reader(section);
    const int version = reader.U8At(5) & 0x3F;  // version_number, current_next_indicator
    const std::uint8_t number = reader.U8At(6);  // section_number
    if (version != current_) {
        if ((version & 0x01) == 0) {
            if (version != next_) {
                next_ = version;
                nextSections_.clear();
            }
            if (!Contains(nextSections_, number)) nextSections_.push_back(number);
            return kSectionAccepted;
        }
        current_ = version;
        currentSections_.clear();
        if ((version & 0x3E) == next_) currentSections_ = nextSections_;
        next_ = -1;
        nextSections_.clear();
    }
    if (Contains(currentSections_, number)) return kSectionAccepted;
    if ((section.size() - kPatHeaderSize - kCrcSize) % kPatEntrySize != 0) return kLoopNotExact;
    currentSections_.push_back(number);
    return kSectionAccepted;
}

int TotHandler(std::span<const std::uint8_t> section) {
    if (!SectionCrcOk(section)) return kSectionCrcError;
    ByteReader reader(section);
    reader.Seek(8);
    const std::size_t loopLength = reader.U16() & 0x0FFF;
    if (!reader.Ok() || reader.Remaining() < loopLength) return kStructureBeyondContainer;

    ByteReader loop(reader.Bytes(loopLength));
    while (!loop.AtEnd()) {
        loop.Skip(1);  // descriptor_tag
        const std::size_t length = loop.U8();
        loop.Skip(length);
        if (!loop.Ok()) return kDescriptorBeyondLoop;
        if (length % kLocalTimeOffsetSize != 0) return kLoopNotExact;
    }
    return kTotHeaderSize + loopLength + kCrcSize == section.size() ? kSectionAccepted : kLoopNotExact;
}

}  // namespace vudodu::ts
