#pragma once
// The one result of every save, write and export: written, or why not. A
// failure of the system names the file and carries the system's error, from
// which the caller makes its message.

#include <cstdint>
#include <string>
#include <system_error>
#include <utility>

namespace vudodu {

enum class SaveStatus : std::uint8_t {
    Written,
    NothingToWrite,  // nothing mapped or collected: no file was touched
    FileMissing,     // the file to be written in place is not there
    Failed,          // the system refused: file and error say why; the file is as it was
    PartlyWritten,   // a write in place failed and its old bytes could not be put back
};

struct SaveResult {
    SaveStatus Status = SaveStatus::Written;
    std::string File;       // the file a failure concerns
    std::error_code Error;  // the system's error of a failure

    static SaveResult Failure(std::string path, std::error_code systemError) {
        return {SaveStatus::Failed, std::move(path), systemError};
    }
    explicit operator bool() const { return Status == SaveStatus::Written; }
};

}  // namespace vudodu
