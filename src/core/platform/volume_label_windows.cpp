// Windows realisation of the volume label: the label of the volume whose
// root holds the path, so a file on a mounted folder gives that volume's.
#include <algorithm>

#include "platform/volume_label.h"
#include "platform/windows_text.h"

namespace vudodu::platform {

std::string VolumeLabelOf(const std::string& path) {
    const std::wstring wide = WidePath(path);
    if (wide.empty()) return {};
    // The root is never longer than the full path with a closing backslash.
    std::wstring root(std::max<std::size_t>(wide.size(), MAX_PATH) + 2, L'\0');
    if (!::GetVolumePathNameW(wide.c_str(), root.data(), static_cast<DWORD>(root.size()))) return {};
    wchar_t label[MAX_PATH + 1] = {};
    if (!::GetVolumeInformationW(root.c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0))
        return {};
    return Utf8(label);
}

}  // namespace vudodu::platform
