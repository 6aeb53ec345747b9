#pragma once
// Helpers of the Windows realisation: the UTF-8 paths and texts of core as
// the UTF-16 strings of the Windows API, and the system's error codes.

#include <windows.h>
// The system's name of MoveFileA/W would rename platform::MoveFile.
#undef MoveFile

#include <string>
#include <string_view>
#include <system_error>

namespace vudodu::platform {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);
// A path for the wide-character file functions; forward slashes become
// backslashes, the separators the system's own dialogs show.
std::wstring WidePath(std::string_view utf8);

std::error_code LastWindowsError();
std::error_code WindowsError(DWORD code);

inline std::uint64_t FromFiletime(const FILETIME& time) {
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}
inline FILETIME ToFiletime(std::uint64_t ticks) {
    return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

// Closes a handle of the file functions when it goes out of scope.
class OwnedHandle {
public:
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    ~OwnedHandle() {
        if (*this) ::CloseHandle(handle_);
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    HANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }

private:
    HANDLE handle_;
};

}  // namespace vudodu::platform
