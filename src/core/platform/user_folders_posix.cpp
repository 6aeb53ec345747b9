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

// The quoted value of a line: "..." with backslash escapes.
std::optional<std::string> Unquote(std::string_view value) {
    if (value.size() < 2 || value.front() != '"') return std::nullopt;
    std::string text;
    for (std::size_t i = 1; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '"') return text;
        if (c == '\\') {
            if (++i == value.size()) return std::nullopt;
            text += value[i];
        } else {
            text += c;
        }
    }
    return std::nullopt;  // no closing quote
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string HomeFolder() {
    std::string home = Environment("HOME");
    if (home.empty()) {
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
    if (!config.empty() && config.front() == '/') return WithoutTrailingSeparator(config);
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + "/.config";
}

std::optional<std::string> UserDirsValue(std::string_view text, std::string_view key, std::string_view home) {
    std::optional<std::string> result;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = TrimBlanks(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.size() <= key.size() || line.substr(0, key.size()) != key) continue;
        line = TrimBlanks(line.substr(key.size()));
        if (line.empty() || line.front() != '=') continue;
        const std::optional<std::string> value = Unquote(TrimBlanks(line.substr(1)));
        if (!value) continue;
        if (value->rfind("$HOME", 0) == 0 && (value->size() == 5 || (*value)[5] == '/'))
            result = std::string(home) + value->substr(5);
        else if (!value->empty() && value->front() == '/')
            result = *value;
    }
    return result;
}

std::string UserDirectoryPath(UserDirectory directory) {
    const std::string home = HomeFolder();
    const std::string config = ConfigFolder();
    if (config.empty()) return {};
    std::error_code error;
    const auto file = ReadWholeFile(config + "/user-dirs.dirs", 1 << 20, error);
    if (!file) return {};
    const std::string text(file->begin(), file->end());
    const std::optional<std::string> value = UserDirsValue(text, KeyOf(directory), home);
    if (!value) return {};
    const std::string path = WithoutTrailingSeparator(*value);
    if (path == home || !IsDirectory(path)) return {};
    return path;
}

}  // namespace vudodu::platform
