// Windows realisation of the file access of core: wide-character paths and
// the file functions of the system.
#include <algorithm>
#include <functional>

#include "platform/files.h"
#include "platform/file_errors.h"
#include "platform/file_reader.h"
#include "platform/file_write_faults.h"
#include "platform/files_native.h"
#include "platform/input_files.h"
#include "platform/temporary_files.h"
#include "platform/windows_text.h"

namespace vudodu::platform {
namespace {

// Returns nothing when the query fails for any reason, whether the file is missing or access is
// denied, so callers cannot tell these cases apart.
std::optional<WIN32_FILE_ATTRIBUTE_DATA> Attributes(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(WidePath(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    return data;
}

bool IsFolderAttribute(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

// Joins the two 32-bit halves. For example, high 1 and low 5 give 4294967301.
std::uint64_t SizeOf(DWORD high, DWORD low) { return (static_cast<std::uint64_t>(high) << 32) | low; }

// The share flags let other processes read, write, rename or delete the file while this handle is
// open.
HANDLE OpenExisting(const std::string& path, DWORD access, DWORD flags = FILE_ATTRIBUTE_NORMAL) {
    return ::CreateFileW(WidePath(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, flags, nullptr);
}

// Reads until n bytes are in or the file ends; false on an error.
bool ReadFully(HANDLE file, std::uint8_t* data, std::size_t n, std::size_t& done) {
    done = 0;
    while (done < n) {
        // ReadFile takes a DWORD count, so each call asks for at most 1 GiB. A 3 GiB request takes
        // three calls.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(n - done, 1u << 30));
        DWORD got = 0;
        if (!::ReadFile(file, data + done, chunk, &got, nullptr)) return false;
        // Zero bytes read means end of file. The result is then true, with done smaller than n.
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
        // A write that reports zero bytes counts as failure, so the loop cannot spin without
        // making progress.
        if (!::WriteFile(file, data + done, chunk, &put, nullptr) || put == 0) return false;
        done += put;
    }
    return true;
}

// Only a file on a disk is read: a pipe or a device (CON, NUL) would block
// the reader or never end.
HANDLE OpenRegularForReading(const std::string& path, std::error_code& error) {
    const HANDLE file = OpenExisting(path, GENERIC_READ);
    if (file == INVALID_HANDLE_VALUE) {
        // The invalid handle is still returned below; error tells the caller why.
        error = LastWindowsError();
    } else if (::GetFileType(file) != FILE_TYPE_DISK) {
        ::CloseHandle(file);
        error = make_error_code(FileRefusal::NotRegularFile);
        return INVALID_HANDLE_VALUE;
    }
    return file;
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
    // An empty folder means the current folder. The pattern "folder\*" matches every name in it.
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
        // Hidden entries and entries with the device attribute are left out of the listing.
        if (item.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DEVICE)) continue;
        DirectoryEntry entry;
        entry.Name = Utf8(name);
        // The filter sees only the UTF-8 name and runs before the other fields are filled.
        if (wanted && !wanted(entry.Name)) continue;
        entry.IsDirectory = IsFolderAttribute(item.dwFileAttributes);
        // Folders always report size 0.
        entry.Size = entry.IsDirectory ? 0 : SizeOf(item.nFileSizeHigh, item.nFileSizeLow);
        entry.LastWrite = FromFiletime(item.ftLastWriteTime);
        entries.push_back(std::move(entry));
    } while (::FindNextFileW(find, &item));
    // The last error is read before FindClose, which could change it. ERROR_NO_MORE_FILES marks
    // the normal end; any other code keeps the entries read so far and reports the error. error is
    // never cleared here.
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

bool IsSpecialFile(const std::string& path) {
    const auto data = Attributes(path);
    // A missing file yields no attributes and falls through to the open, which then fails and
    // returns false.
    if (data && IsFolderAttribute(data->dwFileAttributes)) return false;
    // Devices (NUL, CON) and pipes answer the attribute query in many ways;
    // the type of an open handle tells them from a file on a disk.
    OwnedHandle file(OpenExisting(path, FILE_READ_ATTRIBUTES));
    return file && ::GetFileType(file.get()) != FILE_TYPE_DISK;
}

std::optional<std::uint64_t> FileSize(const std::string& path) {
    const auto data = Attributes(path);
    if (!data || IsFolderAttribute(data->dwFileAttributes)) return std::nullopt;
    return SizeOf(data->nFileSizeHigh, data->nFileSizeLow);
}

std::optional<FileTimes> GetFileTimes(const std::string& path, std::error_code& error) {
    error.clear();
    // FILE_FLAG_BACKUP_SEMANTICS is needed to open a folder, so folders also report their times.
    OwnedHandle file(OpenExisting(path, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS));
    FILETIME creation{}, access{}, write{};
    if (!file || !::GetFileTime(file.get(), &creation, &access, &write)) {
        error = LastWindowsError();
        return std::nullopt;
    }
    FileTimes times;
    // Creation is set only when the conversion yields a value. Access and Write take whatever
    // FromFiletime returns.
    if (const auto ticks = FromFiletime(creation)) times.Creation = ticks;
    times.Access = FromFiletime(access);
    times.Write = FromFiletime(write);
    return times;
}

bool SetFileTimes(const std::string& path, const FileTimes& times, std::error_code& error) {
    error.clear();
    // An injected fault returns before any handle is opened.
    if (WriteFaultInjected(WriteCall::SetTimes, error)) return false;
    OwnedHandle file(OpenExisting(path, FILE_WRITE_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS));
    FILETIME creation{}, access{}, write{};
    if (times.Creation) creation = ToFiletime(*times.Creation);
    if (times.Access) access = ToFiletime(*times.Access);
    if (times.Write) write = ToFiletime(*times.Write);
    // A null pointer makes SetFileTime leave that time unchanged, so only the members present in
    // times are written.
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
    // The injected fault is checked before error is cleared and before the file is opened.
    if (ActiveReadFaults().FailFileStarts) {
        error = std::make_error_code(std::errc::io_error);
        return std::nullopt;
    }
    error.clear();
    OwnedHandle file(OpenRegularForReading(path, error));
    if (!file) return std::nullopt;
    std::size_t got = 0;
    if (!ReadFully(file.get(), into.data(), into.size(), got)) {
        error = LastWindowsError();
        return std::nullopt;
    }
    // The count may be less than into.size() when the file is shorter. An empty span reads nothing
    // and gives 0.
    return got;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::uint64_t maxSize,
                                                       std::error_code& error) {
    error.clear();
    OwnedHandle file(OpenRegularForReading(path, error));
    if (!file) return std::nullopt;
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size)) {
        error = LastWindowsError();
        return std::nullopt;
    }
    // The size is checked before the buffer is allocated, so an oversized file costs no memory.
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
    // The file may have shrunk between the size query and the read. A file that grew is read only
    // up to its earlier size.
    bytes.resize(got);
    return bytes;
}

// The file is not truncated, so bytes past offset plus the length of bytes stay as they were. No
// temporary file is used.
bool native::WriteInPlace(const std::string& path, std::uint64_t offset, std::span<const std::uint8_t> bytes,
                          std::error_code& error) {
    OwnedHandle file(OpenExisting(path, GENERIC_WRITE));
    if (!file || !SeekTo(file.get(), offset) || !WriteFully(file.get(), bytes.data(), bytes.size())) {
        error = LastWindowsError();
        return false;
    }
    return true;
}

std::optional<FileIdentity> native::IdentityOf(const std::string& path) {
    OwnedHandle file(OpenExisting(path, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file || !::GetFileInformationByHandle(file.get(), &info)) return std::nullopt;
    // Volume serial and file index are shared by every hard link and by every path that leads to
    // the file through a link, which is what the input check relies on.
    return FileIdentity{info.dwVolumeSerialNumber, SizeOf(info.nFileIndexHigh, info.nFileIndexLow)};
}

namespace {

// The name the system resolved for an open file, without the "\\?\" prefix of
// its long form.
std::optional<std::string> FinalPathOf(HANDLE file) {
    // The call returns the length without the terminator when the name fits. Otherwise it returns
    // the size it needs including the terminator, so the buffer is grown and the call repeated.
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()),
                                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) return std::nullopt;
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        name.resize(length + 1);
    }
    // "\\?\UNC\server\share" becomes "\\server\share" (8 characters are dropped), and "\\?\C:\a"
    // becomes "C:\a".
    if (name.starts_with(L"\\\\?\\UNC\\")) name = L"\\\\" + name.substr(8);
    else if (name.starts_with(L"\\\\?\\")) name = name.substr(4);
    return Utf8(name);
}

}  // namespace

// A file on a disk is replaced by a new one, a pipe or a character device
// (NUL, CON) takes the bytes as they are, a folder is refused.
bool native::ResolveWriteTarget(const std::string& path, WriteTarget& target, std::error_code& error) {
    target.Path = path;
    OwnedHandle file(OpenExisting(path, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS));
    if (!file) {
        const DWORD code = ::GetLastError();
        // Only a missing file counts as new, with Path unchanged. A missing parent folder or a
        // denied access is returned as an error.
        if (code == ERROR_FILE_NOT_FOUND) return true;  // a new file
        error = WindowsError(code);
        return false;
    }
    const DWORD type = ::GetFileType(file.get());
    // Pipes and character devices are accepted before the identity check, so writing to NUL is
    // never refused as an input.
    if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
        target.Direct = true;
        return true;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file.get(), &info)) {
        error = LastWindowsError();
        return false;
    }
    // The input check comes before the folder and type checks, so an output that names an input is
    // always reported as such.
    if (ProtectedInputWith({info.dwVolumeSerialNumber, SizeOf(info.nFileIndexHigh, info.nFileIndexLow)})) {
        error = make_error_code(FileRefusal::OutputIsInput);
        return false;
    }
    if (IsFolderAttribute(info.dwFileAttributes)) {
        error = std::make_error_code(std::errc::is_a_directory);  // never put a file in a folder's place
        return false;
    }
    if (type != FILE_TYPE_DISK) {
        error = make_error_code(FileRefusal::NotRegularFile);
        return false;
    }
    // The handle followed a symbolic link: the file it leads to is replaced, not the link.
    const DWORD own = ::GetFileAttributesW(WidePath(path).c_str());
    if (own != INVALID_FILE_ATTRIBUTES && (own & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        if (const auto final = FinalPathOf(file.get())) target.Path = *final;
    return true;
}

namespace {

bool WriteDirectly(const std::string& target, const std::function<bool(HANDLE)>& put, std::error_code& error) {
    OwnedHandle file(OpenExisting(target, GENERIC_WRITE));
    // The error is taken from the last Windows call, which may lie inside put.
    if (!file || !put(file.get())) {
        error = LastWindowsError();
        return false;
    }
    return true;
}

// Copies a written temporary file into a pipe or device.
bool CopyInto(HANDLE out, const std::string& from) {
    OwnedHandle in(OpenExisting(from, GENERIC_READ));
    if (!in) return false;
    // 64 KiB buffer. A partial last chunk is written, and the next read gives 0, which ends the
    // copy with success.
    std::vector<std::uint8_t> buffer(1 << 16);
    for (;;) {
        std::size_t got = 0;
        if (!ReadFully(in.get(), buffer.data(), buffer.size(), got)) return false;
        if (got == 0) return true;
        if (!WriteFully(out, buffer.data(), got)) return false;
    }
}

OwnedHandle CreateEmptyFile(const std::string& path) {
    // Share mode 0 keeps the file exclusive while the handle is open, and CREATE_ALWAYS empties
    // any temporary file left from an earlier run.
    return OwnedHandle(::CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
}

// fill writes a temporary file beside the target (named in UTF-8), watched
// so that Ctrl+C does not leave it behind; once it reports success the
// temporary file takes the file's place, or its bytes go into a pipe or
// device. ReplaceFileW keeps the old file's attributes and security; a new
// file has nothing to replace and takes its name by a move.
bool ReplaceThroughTemporary(const native::WriteTarget& target,
                             const std::function<std::error_code(const std::string&)>& fill, std::error_code& error) {
    const std::wstring wideTarget = WidePath(target.Path);
    // Existence is checked before fill runs, so the choice between replacing and moving reflects
    // the target as it was at the start.
    const bool exists = ::GetFileAttributesW(wideTarget.c_str()) != INVALID_FILE_ATTRIBUTES;
    // For example, "out.wav" written by process 1234 uses "out.wav.tmp1234".
    const std::string temporary = target.Path + ".tmp" + std::to_string(::GetCurrentProcessId());
    const std::wstring wideTemporary = WidePath(temporary);
    // watched stays registered for the whole call, so a console event during fill or the
    // replacement can remove the temporary file.
    const TemporaryFileEntry watched(temporary);
    error = fill(temporary);
    bool ok = !error;
    if (ok && target.Direct) {
        // The temporary file is removed whether or not the copy succeeded.
        ok = WriteDirectly(target.Path, [&](HANDLE out) { return CopyInto(out, temporary); }, error);
        ::DeleteFileW(wideTemporary.c_str());
        return ok;
    }
    if (ok) {
        ok = exists ? ::ReplaceFileW(wideTarget.c_str(), wideTemporary.c_str(), nullptr,
                                     REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                    : ::MoveFileExW(wideTemporary.c_str(), wideTarget.c_str(), MOVEFILE_WRITE_THROUGH);
        if (!ok) error = LastWindowsError();
    }
    // On any failure, including a failed fill, the temporary file is removed and the target keeps
    // its old bytes.
    if (!ok) ::DeleteFileW(wideTemporary.c_str());
    return ok;
}

}  // namespace

bool native::WriteBytes(const WriteTarget& target, std::span<const std::uint8_t> bytes, std::error_code& error) {
    if (target.Direct)
        return WriteDirectly(target.Path, [&](HANDLE file) { return WriteFully(file, bytes.data(), bytes.size()); },
                             error);
    // The data is flushed before the handle is closed at the end of the lambda. The closing
    // matters because the exclusive share mode would make ReplaceFileW fail while the handle is
    // still open.
    return ReplaceThroughTemporary(
        target,
        [&](const std::string& temporary) -> std::error_code {
            OwnedHandle file = CreateEmptyFile(temporary);
            if (file && WriteFully(file.get(), bytes.data(), bytes.size()) && ::FlushFileBuffers(file.get())) return {};
            return LastWindowsError();
        },
        error);
}

bool native::WriteThroughWriter(const WriteTarget& target,
                                const std::function<std::error_code(const std::string& temporary)>& writer,
                                std::error_code& error) {
    return ReplaceThroughTemporary(
        target,
        [&](const std::string& temporary) -> std::error_code {
            // The handle is closed at the end of this statement, so writer gets an existing empty
            // file it can open itself.
            if (!CreateEmptyFile(temporary)) return LastWindowsError();
            return writer(temporary);
        },
        error);
}

// The result is ignored; a missing file is not an error here.
void native::RemoveFileQuietly(const char* path) { ::DeleteFileW(WidePath(path).c_str()); }

namespace {

// Ctrl+C, Ctrl+Break or a closed console: the temporary files go, then the
// system's own handler ends the process.
BOOL WINAPI RemoveTemporaryFilesOnEvent(DWORD) {
    RemoveTemporaryFilesNow();
    // FALSE passes the event on to the next handler, which ends the process.
    return FALSE;
}

}  // namespace

// TRUE adds the handler to the process's list and keeps any handlers already there.
void native::RemoveTemporaryFilesOnTermination() { ::SetConsoleCtrlHandler(RemoveTemporaryFilesOnEvent, TRUE); }

std::string ErrorText(const std::error_code& error) {
    // Only system-category codes are looked up in the Windows message table; other categories keep
    // their own messages.
    if (error.category() != std::system_category()) return error.message();
    wchar_t* buffer = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address
    // through the pointer that is passed, which is why &buffer is cast. Language 0 uses the
    // system's default lookup order.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(error.value()), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // A failed lookup returns length 0 and a null buffer, giving an empty text and the fallback
    // below.
    std::wstring text(buffer ? buffer : L"", length);
    ::LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.')) text.pop_back();
    return text.empty() ? error.message() : Utf8(text);
}

}  // namespace vudodu::platform
