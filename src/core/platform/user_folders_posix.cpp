/*
 * Finds the user's folders on POSIX systems from the environment, the user database and the
 * desktop's user-dirs file. UserDirectoryPath chains HomeFolder and ConfigFolder, reads
 * user-dirs.dirs from the configuration folder and lets UserDirsValue pick the key. It then keeps
 * the result only when it names an existing folder other than home.
 */
#include "platform/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/files.h"

namespace vudodu::platform {
namespace {

std::string WithoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string_view KeyOf(UserDirectory directory) {
    switch (directory) {
        case UserDirectory::Documents: return "XDG_DOCUMENTS_DIR";
        case UserDirectory::Pictures: return "XDG_PICTURES_DIR";
        case UserDirectory::Videos: return "XDG_VIDEOS_DIR";
    }
    return {};
}

}  // namespace

std::string HomeFolder() {
    std::string home = Environment("HOME");
    if (home.empty()) {
        // A fixed buffer for the entry's strings; if getpwuid_r cannot fit them, it fails and home
        // stays empty.
        std::vector<char> buffer(16384);
        passwd entry{};
        passwd* found = nullptr;
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
            home = found->pw_dir;
    }
    return WithoutTrailingSeparator(home);
}

std::string ConfigFolder() {
    const std::string config = Environment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored and the home-based default is used.
    if (!config.empty() && config.front() == '/') return WithoutTrailingSeparator(config);
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + "/.config";
}

std::string UserDirectoryPath(UserDirectory directory) {
    const std::string home = HomeFolder();
    const std::string config = ConfigFolder();
    if (config.empty()) return {};
    std::error_code error;
    // The file is read whole with a 1 MiB limit; when it cannot be read, no directory is known.
    const auto file = ReadWholeFile(config + "/user-dirs.dirs", 1 << 20, error);
    if (!file) return {};
    const std::string text(file->begin(), file->end());
    const std::optional<std::string> value = UserDirsValue(text, KeyOf(directory), home);
    if (!value) return {};
    const std::string path = WithoutTrailingSeparator(*value);
    // The home folder itself means the directory is unused; a named folder that does not exist
    // gives empty as well.
    if (path == home || !IsDirectory(path)) return {};
    return path;
}

}  // namespace vudodu::platform
