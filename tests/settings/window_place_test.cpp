/*
 * Checks the window-place settings in three ways: a place written with StoreWindowPlace must load
 * back unchanged, a store holding a value of the wrong kind or a zero width must load as no place,
 * and FitToScreens must keep a stored frame on the screens that exist now. The fitting rules are
 * shown by a table of cases. Each case either keeps the frame, shrinks or shifts it, or gives no
 * frame when no screen holds it.
 */
#include "settings/window_place.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "support/temp_dir.h"

namespace vudodu::settings {
namespace {

using vudodu::testing::TempDir;

TEST(WindowPlaceStore, APlaceComesBackAsItWasStored) {
    TempDir dir;
    const std::string store = dir.File("VUDodu.conf");
    // Before anything is stored the file does not exist yet, and loading gives no value rather
    // than a default place.
    EXPECT_FALSE(LoadWindowPlace(store).has_value());
    // A negative Left must survive the round trip with its sign. The flag after the rectangle is
    // stored and compared too.
    const WindowPlace place{{-1200, 40, 1000, 680}, true};
    ASSERT_TRUE(StoreWindowPlace(store, place));
    EXPECT_EQ(LoadWindowPlace(store), place);
}

TEST(WindowPlaceStore, AValueOfTheWrongTypeOrAnEmptySizeIsNoPlace) {
    TempDir dir;
    const std::string store = dir.File("VUDodu.conf");
    // The first text holds Left as a quoted string instead of a dword, and the second holds a
    // Width of zero. Either fault alone must make the whole load fail.
    const char* const texts[] = {
        "[Software\\Brightwell\\VUDodu\\CurrentVersion\\Window]\n\"Left\"=\"10\"\n\"Top\"=dword:0000000a\n"
        "\"Width\"=dword:00000100\n\"Height\"=dword:00000100\n\"Maximized\"=dword:00000000\n",
        "[Software\\Brightwell\\VUDodu\\CurrentVersion\\Window]\n\"Left\"=dword:0000000a\n\"Top\"=dword:0000000a\n"
        "\"Width\"=dword:00000000\n\"Height\"=dword:00000100\n\"Maximized\"=dword:00000000\n",
    };
    for (const char* text : texts) {
        // The temporary stream is flushed and closed at the end of this statement, so the loader
        // reads the complete text.
        std::ofstream(store) << text;
        EXPECT_FALSE(LoadWindowPlace(store).has_value()) << text;
    }
}

TEST(WindowPlaceScreens, TheFrameStaysOnAScreenThatStillExists) {
    const std::vector<ScreenRect> laptop{{0, 0, 1366, 740}};
    const std::vector<ScreenRect> twoScreens{{0, 0, 1920, 1050}, {1920, 0, 1366, 740}};
    // In the shifted case, 900 + 800 = 1700 passes the laptop's right edge at 1366. The left edge
    // moves to 1366 − 800 = 566 and the size stays. In the oversized case only the height 812
    // exceeds 740 and is cut to it.
    const struct {
        const char* What;
        WindowPlace Stored;
        std::vector<ScreenRect> Screens;
        std::optional<WindowPlace> Expected;
    } cases[] = {
        {"inside", {{100, 50, 1000, 680}, false}, laptop, WindowPlace{{100, 50, 1000, 680}, false}},
        {"too large for the screen", {{0, 0, 1097, 812}, true}, laptop, WindowPlace{{0, 0, 1097, 740}, true}},
        {"partly off the right edge", {{900, 100, 800, 600}, false}, laptop, WindowPlace{{566, 100, 800, 600}, false}},
        {"on the second screen", {{2000, 10, 800, 600}, false}, twoScreens, WindowPlace{{2000, 10, 800, 600}, false}},
        {"second screen gone", {{2000, 10, 800, 600}, false}, laptop, std::nullopt},
        {"no screens", {{0, 0, 800, 600}, false}, {}, std::nullopt},
    };
    // A frame at x = 2000 lies beyond the 1366-wide laptop screen, so it gives nullopt instead of
    // being moved there. With no screens at all every frame gives nullopt.
    for (const auto& c : cases) EXPECT_EQ(FitToScreens(c.Stored, c.Screens), c.Expected) << c.What;
}

}  // namespace
}  // namespace vudodu::settings
