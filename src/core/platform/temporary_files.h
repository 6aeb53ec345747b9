#pragma once
// The temporary files of writes in progress. A write that is ended by the
// user (Ctrl+C, SIGINT, SIGTERM, SIGHUP; a console's close on Windows) would
// leave its hidden half-written file behind: the files named here are
// removed before the process ends. The first entry installs the handlers;
// a signal the process ignores or handles itself is left to it.

#include <cstddef>
#include <string>

namespace vudodu::platform {

class TemporaryFileEntry {
public:
    explicit TemporaryFileEntry(const std::string& path);
    // Forgets the file: the write has given it its final name or removed it.
    ~TemporaryFileEntry();
    TemporaryFileEntry(const TemporaryFileEntry&) = delete;
    TemporaryFileEntry& operator=(const TemporaryFileEntry&) = delete;

private:
    std::ptrdiff_t slot_ = -1;  // -1: no free place or a name too long, the file is not watched
};

// Removes every file of the live entries; only calls that a signal handler
// may make.
void RemoveTemporaryFilesNow();

}  // namespace vudodu::platform
