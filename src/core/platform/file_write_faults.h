#pragma once
// Faults of a disk for the tests of every path that writes: while set, the
// chosen call of a kind of file operation fails with the chosen error (a
// full disk, access denied, a file that vanished). A failing write may first
// put some of its bytes on the disk, as a disk that fills up does in the
// middle of a write. Every realisation calls WriteFaultInjected once at the
// top of each operation that changes the file system.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <system_error>
#include <vector>

namespace vudodu::platform {

enum class WriteCall : std::uint8_t {
    Write,         // bytes into an existing file in place
    Replace,       // a whole file written beside and moved over the old one
    Move,          // a rename
    SetTimes,      // file dates
    Remove,        // a deletion
    CreateFolder,  // one folder created
};

struct WriteFault {
    WriteCall Call = WriteCall::Write;
    int Nth = 1;  // counted per kind of call from SetWriteFaultsForTesting on
    std::error_code Error = std::make_error_code(std::errc::no_space_on_device);
    bool AndLater = false;        // every later call of the kind fails too
    std::size_t BytesBefore = 0;  // a failing Write puts this many bytes down first
};

// {} ends the faults; the counts start afresh with every call.
void SetWriteFaultsForTesting(std::vector<WriteFault> faults);

// Writes the first bytes of what a failing call was to write.
using PartialWrite = std::function<void(std::size_t bytes)>;
// True, with error set, when this call is to fail; a Write given writePart
// puts its first bytes down before it fails.
bool WriteFaultInjected(WriteCall call, std::error_code& error, const PartialWrite& writePart = {});

}  // namespace vudodu::platform
