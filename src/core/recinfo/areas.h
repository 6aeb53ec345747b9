#pragma once
// The area map of a loaded header: where each part of the header lies in the
// object's buffer. A plain value; copies stay valid as long as the buffer is
// not read anew.

#include <array>
#include <cstdint>
#include <string_view>

#include "recinfo/kinds.h"

namespace vudodu::recinfo {

// A part of the header buffer. An area the layout does not have is null.
struct AreaRef {
    std::uint32_t Offset = 0;
    std::uint32_t Length = 0;

    constexpr bool IsNull() const { return Length == 0; }
    constexpr explicit operator bool() const { return Length != 0; }
    constexpr std::uint32_t End() const { return Offset + Length; }
    constexpr bool operator==(const AreaRef&) const = default;
};

struct TRecInfoAreas {
    bool ClassicLayout = false;  // Lumo/Tavi family
    bool TaviLayout = false;
    bool Swapped = false;  // Lumo fields are in host order now
    AreaRef HeaderArea;
    AreaRef RecordingArea;
    AreaRef TaviPreamble;
    AreaRef ServiceArea;
    AreaRef ServiceNameArea;
    Transponder TransponderKind = tkNone;
    AreaRef TransponderArea;
    AreaRef EventArea;
    AreaRef ExtEventArea;
    AreaRef FileFlagsArea;
    AreaRef BookmarkArea;
    AreaRef TailArea;
    AreaRef PreviewArea;

    bool IsEmpty() const { return HeaderArea.IsNull(); }
    bool operator==(const TRecInfoAreas&) const = default;
};

struct NamedArea {
    std::string_view Name;
    AreaRef TRecInfoAreas::*Area;
};

// Every reference of the map by its field name, in declaration order.
inline constexpr std::array<NamedArea, 12> kNamedAreas = {{
    {"HeaderArea", &TRecInfoAreas::HeaderArea},
    {"RecordingArea", &TRecInfoAreas::RecordingArea},
    {"TaviPreamble", &TRecInfoAreas::TaviPreamble},
    {"ServiceArea", &TRecInfoAreas::ServiceArea},
    {"ServiceNameArea", &TRecInfoAreas::ServiceNameArea},
    {"TransponderArea", &TRecInfoAreas::TransponderArea},
    {"EventArea", &TRecInfoAreas::EventArea},
    {"ExtEventArea", &TRecInfoAreas::ExtEventArea},
    {"FileFlagsArea", &TRecInfoAreas::FileFlagsArea},
    {"BookmarkArea", &TRecInfoAreas::BookmarkArea},
    {"TailArea", &TRecInfoAreas::TailArea},
    {"PreviewArea", &TRecInfoAreas::PreviewArea},
}};

}  // namespace vudodu::recinfo
