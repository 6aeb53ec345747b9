#pragma once
// A recording is a family of files with one base name: the stream (".rec",
// ".mpg", ".ts"), header files (".rec.inf", ".add", ".eit"), index files
// (".idx", ".ifo") and numbered parts (".001" ...). These rules assign a file
// name to its recording, find a recording's companions, rename a family as a
// whole and date it. Extensions are compared ignoring case.
//
// Names are UTF-8 paths; text that becomes a name (an event title) is UTF-16.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace vudodu::recinfo {

bool IsRecordingExtension(std::string_view extension);

// The name without its folder.
std::string_view FileNameOf(std::string_view name);

// From the last dot of the file name on; empty when the name has none.
std::string LastExtension(std::string_view name);
// The last extension, preceded by the one before it when that is a recording
// extension: film.rec.inf -> ".rec.inf", film.a.inf -> ".inf".
std::string CompoundExtension(std::string_view name);
// The extension of the recording the file belongs to. mpg says whether
// numbered and index files belong to an ".mpg" recording.
std::string RecordingExtension(std::string_view name, bool mpg);
std::string ReplaceCompoundExtension(std::string_view name, std::string_view newExtension);
// The list name of the recording: film.rec.inf, film.add, film.001 -> film.rec;
// film.eit -> film.ts; names of no recording stay as they are.
std::string RecordingName(std::string_view name);
// film.rec.inf with ".ts" -> film.ts.inf; names without a recording part stay.
std::string ReplaceRecordingExtension(std::string_view name, std::string_view newRecordingExtension);

struct Companion {
    std::string Path;
    std::uint32_t LastWrite = 0;  // seconds since 1970 (low 32 bits)
};
using CompanionList = std::vector<Companion>;

// What the files of one recording share: the folder, the base name (film of
// film.rec, film.rec.inf and film.001) and the recording extension. The
// extensions of a family are compared ignoring case; the base name ignoring
// case only where the folder's file system does (on Linux film.rec and
// FILM.rec are two recordings, on Windows one).
struct RecordingFamily {
    explicit RecordingFamily(std::string_view name);

    // Whether the file of the family's folder with this name (without folder)
    // belongs to the family. ignoreCase: platform::FolderIgnoresCase.
    bool Holds(std::string_view fileName, bool ignoreCase) const;
    // What the names of one recording have in common (folder, base name and
    // the recording extension folded): two names with the same key name one
    // recording.
    std::string Key(bool ignoreCase) const;

    std::string Folder;     // with its separator; empty for a name without folder
    std::string BaseName;
    std::string Extension;  // the recording extension, such as ".rec"
    bool Mpg = false;       // numbered and index files belong to an ".mpg" recording
};

// A base name as it groups the files of a folder into families: folded when
// the folder ignores case.
std::string BaseNameKey(std::string_view baseName, bool ignoreCase);

// The files of the recording of name, in the order of the folder listing.
// Lists only the files of the name's base; work over many recordings finds
// them through FolderListings instead.
CompanionList FindCompanions(std::string_view name);
// The last-write time of a listed file as the companions carry it.
Companion CompanionOf(std::string_view folder, const platform::DirectoryEntry& entry);

// A file of a family and the name it has after a failed renaming.
struct StrandedFile {
    std::string OldName;
    std::string CurrentName;
};

// One file of a family and the name it gets.
struct FileMove {
    std::string From;
    std::string To;
};

struct FamilyRename {
    bool Renamed = false;
    std::string FailedFile;  // the file whose move failed (the family's name when it has no file)
    std::string TargetFile;  // the name it was to get; on a collision the file that bears it
    std::error_code Error;   // and why
    // Files that could not be moved back: every other file has its old name.
    std::vector<StrandedFile> Stranded;
    // Every file of the family with its new name (the same when it keeps it).
    std::vector<FileMove> Files;
};

// Renames every file of the family of oldName to newName's base (and
// recording extension). A name that differs from the file's only in case is
// a renaming too: where the file system does not tell case apart, the file
// goes through a temporary name; where it does, a file of that name is
// another file, and the renaming fails before anything moved, as for every
// name that is taken. On failure the files already moved are moved back;
// those that cannot be are listed with the names they keep.
FamilyRename RenameFamily(std::string_view oldName, std::string_view newName);
// The same, reporting only whether the family was renamed.
bool RenameRecording(std::string_view oldName, std::string_view newName);

std::optional<platform::FileTimes> GetFileTimes(std::string_view name);

// Sets the times of one file; platform::SetFileTimes, or a stand-in in tests.
using FileTimeSetter = std::function<bool(const std::string&, const platform::FileTimes&, std::error_code&)>;

struct FileTimeFailure {
    std::string Path;
    std::error_code Error;
};

struct FamilyTimesResult {
    bool Found = false;  // the family has at least one file
    std::size_t Files = 0;  // how many files it has
    std::vector<FileTimeFailure> Failures;
    bool Ok() const { return Found && Failures.empty(); }
};

// Sets the given times (absent ones stay) on every companion of name. A file
// that refuses them does not stop the others: every companion that can take
// the times gets them, and each one that could not is named with its error.
FamilyTimesResult SetFamilyFileTimes(std::string_view name, const platform::FileTimes& times,
                                     const FileTimeSetter& setter = platform::SetFileTimes);
// The same for a family whose companions were found already.
FamilyTimesResult SetFamilyFileTimes(const CompanionList& companions, const platform::FileTimes& times,
                                     const FileTimeSetter& setter = platform::SetFileTimes);
// The same, reporting only whether every companion took the times.
bool SetRecordingFileTimes(std::string_view name, const platform::FileTimes& times);

// Turns free text (an event title) into a usable file name.
std::u16string SanitizeFileName(std::u16string_view text);

}  // namespace vudodu::recinfo
