// Windows realisation of the user's folders: the system's known folders.
#include "platform/windows_text.h"  // windows.h before the other system headers

#include <shlobj.h>

#include "platform/user_folders.h"

namespace vudodu::platform {
namespace {

std::string KnownFolder(REFKNOWNFOLDERID id) {
    wchar_t* path = nullptr;
    std::string folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path))) folder = Utf8(path);
    ::CoTaskMemFree(path);
    while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder;
}

}  // namespace

std::string HomeFolder() { return KnownFolder(FOLDERID_Profile); }

// The roaming application data, where programs keep their users' settings.
std::string ConfigFolder() { return KnownFolder(FOLDERID_RoamingAppData); }

std::string UserDirectoryPath(UserDirectory directory) {
    switch (directory) {
        case UserDirectory::Documents: return KnownFolder(FOLDERID_Documents);
        case UserDirectory::Pictures: return KnownFolder(FOLDERID_Pictures);
        case UserDirectory::Videos: return KnownFolder(FOLDERID_Videos);
    }
    return {};
}

}  // namespace vudodu::platform
