#pragma once
// The list of recordings the main window works on. Every name that is added
// becomes the name of its recording (film.rec.inf, film.add and film.001 are
// all film.rec), and a recording is listed once. Names are told apart as the
// companions of a recording are (recinfo::RecordingFamily): the extensions
// ignoring case, the folder and base name ignoring case only where the file
// system does, so on Linux film.rec and FILM.rec are two entries, while
// film.rec and film.REC.inf are one. The entry keeps the spelling of the name
// that added it, so that it still names the file on a case-sensitive file
// system. Each entry gets its recording object on first use; the list owns it.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "recinfo/recinfo_object.h"

namespace vudodu::filelist {

// The index of the first entry an adding action added or found; empty while
// it found none. One action passes the same value to all its calls.
using FirstEntry = std::optional<std::size_t>;

// What an adding action passed over: a folder that could not be listed (no
// access, a path longer than the system allows) or a name of no file the
// list can hold (a pipe or a device), with the reason.
struct ListingProblem {
    std::string Path;
    std::error_code Error;
};

enum class NavigatorButton { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };

class FileList {
public:
    // Lists the recording of name (which need not exist) and returns its index.
    std::size_t AddRecording(std::string_view name, FirstEntry& first);
    // Lists the normal files of folder that pass masks (";"-separated); with
    // recurse, then those of every subfolder, depth first. Hidden files and
    // folders are skipped, and a folder reached a second time through a link
    // is not walked again. A folder that cannot be listed adds nothing and
    // is noted as a problem.
    void AddFolder(const std::string& folder, std::string_view masks, FirstEntry& first, bool recurse);
    // Notes what an adding action passed over.
    void NoteProblem(std::string path, std::error_code error);
    // The problems noted since the last call, for the caller to report.
    std::vector<ListingProblem> TakeProblems();

    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    const std::string& Name(std::size_t index) const { return entries_.at(index).Name; }
    // The entry's recording object, created (not loaded) on first use.
    recinfo::TRecInfoObject& GetRecording(std::size_t index);
    // Frees every recording object and empties the list.
    void Clear();
    // The entry of the recording that name belongs to, if it is listed.
    std::optional<std::size_t> IndexOf(std::string_view name) const;
    // The recording of an entry was renamed: the entry takes the recording's
    // new name and a fresh recording object, and keeps its place. When
    // another entry already names that recording, it stands for it and the
    // renamed entry is left as it was. Returns the entry that names it now.
    std::size_t RenameEntry(std::size_t index, std::string_view newName);

    // The current entry; 0 while the list is empty.
    std::size_t Current() const { return current_; }
    // Makes an entry current (indexes beyond the list are ignored).
    void SetCurrent(std::size_t index);
    // Moves the current entry as the navigator's button does. Returns whether
    // the current entry is to be shown (again); nothing happens while the
    // list is empty or for the buttons that the navigator hides.
    bool Navigate(NavigatorButton button);

private:
    struct Entry {
        std::string Name;
        std::unique_ptr<recinfo::TRecInfoObject> Object;
    };
    void WalkFolder(const std::string& folder, const std::vector<std::string>& masks, FirstEntry& first, bool recurse,
                    std::unordered_set<std::string>& visited);

    // The key of a recording name (RecordingFamily::Key) under the case
    // rule of its folder's file system.
    std::string KeyOf(std::string_view recording) const;

    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> indexByKey_;
    mutable std::unordered_map<std::string, bool> ignoresCase_;  // by folder
    std::vector<ListingProblem> problems_;
    std::size_t current_ = 0;
};

// The path of name inside folder.
std::string JoinPath(std::string_view folder, std::string_view name);

// What the window tells of the problems of an adding action: each path
// with its reason, the first ones only of a long list.
std::string ListingProblemsText(const std::vector<ListingProblem>& problems);

}  // namespace vudodu::filelist
