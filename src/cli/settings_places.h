#pragma once
// Where the command line finds the user's choices: the settings of the main
// program, that is its INI file beside the programs ("vudodu.ini") when it
// exists, else the user's store.

#include "settings/settings_model.h"

namespace vudodu::cli {

settings::SettingsPlaces MainProgramSettingsPlaces();

}  // namespace vudodu::cli
