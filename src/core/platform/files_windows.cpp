// Windows realisation of the file access of core: wide-character paths and
// the file functions of the system.
#include <algorithm>
#include <functional>

#include "platform/files.h"
#include "platform/file_write_faults.h"
#include "platform/files_native.h"
#include "platform/windows_text.h"

namespace vudodu::platform {
namespace {

std::optional<WIN32_FILE_ATTRIBUTE_DATA> Attributes(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(WidePath(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    return data;
}

bool IsFolderAttribute(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

std::uint64_t SizeOf(DWORD high, DWORD low) { return (static_cast<std::uint64_t>(high) << 32) | low; }

HANDLE OpenExisting(const std::string& path, DWORD access, DWORD flags = FILE_ATTRIBUTE_NORMAL) {
    return ::CreateFileW(WidePath(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, flags, nullptr);
}

// Reads until n bytes are in or the file ends; false on an error.
bool ReadFully(HANDLE file, std::uint8_t* data, std::size_t n, std::size_t& done) {
    done = 0;
    while (done < n) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(n - done, 1u << 30));
        DWORD got = 0;
        if (!::ReadFile(file, data + done, chunk, &got, nullptr)) return false;
        if (got == 0) break;
        done += got;
    }
    return true;
}

bool WriteFully(HANDLE file, const std::uint8_t* data, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(n - done, 1u << 30));
        DWORD put = 0;
        if (!::WriteFile(file, data + done, chunk, &put, nullptr) || put == 0) return false;
        done += put;
    }
    return true;
}

bool SeekTo(HANDLE file, std::uint64_t offset) {
    LARGE_INTEGER position{};
    position.QuadPart = static_cast<LONGLONG>(offset);
    return ::SetFilePointerEx(file, position, nullptr, FILE_BEGIN) != 0;
}

}  // namespace

std::vector<DirectoryEntry> native::ReadDirectoryEntries(const std::string& folder, const NameFilter& wanted,
                                                         std::error_code& error) {
    std::vector<DirectoryEntry> entries;
    const std::wstring pattern = WidePath(folder.empty() ? std::string(".") : folder) + L"\\*";
    WIN32_FIND_DATAW item{};
    const HANDLE find = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &item, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) {
        error = LastWindowsError();
        return entries;
    }
    do {
        const std::wstring name = item.cFileName;
        if (name == L"." || name == L"..") continue;
        if (item.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DEVICE)) continue;
        DirectoryEntry entry;
        entry.Name = Utf8(name);
        if (wanted && !wanted(entry.Name)) continue;
        entry.IsDirectory = IsFolderAttribute(item.dwFileAttributes);
        entry.Size = entry.IsDirectory ? 0 : SizeOf(item.nFileSizeHigh, item.nFileSizeLow);
        entry.LastWrite = FromFiletime(item.ftLastWriteTime);
        entries.push_back(std::move(entry));
    } while (::FindNextFileW(find, &item));
    const DWORD end = ::GetLastError();
    ::FindClose(find);
    if (end != ERROR_NO_MORE_FILES) error = WindowsError(end);
    return entries;
}

// Windows compares the names of a folder without regard to case.
bool FolderIgnoresCase(const std::string&) { return true; }

bool IsRegularFile(const std::string& path) {
    const auto data = Attributes(path);
    return data && !IsFolderAttribute(data->dwFileAttributes);
}

bool IsDirectory(const std::string& path) {
    const auto data = Attributes(path);
    return data && IsFolderAttribute(data->dwFileAttributes);
}

std::optional<std::uint64_t> FileSize(const std::string& path) {
    const auto data = Attributes(path);
    if (!data || IsFolderAttribute(data->dwFileAttributes)) return std::nullopt;
    return SizeOf(data->nFileSizeHigh, data->nFileSizeLow);
}

std::optional<FileTimes> GetFileTimes(const std::string& path, std::error_code& error) {
    error.clear();
    OwnedHandle file(OpenExisting(path, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS));
    FILETIME creation{}, access{}, write{};
    if (!file || !::GetFileTime(file.get(), &creation, &access, &write)) {
        error = LastWindowsError();
        return std::nullopt;
    }
    FileTimes times;
    if (const auto ticks = FromFiletime(creation)) times.Creation = ticks;
    times.Access = FromFiletime(access);
    times.Write = FromFiletime(write);
    return times;
}

bool SetFileTimes(const std::string& path, const FileTimes& times, std::error_code& error) {
    error.clear();
    if (WriteFaultInjected(WriteCall::SetTimes, error)) return false;
    OwnedHandle file(OpenExisting(path, FILE_WRITE_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS));
    FILETIME creation{}, access{}, write{};
    if (times.Creation) creation = ToFiletime(*times.Creation);
    if (times.Access) access = ToFiletime(*times.Access);
    if (times.Write) write = ToFiletime(*times.Write);
    if (!file || !::SetFileTime(file.get(), times.Creation ? &creation : nullptr, times.Access ? &access : nullptr,
                                times.Write ? &write : nullptr)) {
        error = LastWindowsError();
        return false;
    }
    return true;
}

bool MoveFile(const std::string& from, const std::string& to, std::error_code& error) {
    error.clear();
    if (WriteFaultInjected(WriteCall::Move, error)) return false;
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the target exists.
    if (::MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(), 0)) return true;
    error = LastWindowsError();
    return false;
}

std::optional<std::size_t> ReadFileStart(const std::string& path, std::span<std::uint8_t> into,
                                         std::error_code& error) {
    error.clear();
    OwnedHandle file(OpenExisting(path, GENERIC_READ));
    std::size_t got = 0;
    if (!file || !ReadFully(file.get(), into.data(), into.size(), got)) {
        error = LastWindowsError();
        return std::nullopt;
    }
    return got;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::uint64_t maxSize,
                                                       std::error_code& error) {
    error.clear();
    OwnedHandle file(OpenExisting(path, GENERIC_READ));
    LARGE_INTEGER size{};
    if (!file || !::GetFileSizeEx(file.get(), &size)) {
        error = LastWindowsError();
        return std::nullopt;
    }
    if (static_cast<std::uint64_t>(size.QuadPart) > maxSize) {
        error = std::make_error_code(std::errc::file_too_large);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size.QuadPart));
    std::size_t got = 0;
    if (!ReadFully(file.get(), bytes.data(), bytes.size(), got)) {
        error = LastWindowsError();
        return std::nullopt;
    }
    bytes.resize(got);
    return bytes;
}

bool native::WriteInPlace(const std::string& path, std::uint64_t offset, std::span<const std::uint8_t> bytes,
                          std::error_code& error) {
    OwnedHandle file(OpenExisting(path, GENERIC_WRITE));
    if (!file || !SeekTo(file.get(), offset) || !WriteFully(file.get(), bytes.data(), bytes.size())) {
        error = LastWindowsError();
        return false;
    }
    return true;
}

namespace {

// fill writes a temporary file beside path (named in UTF-8); once it reports
// success the temporary file takes the file's place. ReplaceFileW keeps the
// old file's attributes and security; a new file has nothing to replace and
// takes its name by a move.
bool ReplaceThroughTemporary(const std::string& path, const std::function<std::error_code(const std::string&)>& fill,
                             std::error_code& error) {
    const std::wstring target = WidePath(path);
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && IsFolderAttribute(attributes)) {
        error = std::make_error_code(std::errc::is_a_directory);  // never put a file in a folder's place
        return false;
    }
    const std::string temporary = path + ".tmp" + std::to_string(::GetCurrentProcessId());
    const std::wstring wideTemporary = WidePath(temporary);
    error = fill(temporary);
    bool ok = !error;
    if (ok) {
        ok = attributes != INVALID_FILE_ATTRIBUTES
                 ? ::ReplaceFileW(target.c_str(), wideTemporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                                  nullptr, nullptr)
                 : ::MoveFileExW(wideTemporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
        if (!ok) error = LastWindowsError();
    }
    if (!ok) ::DeleteFileW(wideTemporary.c_str());
    return ok;
}

OwnedHandle CreateEmptyFile(const std::string& path) {
    return OwnedHandle(::CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
}

}  // namespace

bool WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes, std::error_code& error) {
    error.clear();
    if (WriteFaultInjected(WriteCall::Replace, error)) return false;
    return ReplaceThroughTemporary(
        path,
        [&](const std::string& temporary) -> std::error_code {
            OwnedHandle file = CreateEmptyFile(temporary);
            if (file && WriteFully(file.get(), bytes.data(), bytes.size()) && ::FlushFileBuffers(file.get())) return {};
            return LastWindowsError();
        },
        error);
}

bool WriteFileThrough(const std::string& path, const std::function<std::error_code(const std::string& temporary)>& writer,
                      std::error_code& error) {
    error.clear();
    if (WriteFaultInjected(WriteCall::Replace, error)) return false;
    return ReplaceThroughTemporary(
        path,
        [&](const std::string& temporary) -> std::error_code {
            if (!CreateEmptyFile(temporary)) return LastWindowsError();
            return writer(temporary);
        },
        error);
}

std::string ErrorText(const std::error_code& error) {
    if (error.category() != std::system_category()) return error.message();
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(error.value()), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text(buffer ? buffer : L"", length);
    ::LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.')) text.pop_back();
    return text.empty() ? error.message() : Utf8(text);
}

}  // namespace vudodu::platform
