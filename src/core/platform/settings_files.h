#pragma once
// The file operations the settings stores need: where the program lives (its
// INI file sits beside it), replacing a settings file so that a reader never
// sees half of it, creating its folder, and deleting it.

#include <span>
#include <string>
#include <system_error>

namespace vudodu::platform {

// The full path of the running program; empty when the system does not say.
std::string ProgramPath();

// Writes bytes to a new file beside path and moves it over path, so that the
// old contents stay whole until the new ones are complete. Creates missing
// folders of the path first.
bool ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes, std::error_code& error);

// Creates the folder and every missing folder above it.
bool CreateFolders(const std::string& folder, std::error_code& error);

// Deletes a file; a file that is already gone is no error.
bool RemoveFile(const std::string& path, std::error_code& error);

}  // namespace vudodu::platform
