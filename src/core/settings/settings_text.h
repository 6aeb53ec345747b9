#pragma once
// Reading and replacing the text of a settings file. No settings file is
// larger than 1 MiB; a larger one is refused rather than read.

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "base/save_result.h"

namespace vudodu::settings {

std::optional<std::string> ReadSettingsText(const std::string& path, std::error_code& error);
// Replaces the file as a whole, creating its folder when needed.
bool WriteSettingsText(const std::string& path, std::string_view text, std::error_code& error);
// "PATH: the system's explanation", for the message of a failed save.
std::string FileErrorText(const std::string& path, const std::error_code& error);
// The same for a save that failed.
std::string FileErrorText(const SaveResult& result);

}  // namespace vudodu::settings
