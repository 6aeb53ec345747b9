#pragma once
// The steps of files.h that each system takes in its own way (files_posix.cpp,
// files_windows.cpp); files.cpp builds what both share on them.

#include <cstdint>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files.h"

namespace vudodu::platform::native {

// The visible files and folders of folder in the order the system lists them;
// only those whose names wanted accepts, when it is given.
std::vector<DirectoryEntry> ReadDirectoryEntries(const std::string& folder, const NameFilter& wanted,
                                                 std::error_code& error);

// Overwrites bytes at offset of an existing file.
bool WriteInPlace(const std::string& path, std::uint64_t offset, std::span<const std::uint8_t> bytes,
                  std::error_code& error);

}  // namespace vudodu::platform::native
