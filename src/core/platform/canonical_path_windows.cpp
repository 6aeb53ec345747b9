#include "platform/canonical_path.h"

#include <vector>

#include "platform/windows_text.h"

namespace vudodu::platform {

// The final name of the opened folder or file, with links and junctions
// followed, without the "\\?\" prefix the system puts before it.
std::optional<std::string> CanonicalPath(const std::string& path) {
    OwnedHandle file(::CreateFileW(WidePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file) return std::nullopt;
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()),
                                                         FILE_NAME_NORMALIZED);
        if (length == 0) return std::nullopt;
        if (length < buffer.size()) {
            std::wstring name(buffer.data(), length);
            if (name.starts_with(L"\\\\?\\UNC\\")) name = L"\\\\" + name.substr(8);
            else if (name.starts_with(L"\\\\?\\")) name = name.substr(4);
            return Utf8(name);
        }
        buffer.resize(length + 1);
    }
}

}  // namespace vudodu::platform
