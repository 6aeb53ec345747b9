/*
 * Reads a recording's start from its header areas and turns it into a UTC file time.
 * HeaderStartTime picks the layout: the Tavi preamble's date-time record, the event area's packed
 * time at offset 8, or the recording area's packed time. It also records whether that start is
 * local. RecordingStartFileTime then converts the start through StartFileTime with the computer's
 * zone rules.
 */
#include "filedates/recording_start.h"

#include "base/bytes.h"
#include "recinfo/field_codes.h"
#include "recinfo/recinfo_object.h"
#include "times/time_conversions.h"

namespace vudodu::filedates {
namespace {

using recinfo::AreaRef;
using recinfo::TRecInfoObject;

// Mapped fields are in host order (Lumo after its swap), little-endian.
ByteReader Reader(const TRecInfoObject& object, const AreaRef& area) {
    return ByteReader(object.Area(area), Endian::Little);
}

std::optional<HeaderStart> Started(std::uint32_t seconds, bool isLocal) {
    // A conversion result of 0 seconds counts as no start, so the epoch itself is never returned.
    if (seconds == 0) return std::nullopt;
    return HeaderStart{seconds, isLocal};
}

}  // namespace

std::optional<HeaderStart> HeaderStartTime(const TRecInfoObject& object) {
    const recinfo::TRecInfoAreas& areas = object.Areas();
    // Empty areas and event files both yield no start.
    if (areas.IsEmpty() || object.IsEnigma()) return std::nullopt;
    if (areas.TaviLayout) {
        const ByteReader preamble = Reader(object, areas.TaviPreamble);
        // If the first four bytes of the preamble are all zero, there is no start, and no
        // conversion is tried.
        if (preamble.U32At(0) == 0) return std::nullopt;
        return Started(recinfo::DateTimeRecordToSeconds(preamble.U16At(0), preamble.U8At(2), preamble.U8At(3),
                                                        preamble.U8At(4)),
                       true);
    }
    // This layout's start sits at offset 8 of the event area and is taken as UTC, unlike the other
    // two layouts.
    if (areas.ClassicLayout)
        return Started(recinfo::PackedTimeToSeconds(Reader(object, areas.EventArea).U32At(8)), false);
    // Any other mapped header keeps a packed local time at offset 0 of its recording area.
    return Started(recinfo::PackedTimeToSeconds(Reader(object, areas.RecordingArea).U32At(0)), true);
}

platform::FileTime StartFileTime(const HeaderStart& start, const times::ZoneRules& rules) {
    const platform::FileTime time = times::UnixToFileTime(start.Seconds);
    // Only local starts go through the zone rules; UTC starts pass unchanged.
    return start.IsLocal ? times::LocalToUTCFileTime(time, rules) : time;
}

std::optional<platform::FileTime> RecordingStartFileTime(const TRecInfoObject& object) {
    const std::optional<HeaderStart> start = HeaderStartTime(object);
    if (!start) return std::nullopt;
    return StartFileTime(*start, times::GetZoneRules());
}

}  // namespace vudodu::filedates
