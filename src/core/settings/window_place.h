#pragma once
// Where the main window was when it closed: its normal frame (left, top,
// width, height in screen pixels) and whether it was maximised. Kept in the
// user's typed store under "Software\Brightwell\VUDodu\CurrentVersion\Window"
// (also when the other settings live in the INI file), and put back at the
// next start only on a screen that still exists.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vudodu::settings {

inline constexpr std::string_view kWindowKey = "Software\\Brightwell\\VUDodu\\CurrentVersion\\Window";

struct ScreenRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    bool operator==(const ScreenRect&) const = default;
};

struct WindowPlace {
    ScreenRect Frame;
    bool Maximized = false;

    bool operator==(const WindowPlace&) const = default;
};

// Nothing when the store cannot be read or lacks a value or holds one of the
// wrong type, or when the size is not positive.
std::optional<WindowPlace> LoadWindowPlace(const std::string& storeFile);
// False (and nothing stored) when the store cannot be read or written.
bool StoreWindowPlace(const std::string& storeFile, const WindowPlace& place);

// The place on the screens there are now (their usable areas): the screen
// that shows the most of the frame holds it; the frame shrinks to that screen
// and moves inside it, so its title bar can be reached. Nothing when no
// screen shows any of it (the screen it was on is gone).
std::optional<WindowPlace> FitToScreens(const WindowPlace& place, std::span<const ScreenRect> screens);

}  // namespace vudodu::settings
