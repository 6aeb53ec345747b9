// What the file access of both systems shares: the order of a folder's
// entries, the injected faults of an in-place write, and the steps of a
// whole-file write.
#include <algorithm>

#include "platform/file_write_faults.h"
#include "platform/files.h"
#include "platform/files_native.h"
#include "platform/text_case.h"

namespace vudodu::platform {

std::vector<DirectoryEntry> ListDirectory(const std::string& folder, std::error_code& error) {
    error.clear();
    std::vector<DirectoryEntry> entries = native::ReadDirectoryEntries(folder, error);
    std::stable_sort(entries.begin(), entries.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
        const int order = CompareIgnoringCase(a.Name, b.Name);
        return order != 0 ? order < 0 : a.Name < b.Name;
    });
    return entries;
}

bool WriteFileAt(const std::string& path, std::uint64_t offset, std::span<const std::uint8_t> bytes,
                 std::error_code& error) {
    error.clear();
    if (WriteFaultInjected(WriteCall::Write, error, [&](std::size_t n) {
            std::error_code ignored;
            native::WriteInPlace(path, offset, bytes.first(std::min(n, bytes.size())), ignored);
        }))
        return false;
    return native::WriteInPlace(path, offset, bytes, error);
}

bool WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes, std::error_code& error) {
    error.clear();
    if (WriteFaultInjected(WriteCall::Replace, error)) return false;
    native::WriteTarget target;
    return native::ResolveWriteTarget(path, target, error) && native::WriteBytes(target, bytes, error);
}

bool WriteFileThrough(const std::string& path, const std::function<std::error_code(const std::string& temporary)>& writer,
                      std::error_code& error) {
    error.clear();
    if (WriteFaultInjected(WriteCall::Replace, error)) return false;
    native::WriteTarget target;
    return native::ResolveWriteTarget(path, target, error) && native::WriteThroughWriter(target, writer, error);
}

}  // namespace vudodu::platform
