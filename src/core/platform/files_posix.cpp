// POSIX (Linux) realisation of the file access of core.
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/files.h"

#include "platform/file_errors.h"
#include "platform/file_reader.h"
#include "platform/file_write_faults.h"
#include "platform/files_native.h"
#include "platform/input_files.h"
#include "platform/temporary_files.h"

namespace vudodu::platform {
namespace {

// Seconds between 1601-01-01 and 1970-01-01.
constexpr std::int64_t kEpochDifferenceSeconds = 11644473600;
// Ten million 100-nanosecond ticks make one second.
constexpr std::int64_t kTicksPerSecond = 10000000;

// Shifts Unix seconds to the 1601 epoch and scales them to ticks, truncating nanoseconds to whole
// ticks; a time before 1601 gives 0. Example: 0 s and 150 ns give 11644473600 * 10000000 + 1 =
// 116444736000000001.
FileTime ToFileTime(std::int64_t seconds, std::int64_t nanoseconds) {
    const std::int64_t ticks = (seconds + kEpochDifferenceSeconds) * kTicksPerSecond + nanoseconds / 100;
    return ticks < 0 ? 0 : static_cast<FileTime>(ticks);
}

// The reverse of ToFileTime, down to whole ticks: 116444736000000001 gives tv_sec 0 and tv_nsec
// 100. A time between 1601 and 1970 gives a negative tv_sec with a non-negative tv_nsec.
timespec ToTimespec(FileTime time) {
    const auto ticks = static_cast<std::int64_t>(time);
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(ticks / kTicksPerSecond - kEpochDifferenceSeconds);
    ts.tv_nsec = static_cast<long>((ticks % kTicksPerSecond) * 100);
    return ts;
}

// Reads errno, so it must be called before any other call can change it.
std::error_code LastError() { return {errno, std::generic_category()}; }

// stat follows symbolic links: a link is judged by what it leads to, and a dangling link fails
// with errno set.
bool StatPath(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

}  // namespace

// The name filter runs before fstatat, so a rejected name costs no call for its metadata.
std::vector<DirectoryEntry> native::ReadDirectoryEntries(const std::string& folder, const NameFilter& wanted,
                                                         std::error_code& error) {
    std::vector<DirectoryEntry> entries;
    // An empty folder name means the current folder; the DIR is closed by the unique_ptr on every
    // return.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
    if (!dir) {
        error = LastError();
        return entries;
    }
    // Entries are examined relative to the open folder, so no full path is built per entry.
    const int dirFd = ::dirfd(dir.get());
    while (const dirent* item = ::readdir(dir.get())) {
        const std::string name = item->d_name;
        if (name.empty() || name[0] == '.') continue;  // ".", ".." and hidden names
        if (wanted && !wanted(name)) continue;
        struct stat st {};
        // Flags 0 follow links, so a link to a file or folder is listed as what it leads to.
        if (::fstatat(dirFd, name.c_str(), &st, 0) != 0) continue;  // dangling link, raced away
        if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) continue;
        DirectoryEntry entry;
        entry.Name = name;
        entry.IsDirectory = S_ISDIR(st.st_mode);
        // A folder gets size 0 whatever stat reports for it.
        entry.Size = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
        entry.LastWrite = ToFileTime(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return StatPath(path, st) && S_ISREG(st.st_mode);
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return StatPath(path, st) && S_ISDIR(st.st_mode);
}

// A path that cannot be examined, one that does not exist included, is not special.
bool IsSpecialFile(const std::string& path) {
    struct stat st {};
    return StatPath(path, st) && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

// Only a regular file has a size here; a folder or a missing path gives nothing.
std::optional<std::uint64_t> FileSize(const std::string& path) {
    struct stat st {};
    if (!StatPath(path, st) || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

// The birth time is asked for as well; the kernel sets STATX_BTIME in stx_mask only when the file
// system keeps one, so Creation stays absent otherwise.
std::optional<FileTimes> GetFileTimes(const std::string& path, std::error_code& error) {
    error.clear();
    struct statx sx {};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_ATIME | STATX_MTIME | STATX_BTIME, &sx) != 0) {
        error = LastError();
        return std::nullopt;
    }
    FileTimes times;
    if (sx.stx_mask & STATX_BTIME) times.Creation = ToFileTime(sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec);
    times.Access = ToFileTime(sx.stx_atime.tv_sec, sx.stx_atime.tv_nsec);
    times.Write = ToFileTime(sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec);
    return times;
}

bool SetFileTimes(const std::string& path, const FileTimes& times, std::error_code& error) {
    error.clear();
    // An absent time maps to UTIME_OMIT, which leaves that time as it is; Creation is never used
    // here.
    if (WriteFaultInjected(WriteCall::SetTimes, error)) return false;
    // utimensat takes the access time first, then the modification time.
    timespec spec[2];
    spec[0] = times.Access ? ToTimespec(*times.Access) : timespec{0, UTIME_OMIT};
    spec[1] = times.Write ? ToTimespec(*times.Write) : timespec{0, UTIME_OMIT};
    if (::utimensat(AT_FDCWD, path.c_str(), spec, 0) != 0) {
        error = LastError();
        return false;
    }
    return true;
}

// RENAME_NOREPLACE makes the existence test and the rename one step, failing with EEXIST when the
// target exists.
bool MoveFile(const std::string& from, const std::string& to, std::error_code& error) {
    error.clear();
    if (WriteFaultInjected(WriteCall::Move, error)) return false;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // EINVAL (the file system lacks the flag) and ENOSYS (the kernel lacks renameat2) fall back to
    // the test below; any other error, EEXIST included, is reported as it is.
    if (errno != EINVAL && errno != ENOSYS) {
        error = LastError();
        return false;
    }
    // A file system without RENAME_NOREPLACE: test, then rename.
    struct stat st {};
    // lstat, so that even a dangling link at the target counts as an existing name.
    if (::lstat(to.c_str(), &st) == 0) {
        error = std::make_error_code(std::errc::file_exists);
        return false;
    }
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        error = LastError();
        return false;
    }
    return true;
}

namespace {

// Owns one descriptor and closes it on destruction; a negative value means none. It cannot be
// copied, so a descriptor is never closed by two owners.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

// Reads until n bytes are in or the file ends; -1 on an error.
ssize_t ReadFully(int fd, std::uint8_t* data, std::size_t n, off_t offset) {
    std::size_t done = 0;
    while (done < n) {
        // pread at an explicit offset leaves the descriptor's file position alone; a short read
        // loops on from where it stopped, and EINTR retries.
        const ssize_t got = ::pread(fd, data + done, n - done, offset + static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        // Zero means end of file: the count read so far is returned, which can be less than n.
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

// The loop of ReadFully for writes: any error but EINTR ends it with false, leaving errno for the
// caller to read.
bool WriteFully(int fd, const std::uint8_t* data, std::size_t n, off_t offset) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t put = ::pwrite(fd, data + done, n - done, offset + static_cast<off_t>(done));
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// Opens a file for reading. A pipe is opened without waiting for a writer,
// and anything but a regular file is refused: a pipe or a device such as
// /dev/zero would block the reader or never end.
int OpenRegularForReading(const std::string& path, std::error_code& error) {
    // O_NONBLOCK lets open return at once on a pipe with no writer; O_NOCTTY keeps a terminal from
    // becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = LastError();
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // When fstat fails, st stays zero-filled, so a zero mode picks that failure's errno; the
        // whole choice is made before close can change errno.
        error = st.st_mode == 0       ? LastError()
                : S_ISDIR(st.st_mode) ? std::make_error_code(std::errc::is_a_directory)
                                      : make_error_code(FileRefusal::NotRegularFile);
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The non-blocking flag used only for the open has been cleared by now, so later reads of the
    // regular file wait as usual.
    return fd;
}

}  // namespace

// The volume type decides first, then the folder's own case-folding attribute. Every failure, a
// folder that cannot be opened included, gives false, so an unknown folder counts as one that
// tells case apart.
bool FolderIgnoresCase(const std::string& folder) {
    // Magic numbers of statfs(2): FAT, exFAT and the SMB/CIFS clients.
    constexpr unsigned long kMsdos = 0x4d44, kExfat = 0x2011bab0, kSmb = 0x517b, kCifs = 0xff534d42,
                            kSmb2 = 0xfe534d42;
    constexpr int kCaseFoldedFlag = 0x40000000;  // FS_CASEFOLD_FL of ext4 and f2fs folders
    // O_DIRECTORY makes anything but a folder fail to open.
    const FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) return false;
    struct statfs volume {};
    if (::fstatfs(fd.get(), &volume) == 0) {
        // The cast lets f_type be compared with the unsigned magic values whatever its own integer
        // type.
        switch (static_cast<unsigned long>(volume.f_type)) {
            case kMsdos:
            case kExfat:
            case kSmb:
            case kCifs:
            case kSmb2: return true;
            default: break;
        }
    }
    int flags = 0;
    // FS_IOC_GETFLAGS fails on a file system without attribute flags, which again gives false.
    return ::ioctl(fd.get(), FS_IOC_GETFLAGS, &flags) == 0 && (flags & kCaseFoldedFlag) != 0;
}

std::optional<std::size_t> ReadFileStart(const std::string& path, std::span<std::uint8_t> into,
                                         std::error_code& error) {
    // A test read fault set to fail file starts makes this fail with io_error before anything is
    // opened.
    if (ActiveReadFaults().FailFileStarts) {
        error = std::make_error_code(std::errc::io_error);
        return std::nullopt;
    }
    error.clear();
    FileDescriptor fd(OpenRegularForReading(path, error));
    if (!fd) return std::nullopt;
    // A file shorter than into gives its whole length; the rest of into is left as it was.
    const ssize_t got = ReadFully(fd.get(), into.data(), into.size(), 0);
    if (got < 0) {
        error = LastError();
        return std::nullopt;
    }
    return static_cast<std::size_t>(got);
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::uint64_t maxSize,
                                                       std::error_code& error) {
    error.clear();
    FileDescriptor fd(OpenRegularForReading(path, error));
    struct stat st {};
    // The size comes from the open descriptor, so it describes the very file that is then read.
    if (!fd) return std::nullopt;
    if (::fstat(fd.get(), &st) != 0) {
        error = LastError();
        return std::nullopt;
    }
    // The limit is checked before allocating, so an oversized file costs no memory; a file of
    // exactly maxSize passes.
    if (static_cast<std::uint64_t>(st.st_size) > maxSize) {
        error = std::make_error_code(std::errc::file_too_large);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
    const ssize_t got = ReadFully(fd.get(), bytes.data(), bytes.size(), 0);
    if (got < 0) {
        error = LastError();
        return std::nullopt;
    }
    // If the file shrank after fstat, the vector is cut to what was read; bytes added after fstat
    // are not read.
    bytes.resize(static_cast<std::size_t>(got));
    return bytes;
}

bool native::WriteInPlace(const std::string& path, std::uint64_t offset, std::span<const std::uint8_t> bytes,
                          std::error_code& error) {
    // Opened without O_CREAT or O_TRUNC, so a missing file fails and the length changes only where
    // the write runs past the end.
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    // When open fails, WriteFully is not called and the errno of the open is reported.
    if (!fd || !WriteFully(fd.get(), bytes.data(), bytes.size(), static_cast<off_t>(offset))) {
        error = LastError();
        return false;
    }
    return true;
}

// Device and inode number identify a file under any name or link that reaches it.
std::optional<FileIdentity> native::IdentityOf(const std::string& path) {
    struct stat st {};
    if (!StatPath(path, st)) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

namespace {

// The process's file mode mask. umask() can only be read by setting it, and a
// file that another thread creates in between would get no mask at all, so
// the mask is read where Linux shows it; kernels before 4.7 do not.
mode_t CurrentUmask() {
    // The "e" mode opens with close-on-exec; lines are scanned until one parses as "Umask:" with
    // an octal number.
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned long mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %lo", &mask) == 1;
        std::fclose(status);
        // Only the permission bits are kept.
        if (found) return static_cast<mode_t>(mask & 0777);
    }
    // Reached when the status file cannot be opened or has no Umask line.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// A replaced file keeps its permission bits; a new one gets the usual ones
// for a user's file.
void KeepPermissions(int fd, const std::string& path) {
    // The old mode masked with 07777 keeps the setuid, setgid and sticky bits along with the
    // permissions; a new file gets 0666 minus the mask, so 0644 under a mask of 022.
    struct stat old {};
    ::fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~CurrentUmask()));
}

// The name pattern of mkostemp for a hidden temporary file beside path.
std::string TemporaryPattern(const std::string& path) {
    // Example: "out/list.txt" gives "out/.list.txt.XXXXXX" and "list.txt" gives
    // ".list.txt.XXXXXX". Staying in the same folder keeps the later rename on one volume.
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "." + name + ".XXXXXX";
}

// Writes sequentially, as a pipe or a device takes its bytes.
bool WriteStream(int fd, const std::uint8_t* data, std::size_t n) {
    // Unlike WriteFully, uses write without an offset, since a pipe or a device has no position to
    // write at.
    std::size_t done = 0;
    while (done < n) {
        const ssize_t put = ::write(fd, data + done, n - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// Follows symbolic links to the name they lead to, which need not exist
// yet: replacing the file must not put a regular file in the link's place.
bool FollowLinks(const std::string& path, std::string& target, std::error_code& error) {
    // Each hop examines the current name with lstat; a name that is no link, or does not exist,
    // ends the walk with success, so a link to a file not yet made resolves to that file's name.
    constexpr int kMaxLinks = 40;  // as the system itself follows them
    target = path;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        // A link's st_size is the length of its target; 0 falls back to 255. The extra byte lets a
        // truncated readlink be detected.
        std::string linked(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(target.c_str(), linked.data(), linked.size());
        if (length < 0 || static_cast<std::size_t>(length) >= linked.size()) {
            error = length < 0 ? LastError() : std::make_error_code(std::errc::filename_too_long);
            return false;
        }
        linked.resize(static_cast<std::size_t>(length));
        const std::size_t slash = target.rfind('/');
        // An absolute link target replaces the name; a relative one is taken against the link's
        // own folder, so "a/link" leading to "b/file" gives "a/b/file".
        target = linked.starts_with('/') || slash == std::string::npos ? linked : target.substr(0, slash + 1) + linked;
    }
    // After 40 hops without reaching a name that is no link, the chain counts as a loop.
    error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return false;
}

}  // namespace

// After the links are followed, ENOENT from stat means a new file to create, with Direct left
// false.
bool native::ResolveWriteTarget(const std::string& path, WriteTarget& target, std::error_code& error) {
    if (!FollowLinks(path, target.Path, error)) return false;
    struct stat st {};
    if (!StatPath(target.Path, st)) {
        if (errno == ENOENT) return true;  // a new file
        error = LastError();
        return false;
    }
    const FileIdentity identity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    // The input check comes before the type checks, so even a pipe or device that is an input is
    // refused.
    if (ProtectedInputWith(identity)) {
        error = make_error_code(FileRefusal::OutputIsInput);
        return false;
    }
    if (S_ISREG(st.st_mode)) return true;
    // Direct is set only for a FIFO or a character device; a block device, a socket or a folder is
    // refused.
    if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) {
        target.Direct = true;
        return true;
    }
    error = S_ISDIR(st.st_mode) ? std::make_error_code(std::errc::is_a_directory)
                                : make_error_code(FileRefusal::NotRegularFile);
    return false;
}

namespace {

// A pipe without a reader fails at once (ENXIO) instead of waiting for one.
bool WriteDirectly(const std::string& target, const std::function<bool(int fd)>& put, std::error_code& error) {
    // O_NONBLOCK makes opening a FIFO with no reader fail with ENXIO; the flag is then cleared so
    // the writes themselves block as usual.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        error = LastError();
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    bool ok = put(fd);
    // errno of the failed put is read before close can change it.
    if (!ok) error = LastError();
    // A close error counts only when the writes succeeded, so the first error is the one kept.
    if (::close(fd) != 0 && ok) {
        error = LastError();
        ok = false;
    }
    return ok;
}

// Copies a written temporary file into a pipe or device.
bool CopyInto(int out, const std::string& from) {
    FileDescriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in) return false;
    // Copies in chunks of 64 KiB.
    std::vector<std::uint8_t> buffer(1 << 16);
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        // End of file ends the copy with success, a read error with failure.
        if (got <= 0) return got == 0;
        if (!WriteStream(out, buffer.data(), static_cast<std::size_t>(got))) return false;
    }
}

// A new hidden file beside target, watched so that Ctrl+C does not leave it
// behind; fill writes it (through fd or by its name). Once fill succeeds it
// takes the target's name in one step, or, for a pipe or device, its bytes
// are copied there. On a failure the temporary file is removed and the
// target stays as it was.
bool WriteThroughTemporary(const native::WriteTarget& target,
                           const std::function<std::error_code(int fd, const std::string&)>& fill,
                           std::error_code& error) {
    std::string temporary = TemporaryPattern(target.Path);
    // mkostemp creates the file exclusively and puts the chosen name in place of the X's in
    // temporary.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = LastError();
        return false;
    }
    const TemporaryFileEntry watched(temporary);
    // The mode is set before filling, so the file already has its final permissions when the
    // rename makes it visible; a direct target needs none.
    if (!target.Direct) KeepPermissions(fd, target.Path);
    error = fill(fd, temporary);
    // fsync before the rename puts the contents on disk before the name can lead to them; a direct
    // target is copied, not renamed, and skips it.
    if (!error && !target.Direct && ::fsync(fd) != 0) error = LastError();
    // close runs in every case; its error is kept only when nothing failed before.
    if (::close(fd) != 0 && !error) error = LastError();
    if (!error) {
        if (target.Direct) {
            std::error_code copyError;
            WriteDirectly(target.Path, [&](int out) { return CopyInto(out, temporary); }, copyError);
            error = copyError;
        } else if (::rename(temporary.c_str(), target.Path.c_str()) != 0) {
            error = LastError();
        }
    }
    // A direct target's temporary file is removed after the copy; a renamed one no longer exists
    // under its temporary name.
    if (error || target.Direct) ::unlink(temporary.c_str());
    return !error;
}

}  // namespace

// A pipe or a device takes the bytes straight, with no temporary file; anything else goes through
// a temporary file written from offset 0.
bool native::WriteBytes(const WriteTarget& target, std::span<const std::uint8_t> bytes, std::error_code& error) {
    if (target.Direct)
        return WriteDirectly(target.Path, [&](int fd) { return WriteStream(fd, bytes.data(), bytes.size()); }, error);
    return WriteThroughTemporary(
        target,
        [&](int fd, const std::string&) {
            return WriteFully(fd, bytes.data(), bytes.size(), 0) ? std::error_code() : LastError();
        },
        error);
}

bool native::WriteThroughWriter(const WriteTarget& target,
                                const std::function<std::error_code(const std::string& temporary)>& writer,
                                std::error_code& error) {
    // The writer gets only the temporary file's name; the descriptor from mkostemp stays open
    // while it writes and is closed afterwards.
    return WriteThroughTemporary(target, [&](int, const std::string& temporary) { return writer(temporary); }, error);
}

// unlink is async-signal-safe, which lets the signal handler call this.
void native::RemoveFileQuietly(const char* path) { ::unlink(path); }

namespace {

// The signals whose default action ends the process and after which the temporary files are
// removed.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Removes the temporary files, then lets the signal end the process as it
// would have without this handler.
void RemoveTemporaryFilesAndEnd(int number) {
    // errno is saved and restored because the handler can interrupt code between a failing call
    // and its read of errno. The re-raised signal stays blocked while the handler runs and ends
    // the process by its default action once the handler returns.
    const int saved = errno;
    RemoveTemporaryFilesNow();
    ::signal(number, SIG_DFL);
    ::raise(number);
    errno = saved;
}

}  // namespace

// Only a signal still at its default action gets the handler; one that the program ignores or
// handles keeps its setting. With sa_flags left 0, the signal is blocked during its own handler.
void native::RemoveTemporaryFilesOnTermination() {
    for (const int number : kEndingSignals) {
        struct sigaction old {};
        if (::sigaction(number, nullptr, &old) != 0 || old.sa_handler != SIG_DFL ||
            (old.sa_flags & SA_SIGINFO) != 0)
            continue;  // ignored, or handled by the program itself
        struct sigaction action {};
        action.sa_handler = RemoveTemporaryFilesAndEnd;
        sigemptyset(&action.sa_mask);
        ::sigaction(number, &action, nullptr);
    }
}

// For the generic category the message is the C library's text for that errno value.
std::string ErrorText(const std::error_code& error) { return error.message(); }

}  // namespace vudodu::platform
