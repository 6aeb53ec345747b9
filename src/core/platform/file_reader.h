#pragma once
// Sequential reading of one file, opened for reading only: the stream scan
// reads a recording block by block, each block with one call into one buffer.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <system_error>

namespace vudodu::platform {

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
    int handle_ = -1;
};

}  // namespace vudodu::platform
