#pragma once
// What a PSI/SI parser made of a section, an event loop or a descriptor. The
// numbers are the codes the scanner's handlers report and stay as they are.

#include <cstdint>

namespace vudodu::ts {

enum class SectionResult : std::uint8_t {
    Accepted = 0,                  // taken, or skipped on purpose
    CrcError = 1,                  // the section's CRC_32 does not check
    StructureBeyondContainer = 2,  // a field or loop runs past what holds it
    DescriptorBeyondLoop = 3,      // a descriptor or item runs past its loop
    LoopNotExact = 4,              // a loop does not end exactly where its container does
    MemoryLimit = 5,               // not kept: the collection's memory budget is spent
};

// The scanner's code for a section handler: 0 accepts.
constexpr int Code(SectionResult result) { return static_cast<int>(result); }

}  // namespace vudodu::ts
