// POSIX (Linux) realisation of the sequential file reader.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_reader.h"
#include "platform/file_errors.h"

namespace vudodu::platform {

FileReader::~FileReader() { Close(); }

bool FileReader::Open(const std::string& path, std::error_code& error) {
    Close();
    error.clear();
    // A pipe is opened without waiting for a writer; only a regular file is
    // read: a pipe would block the scan and a device such as /dev/zero never ends.
    handle_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (handle_ < 0) {
        error = {errno, std::generic_category()};
        return false;
    }
    struct stat st {};
    if (::fstat(handle_, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = st.st_mode == 0            ? std::error_code{errno, std::generic_category()}
                : S_ISDIR(st.st_mode)      ? std::make_error_code(std::errc::is_a_directory)
                                           : make_error_code(FileRefusal::NotRegularFile);
        Close();
        return false;
    }
    ::fcntl(handle_, F_SETFL, ::fcntl(handle_, F_GETFL) & ~O_NONBLOCK);
    ::posix_fadvise(handle_, 0, 0, POSIX_FADV_SEQUENTIAL);
    bytesRead_ = 0;
    return true;
}

void FileReader::Close() {
    if (handle_ >= 0) ::close(handle_);
    handle_ = -1;
}

std::size_t FileReader::ReadSome(std::span<std::uint8_t> into, std::error_code& error) {
    for (;;) {
        const ssize_t got = ::read(handle_, into.data(), into.size());
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) {
            error = {errno, std::generic_category()};
            return 0;
        }
    }
}

bool FileReader::Seek(std::uint64_t position, std::error_code& error) {
    error.clear();
    if (handle_ < 0 || ::lseek(handle_, static_cast<off_t>(position), SEEK_SET) < 0) {
        error = handle_ < 0 ? std::make_error_code(std::errc::bad_file_descriptor)
                            : std::error_code{errno, std::generic_category()};
        return false;
    }
    return true;
}

std::optional<std::uint64_t> FileReader::Size() const {
    struct stat st {};
    if (handle_ < 0 || ::fstat(handle_, &st) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

}  // namespace vudodu::platform
