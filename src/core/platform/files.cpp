// What the file access of both systems shares: the order of a folder's
// entries, the observation of listings, the injected faults of an in-place
// write, and the steps of a whole-file write.
#include <algorithm>
#include <mutex>
#include <utility>

#include "base/utf.h"

#include "platform/file_write_faults.h"
#include "platform/files.h"
#include "platform/files_native.h"
#include "platform/text_case.h"

namespace vudodu::platform {
namespace {

// One process-wide observer of listings, guarded by its own mutex so that setting it and notifying
// through it do not race.
struct ListingObservation {
    std::mutex Mutex;
    std::function<void(const std::string&)> Observer;
};

ListingObservation& Observation() {
    static ListingObservation observation;
    return observation;
}

// The observer runs while the mutex is held, so an observer that calls
// SetListingObserverForTesting would lock the same non-recursive mutex again.
void NotifyListing(const std::string& folder) {
    ListingObservation& observation = Observation();
    const std::lock_guard lock(observation.Mutex);
    if (observation.Observer) observation.Observer(folder);
}

}  // namespace

std::vector<DirectoryEntry> ListDirectory(const std::string& folder, std::error_code& error, const NameFilter& wanted) {
    error.clear();
    // The observer is told even of a listing whose folder then fails to open; error stays as the
    // native read leaves it, and the result may be empty.
    NotifyListing(folder);
    std::vector<DirectoryEntry> entries = native::ReadDirectoryEntries(folder, wanted, error);
    // Each name is folded once, not once per comparison: a folder of an
    // archive holds tens of thousands of files.
    std::vector<std::pair<std::u32string, std::size_t>> keys;
    keys.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) keys.emplace_back(FoldCase(Utf8ToUtf32(entries[i].Name)), i);
    // Sort key is the case-folded UTF-32 name. Names that fold alike are ordered by their raw
    // UTF-8 bytes, so "A" comes before "a" ('A' is 0x41, 'a' is 0x61), and the order is fixed on
    // every machine.
    std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return entries[a.second].Name < entries[b.second].Name;
    });
    std::vector<DirectoryEntry> sorted;
    sorted.reserve(entries.size());
    // Entries are moved out by index, leaving the original vector hollow; it is not used
    // afterwards.
    for (const auto& key : keys) sorted.push_back(std::move(entries[key.second]));
    return sorted;
}

void SetListingObserverForTesting(std::function<void(const std::string& folder)> observer) {
    ListingObservation& observation = Observation();
    const std::lock_guard lock(observation.Mutex);
    observation.Observer = std::move(observer);
}

bool WriteFileAt(const std::string& path, std::uint64_t offset, std::span<const std::uint8_t> bytes,
                 std::error_code& error) {
    error.clear();
    // An injected Write fault may first write its BytesBefore bytes, capped at the span's length,
    // through the same in-place write. That write's own error is dropped so that the injected
    // error is the one reported.
    if (WriteFaultInjected(WriteCall::Write, error, [&](std::size_t n) {
            std::error_code ignored;
            native::WriteInPlace(path, offset, bytes.first(std::min(n, bytes.size())), ignored);
        }))
        return false;
    return native::WriteInPlace(path, offset, bytes, error);
}

bool WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes, std::error_code& error) {
    error.clear();
    // Replace faults are checked before the target is resolved, so an injected failure touches
    // nothing on disk.
    if (WriteFaultInjected(WriteCall::Replace, error)) return false;
    native::WriteTarget target;
    // Resolution chooses between a direct write and a temporary file; the write runs only when
    // resolution succeeded.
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
