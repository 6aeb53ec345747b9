#pragma once
// File-system access for the rest of core. This is the only place that calls
// the operating system for files; names are UTF-8 paths.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace vudodu::platform {

// 100-nanosecond ticks since 1601-01-01 00:00 UTC: the receivers' home
// platform keeps file times in this form, and so do the conversions of core.
using FileTime = std::uint64_t;

struct DirectoryEntry {
    std::string Name;  // file name without folder
    bool IsDirectory = false;
    std::uint64_t Size = 0;
    FileTime LastWrite = 0;
};

// Which entries of a folder a listing is to give, decided on the name alone.
using NameFilter = std::function<bool(std::string_view name)>;

// The normal files and subfolders of folder, without hidden entries (on Linux
// a name that begins with "."), special files and the "." and ".." entries.
// The listing is sorted by name ignoring case, the order in which the
// receivers' home platform lists a folder, so that "the last companion wins"
// rules give the same answer on every machine. With wanted, only the entries
// whose names it accepts; the others are passed over before anything else is
// asked about them, so a few files of a folder of thousands come quickly.
std::vector<DirectoryEntry> ListDirectory(const std::string& folder, std::error_code& error,
                                          const NameFilter& wanted = {});

// For tests that count how often a piece of work lists a folder: called with
// the folder of every ListDirectory from now on; {} ends it.
void SetListingObserverForTesting(std::function<void(const std::string& folder)> observer);

// Whether the file system of folder takes names that differ only in case for
// one name: on Windows always; on Linux for FAT and exFAT volumes, SMB shares
// and folders that ext4 or f2fs keep case-folded, while a folder that cannot
// be examined counts as one that tells case apart.
bool FolderIgnoresCase(const std::string& folder);

bool IsRegularFile(const std::string& path);
bool IsDirectory(const std::string& path);
// Whether path names something that is neither a regular file nor a folder:
// a pipe, a device, a socket. Such a thing is never read as a recording or a
// list (a pipe would block the reader, /dev/zero never ends).
bool IsSpecialFile(const std::string& path);
std::optional<std::uint64_t> FileSize(const std::string& path);

// An absent time is unknown (creation time on a file system that keeps none)
// or, when setting, left unchanged.
struct FileTimes {
    std::optional<FileTime> Creation;
    std::optional<FileTime> Access;
    std::optional<FileTime> Write;
};

std::optional<FileTimes> GetFileTimes(const std::string& path, std::error_code& error);
// Sets the given times. Linux cannot set a creation time; a requested one is
// skipped there, while access and write times are set as asked.
bool SetFileTimes(const std::string& path, const FileTimes& times, std::error_code& error);

// Moves a file to a new name on the same volume. Never replaces an existing
// file: the move fails when the target exists.
bool MoveFile(const std::string& from, const std::string& to, std::error_code& error);

// Reads up to into.size() bytes from the start of an existing file (opened for
// reading only). Returns the number of bytes read, or nothing on an error;
// what is no regular file is refused (FileRefusal::NotRegularFile), as by
// ReadWholeFile and FileReader.
std::optional<std::size_t> ReadFileStart(const std::string& path, std::span<std::uint8_t> into,
                                         std::error_code& error);

// Reads a whole file of at most maxSize bytes.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::uint64_t maxSize,
                                                       std::error_code& error);

// Overwrites bytes of an existing file in place at offset; never creates the
// file and never changes its length beyond what is written.
bool WriteFileAt(const std::string& path, std::uint64_t offset, std::span<const std::uint8_t> bytes,
                 std::error_code& error);

// Creates or replaces a file with the given contents. The contents go to a
// temporary file in the same folder first, which then takes the name in one
// step: a failure (a full disk) leaves the old file, never a half-written one.
// The one way of every whole file this program writes, with its rules:
// - a symbolic link is followed: the file it leads to is replaced (or
//   created), the link stays;
// - a pipe or a character device (/dev/null, a terminal) is written
//   directly, a pipe without a reader fails at once; a folder or any other
//   special file is refused;
// - an input of the work in hand (input_files.h) is refused, under whatever
//   name it is reached;
// - the temporary file is removed when the write fails or the process is
//   ended by Ctrl+C or SIGTERM (temporary_files.h).
bool WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes, std::error_code& error);

// Creates or replaces a file that a writer of its own produces from a file
// name (a library that opens the file itself): the writer fills a new
// temporary file in the same folder, which takes the file's name in one step
// once the writer reports success (an empty error). On a failure the
// temporary file is removed and an existing file stays as it was.
bool WriteFileThrough(const std::string& path, const std::function<std::error_code(const std::string& temporary)>& writer,
                      std::error_code& error);

// The system's explanation of an error, for messages to the user.
std::string ErrorText(const std::error_code& error);

}  // namespace vudodu::platform
