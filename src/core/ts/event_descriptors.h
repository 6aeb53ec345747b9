#pragma once
// The two descriptors of an EIT event entry that carry its texts
// (EN 300 468): the short event descriptor (6.2.37, tag 0x4D: language,
// name, short text) and the extended event descriptor (6.2.15, tag 0x4E:
// language, items, text; an event's extended text may be spread over up to
// 16 of them).

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "dvb/text_options.h"
#include "ts/event_object.h"
#include "ts/section_result.h"

namespace vudodu::ts {

inline constexpr std::uint8_t kShortEventDescriptor = 0x4D;
inline constexpr std::uint8_t kExtendedEventDescriptor = 0x4E;

// Collects the extended text of one event: every descriptor's items and text
// are decoded onto the end of what is there, without separators. Text beyond
// the capacity is dropped.
class ExtendedTextBuffer {
public:
    static constexpr std::size_t kCapacity = 16380;  // UTF-16 units

    void Clear() { length_ = 0; }
    bool Empty() const { return length_ == 0; }
    std::u16string_view Text() const { return {units_.data(), length_}; }
    // Returns the table selected for the appended string.
    const dvb::TEncodingInformation* Append(std::span<const std::uint8_t> dvbString, const dvb::TextOptions& options);

private:
    std::array<char16_t, kCapacity + 1> units_{};  // the text and its terminator
    std::size_t length_ = 0;
};

// What the descriptors of one event share: the text mode of the table and the
// preset in force for this event, which a language exception of the short
// event descriptor may change for the descriptors after it.
struct EventTextState {
    dvb::TextOptions Table;  // the owner's flags, preset and table files
    const dvb::TEncodingInformation* Preset = nullptr;
    ExtendedTextBuffer* Extended = nullptr;
};

// body is the descriptor without its tag and length bytes.
SectionResult ParseShortEventDescriptor(std::span<const std::uint8_t> body, TEventObject& event, EventTextState& state);
SectionResult ParseExtendedEventDescriptor(std::span<const std::uint8_t> body, TEventObject& event, EventTextState& state);

}  // namespace vudodu::ts
