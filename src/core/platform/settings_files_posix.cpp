/*
 * Carries out the settings file operations with POSIX calls. CreateFolders climbs through its own
 * FolderOf and creates the topmost missing folder first; ReplaceFileContents creates the target's
 * folder and then leaves the write to WriteWholeFile. CreateFolders and RemoveFile consult the
 * write fault seam before touching the disk, so a test can make them fail.
 */
#include "platform/settings_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/file_write_faults.h"
#include "platform/files.h"

namespace vudodu::platform {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

// Drops the final slash, except that "/x" gives "/" so the root is still named; "a/b" gives "a"
// and "name" gives "".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

std::string ProgramPath() {
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return {};
        // readlink adds no terminating null and cuts a long path off silently, so a length equal
        // to the buffer size may be cut; the buffer doubles from 4096 until the path fits.
        if (static_cast<std::size_t>(length) < buffer.size()) return std::string(buffer.data(), static_cast<std::size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}

bool CreateFolders(const std::string& folder, std::error_code& error) {
    error.clear();
    if (WriteFaultInjected(WriteCall::CreateFolder, error)) return false;
    if (folder.empty() || IsDirectory(folder)) return true;
    const std::string parent = FolderOf(folder);
    if (!parent.empty() && parent != folder && !CreateFolders(parent, error)) return false;
    // Folders are made with mode 0700. EEXIST counts as success, covering a folder that appeared
    // after the IsDirectory check.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = LastError();
        return false;
    }
    return true;
}

bool ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes, std::error_code& error) {
    // WriteWholeFile counts the Replace of a fault seam.
    return CreateFolders(FolderOf(path), error) && WriteWholeFile(path, bytes, error);
}

bool RemoveFile(const std::string& path, std::error_code& error) {
    error.clear();
    if (WriteFaultInjected(WriteCall::Remove, error)) return false;
    // ENOENT means the file is already gone, which counts as success.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    error = LastError();
    return false;
}

}  // namespace vudodu::platform
