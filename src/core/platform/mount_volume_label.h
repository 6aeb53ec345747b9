#pragma once
// How Linux tells the label of the file system that holds a path. A file
// system is mounted from a device; udev keeps a link named after the label of
// every labelled device in /dev/disk/by-label (a blank in the name written as
// "\x20"). A file system without such a link that is mounted below a folder
// of removable media (/media/USER/NAME, /run/media/USER/NAME) was named by
// the desktop after its label, so the last folder of the mount point serves.
// The places are passed in so that a test needs no real mounts.

#include <string>
#include <vector>

namespace vudodu::platform {

struct MountSources {
    std::string MountTable = "/proc/self/mounts";  // "device mountpoint type options …", octal escapes
    std::string ByLabelFolder = "/dev/disk/by-label";
    std::vector<std::string> RemovableMediaFolders = {"/media", "/run/media"};
};

std::string VolumeLabelFrom(const std::string& path, const MountSources& sources);

}  // namespace vudodu::platform
