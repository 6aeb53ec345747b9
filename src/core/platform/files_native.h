#pragma once
// The steps of files.h that each system takes in its own way (files_posix.cpp,
// files_windows.cpp); files.cpp builds what both share on them.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "platform/input_files.h"

namespace vudodu::platform::native {

// The visible files and folders of folder in the order the system lists them;
// only those whose names wanted accepts, when it is given.
std::vector<DirectoryEntry> ReadDirectoryEntries(const std::string& folder, const NameFilter& wanted,
                                                 std::error_code& error);

// Overwrites bytes at offset of an existing file.
bool WriteInPlace(const std::string& path, std::uint64_t offset, std::span<const std::uint8_t> bytes,
                  std::error_code& error);

// Where a whole-file write to a name lands (files.h names the rules): a
// regular file (or none yet) is replaced through a temporary file, a pipe or
// a character device is written directly, anything else is refused.
struct WriteTarget {
    std::string Path;  // symbolic links followed: the file that is written
    bool Direct = false;
};
// Fails for a folder, another special file and a protected input.
bool ResolveWriteTarget(const std::string& path, WriteTarget& target, std::error_code& error);
// The bytes into the target, as a whole file or straight into a pipe or device.
bool WriteBytes(const WriteTarget& target, std::span<const std::uint8_t> bytes, std::error_code& error);
// What writer puts into a temporary file by its name, into the target.
bool WriteThroughWriter(const WriteTarget& target,
                        const std::function<std::error_code(const std::string& temporary)>& writer,
                        std::error_code& error);

// The identity of the file path names, links followed.
std::optional<FileIdentity> IdentityOf(const std::string& path);

// Installs what removes the live temporary files (temporary_files.h) when
// the process is ended from outside.
void RemoveTemporaryFilesOnTermination();
// Removes a file, ignoring every error; safe inside a signal handler.
void RemoveFileQuietly(const char* path);

}  // namespace vudodu::platform::native
