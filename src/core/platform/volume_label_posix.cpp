// Linux realisation of the volume label: the mount table, udev's by-label
// links and the mount folders of removable media.
#include <dirent.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/canonical_path.h"
#include "platform/files.h"
#include "platform/mount_volume_label.h"
#include "platform/volume_label.h"

namespace vudodu::platform {
namespace {

constexpr std::uint64_t kMaxMountTableSize = 16 * 1024 * 1024;

struct Mount {
    std::string Device;
    std::string MountPoint;
};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The mount table writes a blank, tab, line break and backslash in a field
// as three octal digits ("\040").
std::string UnescapeOctal(std::string_view field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const bool octal = field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3' &&
                           field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7';
        if (!octal) {
            text += field[i];
            continue;
        }
        text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
        i += 3;
    }
    return text;
}

// udev writes the bytes of a label that do not suit a file name as "\xHH".
std::string UnescapeHex(std::string_view name) {
    std::string text;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' &&
            HexValue(name[i + 2]) >= 0 && HexValue(name[i + 3]) >= 0) {
            text += static_cast<char>(HexValue(name[i + 2]) * 16 + HexValue(name[i + 3]));
            i += 3;
        } else {
            text += name[i];
        }
    }
    return text;
}

std::vector<Mount> ReadMounts(const std::string& table) {
    std::error_code error;
    const auto bytes = ReadWholeFile(table, kMaxMountTableSize, error);
    std::vector<Mount> mounts;
    if (!bytes) return mounts;
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const std::size_t first = line.find(' ');
        if (first == std::string_view::npos) continue;
        const std::size_t second = line.find(' ', first + 1);
        const std::string_view mountPoint =
            line.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
        mounts.push_back({UnescapeOctal(line.substr(0, first)), UnescapeOctal(mountPoint)});
    }
    return mounts;
}

bool IsBelow(std::string_view path, std::string_view folder) {
    if (folder == "/") return !path.empty() && path.front() == '/';
    return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

// The resolved path of the file, else of the nearest folder above it that
// exists: a listed recording need not exist.
std::string ResolvedPath(std::string path) {
    while (!path.empty()) {
        if (const auto resolved = CanonicalPath(path)) return *resolved;
        const std::size_t slash = path.find_last_of('/');
        if (slash == std::string::npos) break;
        path.erase(slash == 0 ? 1 : slash);
        if (path == "/") return path;
    }
    return path;
}

// The last mount covering path wins: a later mount over the same folder hides
// the earlier one.
std::optional<Mount> MountHolding(const std::string& path, const std::vector<Mount>& mounts) {
    std::optional<Mount> best;
    for (const Mount& mount : mounts)
        if (IsBelow(path, mount.MountPoint) && (!best || mount.MountPoint.size() >= best->MountPoint.size()))
            best = mount;
    return best;
}

// Every name in the folder: the links there point at devices, which a
// listing of files would leave out.
std::vector<std::string> LinkNames(const std::string& folder) {
    std::vector<std::string> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return names;
    while (const dirent* item = ::readdir(dir.get())) {
        const std::string_view name = item->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    return names;
}

std::string LabelOfDevice(const std::string& device, const std::string& byLabelFolder) {
    if (device.empty() || device.front() != '/') return {};
    const auto resolvedDevice = CanonicalPath(device);
    if (!resolvedDevice) return {};
    for (const std::string& name : LinkNames(byLabelFolder)) {
        const auto target = CanonicalPath(byLabelFolder + "/" + name);
        if (target && *target == *resolvedDevice) return UnescapeHex(name);
    }
    return {};
}

std::string RemovableMediaName(const std::string& mountPoint, const std::vector<std::string>& mediaFolders) {
    for (const std::string& folder : mediaFolders) {
        if (!IsBelow(mountPoint, folder) || mountPoint.size() <= folder.size() + 1) continue;
        return mountPoint.substr(mountPoint.find_last_of('/') + 1);
    }
    return {};
}

}  // namespace

std::string VolumeLabelFrom(const std::string& path, const MountSources& sources) {
    const auto mount = MountHolding(ResolvedPath(path), ReadMounts(sources.MountTable));
    if (!mount) return {};
    std::string label = LabelOfDevice(mount->Device, sources.ByLabelFolder);
    if (label.empty()) label = RemovableMediaName(mount->MountPoint, sources.RemovableMediaFolders);
    return label;
}

std::string VolumeLabelOf(const std::string& path) { return VolumeLabelFrom(path, MountSources{}); }

}  // namespace vudodu::platform
