/*
 * Carries out the settings file operations with wide Win32 calls, converting each path with
 * WidePath. CreateFolders climbs through its own FolderOf, which splits at both "/" and "\", and
 * creates the topmost missing folder first; ReplaceFileContents creates the target's folder and
 * then leaves the write to WriteWholeFile. CreateFolders and RemoveFile consult the write fault
 * seam before touching the disk.
 */
#include "platform/settings_files.h"

#include <vector>

#include "platform/file_write_faults.h"
#include "platform/files.h"
#include "platform/windows_text.h"

namespace vudodu::platform {
namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t separator = path.find_last_of("/\\");
    if (separator == std::string::npos) return {};
    // "C:\a" gives "C:", where IsDriveRoot stops the climb; "\a" gives "\".
    return separator == 0 ? path.substr(0, 1) : path.substr(0, separator);
}

bool IsDriveRoot(const std::string& folder) { return folder.size() == 2 && folder[1] == ':'; }

}  // namespace

std::string ProgramPath() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        // GetModuleFileNameW returns the buffer size when it cut the path, so only a shorter
        // length is taken as whole; the buffer starts at MAX_PATH and doubles.
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return Utf8(std::wstring_view(buffer.data(), length));
        buffer.resize(buffer.size() * 2);
    }
}

bool CreateFolders(const std::string& folder, std::error_code& error) {
    error.clear();
    if (WriteFaultInjected(WriteCall::CreateFolder, error)) return false;
    // A drive root such as "C:" is taken as present without a check.
    if (folder.empty() || IsDriveRoot(folder) || IsDirectory(folder)) return true;
    const std::string parent = FolderOf(folder);
    if (!parent.empty() && parent != folder && !CreateFolders(parent, error)) return false;
    if (!::CreateDirectoryW(WidePath(folder).c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
        error = LastWindowsError();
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
    if (::DeleteFileW(WidePath(path).c_str())) return true;
    const DWORD code = ::GetLastError();
    // A missing file and a missing folder on the way to it both count as already removed.
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return true;
    error = WindowsError(code);
    return false;
}

}  // namespace vudodu::platform
