#pragma once
// The start of a recording as its header states it, in the form its files
// take as their last-write time.
//
// Quen/Wend headers keep the start as a packed local time at the start of
// their recording area, Tavi headers as a local date-time record in their
// preamble; both become UTC by the time-zone rules in force at that date.
// Lumo headers keep no recording start: the start of their event (a packed
// time at offset 8 of the event area) stands in, and it is UTC already.
// Event files of Enigma 2 receivers and recordings whose header did not map
// have no start; neither has a header whose start field is all zero.

#include <optional>

#include "platform/files.h"
#include "times/zone_rules.h"

namespace vudodu::recinfo {
class TRecInfoObject;
}

namespace vudodu::filedates {

struct HeaderStart {
    std::uint32_t Seconds = 0;  // since 1970
    bool IsLocal = false;       // local time of the receiver, else UTC
};

// The start of a loaded recording as its header keeps it.
std::optional<HeaderStart> HeaderStartTime(const recinfo::TRecInfoObject& object);

// The start as a UTC file time, converted by the given rules.
platform::FileTime StartFileTime(const HeaderStart& start, const times::ZoneRules& rules);

// The start of a loaded recording as a UTC file time, by the computer's rules.
std::optional<platform::FileTime> RecordingStartFileTime(const recinfo::TRecInfoObject& object);

}  // namespace vudodu::filedates
