// What the reader does alike on every system: moving, filling a buffer from
// the system's reads (file_reader_posix.cpp, file_reader_windows.cpp), and
// the faults that tests inject.
#include <algorithm>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/file_reader.h"

namespace vudodu::platform {
namespace {

std::mutex faultsMutex;
ReadFaults faults;

}  // namespace

FileReader::FileReader(FileReader&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), bytesRead_(std::exchange(other.bytesRead_, 0)) {}

FileReader& FileReader::operator=(FileReader&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, -1);
        bytesRead_ = std::exchange(other.bytesRead_, 0);
    }
    return *this;
}

std::size_t FileReader::Read(std::span<std::uint8_t> into, std::error_code& error) {
    error.clear();
    if (handle_ < 0) {
        error = std::make_error_code(std::errc::bad_file_descriptor);
        return 0;
    }
    std::size_t done = 0;
    while (done < into.size()) {
        const std::size_t got = ReadSome(into.subspan(done), error);
        if (got == 0) break;
        done += got;
    }
    return ApplyFaults(done, error);
}

void SetReadFaultsForTesting(const ReadFaults& newFaults) {
    const std::lock_guard lock(faultsMutex);
    faults = newFaults;
}

ReadFaults ActiveReadFaults() {
    const std::lock_guard lock(faultsMutex);
    return faults;
}

std::size_t FileReader::ApplyFaults(std::size_t done, std::error_code& error) {
    const ReadFaults active = ActiveReadFaults();
    if (active.DelayPerRead.count() > 0) std::this_thread::sleep_for(active.DelayPerRead);
    if (active.FailAfterBytes && bytesRead_ + done > *active.FailAfterBytes) {
        done = static_cast<std::size_t>(*active.FailAfterBytes - std::min(bytesRead_, *active.FailAfterBytes));
        error = std::make_error_code(std::errc::io_error);
    }
    bytesRead_ += done;
    return done;
}

}  // namespace vudodu::platform
