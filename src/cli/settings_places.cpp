/*
 * Finds the settings places from the folder of the running program, with "vudodu" as the base
 * name. For "/usr/bin/vudodu-cli" the base is "/usr/bin/vudodu"; a path without a slash gives
 * "vudodu" alone.
 */
#include "settings_places.h"

#include <string>

#include "platform/settings_files.h"

namespace vudodu::cli {

settings::SettingsPlaces MainProgramSettingsPlaces() {
    const std::string program = platform::ProgramPath();
    const std::size_t slash = program.rfind('/');
    return settings::PlacesFor((slash == std::string::npos ? std::string() : program.substr(0, slash + 1)) + "vudodu");
}

}  // namespace vudodu::cli
