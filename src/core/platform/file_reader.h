#pragma once
// Sequential reading of one file, opened for reading only: the stream scan
// reads a recording block by block, each block with one call into one buffer.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <system_error>

namespace vudodu::platform {

// Faults of a disk that tests cannot cause with real files. While set, every
// reader waits DelayPerRead before each read (a slow disk) and fails with an
// input/output error once it has read FailAfterBytes bytes since it was
// opened. ReadFaults{} ends them.
struct ReadFaults {
    std::optional<std::uint64_t> FailAfterBytes;
    std::chrono::microseconds DelayPerRead{0};
    // Every ReadFileStart fails with an input/output error (a header that
    // cannot be read).
    bool FailFileStarts = false;
};
void SetReadFaultsForTesting(const ReadFaults& faults);
// The faults in force (for the realisations of the reader).
ReadFaults ActiveReadFaults();

class FileReader {
public:
    FileReader() = default;
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    FileReader(FileReader&& other) noexcept;
    FileReader& operator=(FileReader&& other) noexcept;

    bool Open(const std::string& path, std::error_code& error);
    void Close();
    bool IsOpen() const { return handle_ >= 0; }

    // Fills into from the current position and moves on. Returns fewer bytes
    // only at the end of the file or on an error (then error is set).
    std::size_t Read(std::span<std::uint8_t> into, std::error_code& error);
    bool Seek(std::uint64_t position, std::error_code& error);
    std::optional<std::uint64_t> Size() const;

private:
    // One read of the system: up to into.size() bytes, 0 at the end of the
    // file or on an error (then error is set).
    std::size_t ReadSome(std::span<std::uint8_t> into, std::error_code& error);
    std::size_t ApplyFaults(std::size_t done, std::error_code& error);

    int handle_ = -1;
    std::uint64_t bytesRead_ = 0;  // since Open
};

}  // namespace vudodu::platform
