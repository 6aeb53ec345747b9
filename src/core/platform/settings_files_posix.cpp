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
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = LastError();
        return false;
    }
    return true;
}

bool ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes, std::error_code& error) {
    if (WriteFaultInjected(WriteCall::Replace, error)) return false;
    if (!CreateFolders(FolderOf(path), error)) return false;
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = LastError();
        return false;
    }
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) ok = false;
        else done += static_cast<std::size_t>(put);
    }
    // Keep the permissions of the file that is replaced; a new one gets the
    // usual permissions of a user's file.
    struct stat st {};
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    ok = ok && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    if (!ok) error = LastError();
    if (::close(fd) != 0 && ok) {
        error = LastError();
        ok = false;
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = LastError();
        ok = false;
    }
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

bool RemoveFile(const std::string& path, std::error_code& error) {
    error.clear();
    if (WriteFaultInjected(WriteCall::Remove, error)) return false;
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    error = LastError();
    return false;
}

}  // namespace vudodu::platform
