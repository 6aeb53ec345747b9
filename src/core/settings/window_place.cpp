#include "settings/window_place.h"

#include <algorithm>
#include <system_error>

#include "settings/typed_store.h"

namespace vudodu::settings {
namespace {

constexpr std::string_view kLeft = "Left";
constexpr std::string_view kTop = "Top";
constexpr std::string_view kWidth = "Width";
constexpr std::string_view kHeight = "Height";
constexpr std::string_view kMaximized = "Maximized";

std::int64_t OverlapArea(const ScreenRect& a, const ScreenRect& b) {
    const std::int64_t width = std::min<std::int64_t>(std::int64_t{a.left} + a.width, std::int64_t{b.left} + b.width) -
                               std::max(a.left, b.left);
    const std::int64_t height = std::min<std::int64_t>(std::int64_t{a.top} + a.height, std::int64_t{b.top} + b.height) -
                                std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

// Moves [start, start + length) inside [areaStart, areaStart + areaLength).
std::int32_t MoveInside(std::int32_t start, std::int32_t length, std::int32_t areaStart, std::int32_t areaLength) {
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

}  // namespace

std::optional<WindowPlace> LoadWindowPlace(const std::string& storeFile) {
    std::error_code error;
    const auto store = ReadTypedStore(storeFile, error);
    if (!store) return std::nullopt;
    std::int32_t values[4] = {};
    const std::string_view names[4] = {kLeft, kTop, kWidth, kHeight};
    for (int n = 0; n < 4; ++n) {
        const auto value = store->ReadInteger(kWindowKey, names[n]);
        if (!value) return std::nullopt;
        values[n] = static_cast<std::int32_t>(*value);
    }
    const auto maximized = store->ReadInteger(kWindowKey, kMaximized);
    if (!maximized || values[2] <= 0 || values[3] <= 0) return std::nullopt;
    return WindowPlace{{values[0], values[1], values[2], values[3]}, *maximized != 0};
}

bool StoreWindowPlace(const std::string& storeFile, const WindowPlace& place) {
    std::error_code error;
    auto store = ReadTypedStore(storeFile, error);
    if (!store) return false;
    const std::pair<std::string_view, std::int32_t> values[] = {{kLeft, place.frame.left},
                                                                {kTop, place.frame.top},
                                                                {kWidth, place.frame.width},
                                                                {kHeight, place.frame.height},
                                                                {kMaximized, place.maximized ? 1 : 0}};
    for (const auto& [name, value] : values) store->WriteInteger(kWindowKey, name, static_cast<std::uint32_t>(value));
    return WriteTypedStore(storeFile, *store, error);
}

std::optional<WindowPlace> FitToScreens(const WindowPlace& place, std::span<const ScreenRect> screens) {
    const ScreenRect* best = nullptr;
    std::int64_t bestArea = 0;
    for (const ScreenRect& screen : screens) {
        const std::int64_t area = OverlapArea(place.frame, screen);
        if (area > bestArea) {
            bestArea = area;
            best = &screen;
        }
    }
    if (!best) return std::nullopt;
    WindowPlace fitted = place;
    ScreenRect& frame = fitted.frame;
    frame.width = std::min(frame.width, best->width);
    frame.height = std::min(frame.height, best->height);
    frame.left = MoveInside(frame.left, frame.width, best->left, best->width);
    frame.top = MoveInside(frame.top, frame.height, best->top, best->height);
    return fitted;
}

}  // namespace vudodu::settings
