// The window's place from the user's store, put on the screens there are:
// the stored frame is any positive size anywhere (the store is a file the
// user may edit), the screens are what a desktop reports. A place that is
// given back lies wholly on one of the screens and keeps a positive size.
#include <vector>

#include "base/bytes.h"
#include "fuzz_support.h"
#include "settings/window_place.h"

namespace {

using namespace vudodu;
using namespace vudodu::settings;

constexpr std::int32_t kScreenReach = 1 << 17;  // positions and sizes of real desktops

fuzz::Input Place(std::initializer_list<std::int32_t> values) {
    fuzz::Input input;
    for (const std::int32_t value : values)
        for (int shift = 24; shift >= 0; shift -= 8) input.push_back(static_cast<std::uint8_t>(value >> shift));
    return input;
}

fuzz::Seeds MakeSeeds() {
    return {Place({100, 80, 800, 600, 0, 0, 1920, 1080}), Place({-5000, 3000, 4000, 4000, 0, 0, 1920, 1080, 1920, 0,
                                                                  1280, 1024}),
            Place({2147483000, -2147483000, 2147483647, 1, -1920, 0, 1920, 1200})};
}

std::int32_t ScreenValue(std::int32_t raw, bool size) {
    const std::int32_t value = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw) % kScreenReach);
    return size ? value + 1 : value - kScreenReach / 2;
}

}  // namespace

VUDODU_FUZZ_SEEDS(MakeSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader reader(std::span(data, size));
    const auto next = [&reader] { return static_cast<std::int32_t>(reader.U32()); };
    WindowPlace place;
    place.Frame = {next(), next(), next(), next()};
    if (!reader.Ok() || place.Frame.Width <= 0 || place.Frame.Height <= 0) return 0;
    place.Maximized = (place.Frame.Left & 1) != 0;
    std::vector<ScreenRect> screens;
    while (screens.size() < 8) {
        const ScreenRect screen{ScreenValue(next(), false), ScreenValue(next(), false), ScreenValue(next(), true),
                                ScreenValue(next(), true)};
        if (!reader.Ok()) break;
        screens.push_back(screen);
    }
    const std::optional<WindowPlace> fitted = FitToScreens(place, screens);
    if (!fitted) return 0;
    const ScreenRect& f = fitted->Frame;
    fuzz::Check(f.Width > 0 && f.Height > 0, "a fitted frame without a size");
    fuzz::Check(fitted->Maximized == place.Maximized, "the maximised state changed");
    bool onOne = false;
    for (const ScreenRect& s : screens)
        onOne = onOne || (f.Left >= s.Left && f.Top >= s.Top && std::int64_t{f.Left} + f.Width <= std::int64_t{s.Left} + s.Width &&
                          std::int64_t{f.Top} + f.Height <= std::int64_t{s.Top} + s.Height);
    fuzz::Check(onOne, "a fitted frame that no screen holds wholly");
    return 0;
}
