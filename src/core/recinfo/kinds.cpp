/*
 * Gives the display names of header kinds and transponder kinds and works out how many bytes to
 * read when any of a set of kinds may be present. That size is the largest full size among the
 * candidates, less its preview pictures, which are read only when shown.
 */
#include "recinfo/kinds.h"

#include <algorithm>

namespace vudodu::recinfo {

std::string_view KindName(TRecInfoKind kind) {
    static constexpr std::array<std::string_view, kKindCount> names = {"rkLumoA", "rkLumoB", "rkTavi",
                                                                        "rkQuenWend", "rkEnigma"};
    // A value outside the kinds gives an empty name rather than an out-of-range access.
    return kind < kKindCount ? names[kind] : std::string_view{};
}

std::int32_t ReadSizeFor(TRecInfoKinds kinds) {
    std::int32_t size = 0;
    for (std::size_t k = 0; k < kKindCount; ++k)
        if (kinds.Contains(static_cast<TRecInfoKind>(k))) size = std::max(size, KindSizes[k].Full - KindSizes[k].Previews);
    return size;
}

std::string_view TransponderKindName(Transponder kind) {
    switch (kind) {
        case tkNone: return "tkNone";
        case tkSat: return "tkSat";
        case tkCable: return "tkCable";
        case tkTer: return "tkTer";
        case tkTerExt: return "tkTerExt";
    }
    // Reached only by a value outside the enumeration, which is named like tkNone.
    return "tkNone";
}

}  // namespace vudodu::recinfo
