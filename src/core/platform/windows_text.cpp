/*
 * Converts between core's UTF-8 text and the UTF-16 strings of the Windows API, and maps system
 * error codes onto portable conditions. Each conversion asks the system once for the length it
 * needs, then calls again to fill a string of exactly that size.
 */
#include "platform/windows_text.h"

#include <algorithm>
#include <climits>

namespace vudodu::platform {

std::wstring Wide(std::string_view utf8) {
    // The API takes an int length, so empty input or input longer than INT_MAX gives an empty
    // result.
    if (utf8.empty() || utf8.size() > INT_MAX) return {};
    const int size = static_cast<int>(utf8.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    // When the measuring call fails it returns 0, so the string stays empty rather than being
    // sized from a negative number.
    std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
    if (length > 0) ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8(std::wstring_view wide) {
    if (wide.empty() || wide.size() > INT_MAX) return {};
    const int size = static_cast<int>(wide.size());
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(std::max(length, 0)), '\0');
    if (length > 0) ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::wstring WidePath(std::string_view utf8) {
    std::wstring path = Wide(utf8);
    // "C:/data/a.ts" becomes "C:\data\a.ts".
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

// The errors that core tells apart are given as portable conditions, so that
// a test for a missing file reads the same on every platform.
std::error_code WindowsError(DWORD code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH: return std::make_error_code(std::errc::no_such_file_or_directory);
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return std::make_error_code(std::errc::file_exists);
        case ERROR_ACCESS_DENIED: return std::make_error_code(std::errc::permission_denied);
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return std::make_error_code(std::errc::no_space_on_device);
        // Codes with no portable match keep their number in the system category, so they compare
        // equal only to the same Windows code.
        default: return {static_cast<int>(code), std::system_category()};
    }
}

// Call right after the failing API call, before any other call can overwrite the thread's last
// error.
std::error_code LastWindowsError() { return WindowsError(::GetLastError()); }

}  // namespace vudodu::platform
