#pragma once
// The teletext viewer's choices in the two storage places: the section
// "Teletext Settings" of the INI file beside the program when that file
// exists, else the typed store's key
// "Software\Brightwell\VUDodu\CurrentVersion\Teletext Settings". Every value
// is an integer; flags are 0 or 1, codes of groups and sets are -1 for the
// first entry of their list.

#include <string_view>

#include "settings/settings_model.h"
#include "teletext/teletext_options.h"

namespace vudodu::settings {

inline constexpr std::string_view kTeletextSettingsKey =
    "Software\\Brightwell\\VUDodu\\CurrentVersion\\Teletext Settings";
inline constexpr std::string_view kTeletextIniSection = "Teletext Settings";

// Each value present with its type (a whole number in the INI file, an
// integer in the store) is taken; a missing one keeps its default, except
// that a level missing from an existing INI file is Level 1 (0), while the
// store's default is Level 3.5. A level beyond 0..3 is taken as the nearest
// level, an encoding mode other than 1 ("Immer") as 0 ("Vorgabe"). Places
// that cannot be read give the defaults of their kind.
teletext::TeletextSettings LoadTeletextSettings(const SettingsPlaces& places);

// Writes every value to the store, and to the INI file when it exists now:
// the INI file's existence is the user's current choice of place. An INI file
// is never created or deleted here, and a store that exists but cannot be
// read is not overwritten.
SaveResult SaveTeletextSettings(const SettingsPlaces& places, const teletext::TeletextSettings& settings);

// For a window that read the settings (read) and holds them now (now) while
// another window may save its own: only the values that changed in it are
// written, onto the settings as they are stored at this moment, so that the
// last window closed never undoes another's choice. A place in use that
// cannot be read takes the window's own values.
SaveResult SaveTeletextSettings(const SettingsPlaces& places, const teletext::TeletextSettings& read,
                                const teletext::TeletextSettings& now);

}  // namespace vudodu::settings
