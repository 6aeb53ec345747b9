// Windows realisation of the sequential file reader, over the C runtime's
// descriptors of a file opened by its wide-character name.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/file_reader.h"
#include "platform/file_errors.h"
#include "platform/files.h"
#include "platform/windows_text.h"

namespace vudodu::platform {

FileReader::~FileReader() { Close(); }

bool FileReader::Open(const std::string& path, std::error_code& error) {
    Close();
    error.clear();
    if (IsDirectory(path)) {
        error = std::make_error_code(std::errc::is_a_directory);
        return false;
    }
    handle_ = ::_wopen(WidePath(path).c_str(), _O_RDONLY | _O_BINARY | _O_SEQUENTIAL | _O_NOINHERIT);
    if (handle_ < 0) {
        error = {errno, std::generic_category()};
        return false;
    }
    // Only a file on a disk is read: a pipe or a device (CON, NUL) would
    // block the scan or never end.
    if (::GetFileType(reinterpret_cast<HANDLE>(::_get_osfhandle(handle_))) != FILE_TYPE_DISK) {
        error = make_error_code(FileRefusal::NotRegularFile);
        Close();
        return false;
    }
    bytesRead_ = 0;
    return true;
}

void FileReader::Close() {
    if (handle_ >= 0) ::_close(handle_);
    handle_ = -1;
}

std::size_t FileReader::ReadSome(std::span<std::uint8_t> into, std::error_code& error) {
    const auto chunk = static_cast<unsigned>(std::min<std::size_t>(into.size(), INT_MAX));
    const int got = ::_read(handle_, into.data(), chunk);
    if (got >= 0) return static_cast<std::size_t>(got);
    error = {errno, std::generic_category()};
    return 0;
}

bool FileReader::Seek(std::uint64_t position, std::error_code& error) {
    error.clear();
    if (handle_ < 0 || ::_lseeki64(handle_, static_cast<__int64>(position), SEEK_SET) < 0) {
        error = handle_ < 0 ? std::make_error_code(std::errc::bad_file_descriptor)
                            : std::error_code{errno, std::generic_category()};
        return false;
    }
    return true;
}

std::optional<std::uint64_t> FileReader::Size() const {
    struct _stat64 st {};
    if (handle_ < 0 || ::_fstat64(handle_, &st) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

}  // namespace vudodu::platform
