/*
 * Keeps the list of recordings without duplicates. Each added name is reduced to its recording
 * name and keyed by RecordingFamily under its folder's case rule, and indexByKey_ maps each key to
 * its position in entries_. Adding a folder walks the tree depth first and tracks canonical paths
 * so links cannot lead round in circles. Folders that cannot be listed are noted as problems for
 * TakeProblems. Recording objects are created per entry on first use and dropped on rename or
 * Clear; current_ is the navigator's position.
 */
#include "filelist/file_list.h"

#include <algorithm>
#include <utility>

#include "base/utf.h"
#include "filelist/file_masks.h"
#include "platform/canonical_path.h"
#include "platform/files.h"
#include "recinfo/recording_names.h"

namespace vudodu::filelist {
// An empty folder gives the name alone, and a slash is added only when the folder does not already
// end in one.
std::string JoinPath(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    std::string path(folder);
    if (path.back() != '/') path += '/';
    return path + std::string(name);
}

// Each folder's case rule is asked of the file system once and cached in the mutable map, which is
// why this const method may fill it.
std::string FileList::KeyOf(std::string_view recording) const {
    const recinfo::RecordingFamily family(recording);
    auto [folder, added] = ignoresCase_.try_emplace(family.Folder, false);
    if (added) folder->second = platform::FolderIgnoresCase(family.Folder);
    return family.Key(folder->second);
}

std::size_t FileList::AddRecording(std::string_view name, FirstEntry& first) {
    std::string recording = recinfo::RecordingName(name);
    // A new key gets the next index. An existing key keeps its entry and that entry's spelling, so
    // adding film.add after film.rec returns the index of film.rec.
    const auto [found, added] = indexByKey_.try_emplace(KeyOf(recording), entries_.size());
    if (added) entries_.push_back(Entry{std::move(recording), nullptr});
    // Only the first call of an action sets first; later calls leave it as it is.
    if (!first) first = found->second;
    return found->second;
}

void FileList::AddFolder(const std::string& folder, std::string_view masks, FirstEntry& first, bool recurse) {
    // visited is fresh for each call, so adding the same folder twice walks it twice, while the
    // entries stay unique by key.
    std::unordered_set<std::string> visited;
    WalkFolder(folder, SplitMasks(masks), first, recurse, visited);
}

void FileList::WalkFolder(const std::string& folder, const std::vector<std::string>& masks, FirstEntry& first,
                          bool recurse, std::unordered_set<std::string>& visited) {
    // A link back to a folder above would otherwise lead round in circles.
    // (A folder without a canonical name is listed as it stands: a circle of
    // links ends once its path grows beyond what the system allows.)
    const std::optional<std::string> canonical = platform::CanonicalPath(folder);
    // A canonical path that was already seen ends this branch.
    if (canonical && !visited.insert(*canonical).second) return;

    std::error_code error;
    const std::vector<platform::DirectoryEntry> entries = platform::ListDirectory(folder, error);
    if (error) {
        NoteProblem(folder, error);
        return;
    }
    // The files of this folder are added before any subfolder is entered, which gives the
    // depth-first order.
    for (const platform::DirectoryEntry& entry : entries)
        if (!entry.IsDirectory && MatchesMasks(entry.Name, masks)) AddRecording(JoinPath(folder, entry.Name), first);
    if (!recurse) return;
    for (const platform::DirectoryEntry& entry : entries)
        if (entry.IsDirectory) WalkFolder(JoinPath(folder, entry.Name), masks, first, recurse, visited);
}

void FileList::NoteProblem(std::string path, std::error_code error) {
    problems_.push_back({std::move(path), error});
}

// Hands the problems over and leaves the stored list empty, so each problem is reported once.
std::vector<ListingProblem> FileList::TakeProblems() { return std::exchange(problems_, {}); }

recinfo::TRecInfoObject& FileList::GetRecording(std::size_t index) {
    Entry& entry = entries_.at(index);
    // The object is created from the name but not loaded.
    if (!entry.Object) entry.Object = std::make_unique<recinfo::TRecInfoObject>(entry.Name);
    return *entry.Object;
}

std::optional<std::size_t> FileList::IndexOf(std::string_view name) const {
    // The lookup uses the same recording-name and key rules as adding, so film.rec.inf finds the
    // entry of film.rec.
    const auto found = indexByKey_.find(KeyOf(recinfo::RecordingName(name)));
    if (found == indexByKey_.end()) return std::nullopt;
    return found->second;
}

std::size_t FileList::RenameEntry(std::size_t index, std::string_view newName) {
    Entry& entry = entries_.at(index);
    std::string recording = recinfo::RecordingName(newName);
    std::string key = KeyOf(recording);
    // If another entry already holds the new name's key, nothing changes and that entry's index is
    // returned.
    if (const auto other = indexByKey_.find(key); other != indexByKey_.end() && other->second != index)
        return other->second;
    // The old key is recomputed from the stored name and erased before the new one goes in. A
    // rename to the same key erases it and inserts it again.
    indexByKey_.erase(KeyOf(entry.Name));
    indexByKey_.emplace(std::move(key), index);
    entry.Name = std::move(recording);
    // Dropping the object makes GetRecording create a fresh one under the new name.
    entry.Object.reset();
    return index;
}

// Problems already noted are kept, so TakeProblems still returns them after a Clear.
void FileList::Clear() {
    entries_.clear();
    indexByKey_.clear();
    ignoresCase_.clear();
    current_ = 0;
}

void FileList::SetCurrent(std::size_t index) {
    if (index < entries_.size()) current_ = index;
}

bool FileList::Navigate(NavigatorButton button) {
    if (entries_.empty()) return false;
    switch (button) {
        case NavigatorButton::First: current_ = 0; return true;
        case NavigatorButton::Prior:
            // Prior at the first entry and Next at the last stay where they are but still ask for
            // the entry to be shown again.
            if (current_ > 0) --current_;
            return true;
        case NavigatorButton::Next:
            if (current_ + 1 < entries_.size()) ++current_;
            return true;
        case NavigatorButton::Last: current_ = entries_.size() - 1; return true;
        case NavigatorButton::Refresh: return true;
        // The editing buttons change nothing and return false.
        case NavigatorButton::Insert:
        case NavigatorButton::Delete:
        case NavigatorButton::Edit:
        case NavigatorButton::Post:
        case NavigatorButton::Cancel: return false;
    }
    return false;
}

std::string ListingProblemsText(const std::vector<ListingProblem>& problems) {
    constexpr std::size_t kListed = 15;  // the box stays readable
    std::string text = "Diese Dateien und Ordner wurden nicht in die Liste aufgenommen:\n";
    for (std::size_t i = 0; i < std::min(problems.size(), kListed); ++i)
        text += "\n" + problems[i].Path + ": " + platform::ErrorText(problems[i].Error);
    // With 20 problems, 15 are listed and a final line counts the 5 others.
    if (problems.size() > kListed) text += "\n… und " + std::to_string(problems.size() - kListed) + " weitere.";
    return text;
}

}  // namespace vudodu::filelist
