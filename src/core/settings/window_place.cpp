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
    const std::int64_t width = std::min<std::int64_t>(std::int64_t{a.Left} + a.Width, std::int64_t{b.Left} + b.Width) -
                               std::max(a.Left, b.Left);
    const std::int64_t height = std::min<std::int64_t>(std::int64_t{a.Top} + a.Height, std::int64_t{b.Top} + b.Height) -
                                std::max(a.Top, b.Top);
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
    const std::pair<std::string_view, std::int32_t> values[] = {{kLeft, place.Frame.Left},
                                                                {kTop, place.Frame.Top},
                                                                {kWidth, place.Frame.Width},
                                                                {kHeight, place.Frame.Height},
                                                                {kMaximized, place.Maximized ? 1 : 0}};
    for (const auto& [name, value] : values) store->WriteInteger(kWindowKey, name, static_cast<std::uint32_t>(value));
    return WriteTypedStore(storeFile, *store, error);
}

std::optional<WindowPlace> FitToScreens(const WindowPlace& place, std::span<const ScreenRect> screens) {
    const ScreenRect* best = nullptr;
    std::int64_t bestArea = 0;
    for (const ScreenRect& screen : screens) {
        const std::int64_t area = OverlapArea(place.Frame, screen);
        if (area > bestArea) {
            bestArea = area;
            best = &screen;
        }
    }
    if (!best) return std::nullopt;
    WindowPlace fitted = place;
    ScreenRect& frame = fitted.Frame;
    frame.Width = std::min(frame.Width, best->Width);
    frame.Height = std::min(frame.Height, best->Height);
    frame.Left = MoveInside(frame.Left, frame.Width, best->Left, best->Width);
    frame.Top = MoveInside(frame.Top, frame.Height, best->Top, best->Height);
    return fitted;
}

}  // namespace vudodu::settings
