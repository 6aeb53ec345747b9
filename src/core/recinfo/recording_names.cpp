/*
 * Derives a recording's file family from its names: extension rules map each name to its recording
 * extension and base name, RecordingFamily filters a folder listing into companions, and
 * RenameFamily and SetFamilyFileTimes act on each companion found that way. Renaming plans every
 * move first, rejects taken names before any file moves, then moves the files and moves them back
 * on failure. SanitizeFileName turns free text into a usable name.
 */
#include "recinfo/recording_names.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/utf.h"
#include "platform/input_files.h"
#include "platform/paths.h"
#include "platform/text_case.h"

namespace vudodu::recinfo {
namespace {

using platform::EqualsIgnoringCase;
using platform::FileNameStart;

std::string_view FolderOf(std::string_view name) { return name.substr(0, FileNameStart(name)); }

bool IsOneOf(std::string_view extension, std::initializer_list<std::string_view> candidates) {
    return std::any_of(candidates.begin(), candidates.end(),
                       [&](std::string_view c) { return EqualsIgnoringCase(extension, c); });
}

// ".001" ... ".999": four characters whose last three form a positive number.
bool IsNumberedPart(std::string_view extension) {
    // Example: ".007" gives 7 and passes; ".000" gives 0 and ".0a1" has a non-digit, so both fail;
    // ".1234" fails on length.
    if (extension.size() != 4) return false;
    int value = 0;
    for (const char c : extension.substr(1)) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value > 0;
}

// The extension before the last one, or empty.
std::string SecondExtension(std::string_view name) {
    // Example: film.rec.inf loses ".inf", leaving film.rec, whose last extension ".rec" is the
    // result; film.rec leaves film and gives empty.
    const std::string last = LastExtension(name);
    return LastExtension(name.substr(0, name.size() - last.size()));
}

std::uint32_t UnixSecondsLow32(platform::FileTime time) {
    constexpr std::int64_t kUnixEpochTicks = 116444736000000000;
    // Subtracting the epoch offset and dividing by ten million ticks a second gives Unix seconds;
    // the cast keeps the low 32 bits.
    const std::int64_t seconds = (static_cast<std::int64_t>(time) - kUnixEpochTicks) / 10000000;
    return static_cast<std::uint32_t>(seconds);
}

}  // namespace

std::string_view FileNameOf(std::string_view name) { return name.substr(FileNameStart(name)); }

bool IsRecordingExtension(std::string_view extension) { return IsOneOf(extension, {".rec", ".mpg", ".ts"}); }

std::string LastExtension(std::string_view name) {
    const std::size_t start = FileNameStart(name);
    const std::size_t dot = name.rfind('.');
    // A dot before the file name's start lies in the folder, so dir.x/film has no extension; a
    // name starting with its only dot, such as .profile, is all extension.
    if (dot == std::string_view::npos || dot < start) return {};
    return std::string(name.substr(dot));
}

std::string CompoundExtension(std::string_view name) {
    const std::string last = LastExtension(name);
    const std::string second = SecondExtension(name);
    return IsRecordingExtension(second) ? second + last : last;
}

std::string RecordingExtension(std::string_view name, bool mpg) {
    const std::string last = LastExtension(name);
    // Index, header and numbered files have no recording extension of their own, so mpg picks one,
    // and an .eit belongs to a .ts recording. Otherwise film.rec.inf gives ".rec", while film.ts
    // and film.txt give their last extension.
    if (IsOneOf(last, {".add", ".idx", ".ifo"}) || IsNumberedPart(last)) return mpg ? ".mpg" : ".rec";
    if (EqualsIgnoringCase(last, ".eit")) return ".ts";
    const std::string second = SecondExtension(name);
    return IsRecordingExtension(second) ? second : last;
}

std::string ReplaceCompoundExtension(std::string_view name, std::string_view newExtension) {
    const std::string compound = CompoundExtension(name);
    return std::string(name.substr(0, name.size() - compound.size())) + std::string(newExtension);
}

std::string RecordingName(std::string_view name) {
    const std::string recording = RecordingExtension(name, false);
    // Example: film.add maps to ".rec" and becomes film.rec; film.txt maps to ".txt", which is no
    // recording extension, and stays.
    return IsRecordingExtension(recording) ? ReplaceCompoundExtension(name, recording) : std::string(name);
}

std::string ReplaceRecordingExtension(std::string_view name, std::string_view newRecordingExtension) {
    const std::string last = LastExtension(name);
    const std::string compound = CompoundExtension(name);
    const bool isCompound = compound.size() != last.size();
    // Example with ".ts": film.rec.inf splits into recording part ".rec" and tail ".inf" and
    // becomes film.ts.inf; film.rec has no tail and becomes film.ts; film.add stays because ".add"
    // is no recording extension.
    const std::string recordingPart = isCompound ? compound.substr(0, compound.size() - last.size()) : compound;
    const std::string tail = isCompound ? last : std::string();
    if (!IsRecordingExtension(recordingPart)) return std::string(name);
    return std::string(name.substr(0, name.size() - compound.size())) + std::string(newRecordingExtension) + tail;
}

RecordingFamily::RecordingFamily(std::string_view name)
    : Folder(FolderOf(name)), Extension(RecordingExtension(name, false)) {
    Mpg = EqualsIgnoringCase(Extension, ".mpg");
    BaseName = ReplaceCompoundExtension(name, "").substr(Folder.size());
}

bool RecordingFamily::Holds(std::string_view fileName, bool ignoreCase) const {
    // A companion carries the recording's base name exactly: film.xyz.rec is
    // a recording of its own, not a part of film.rec.
    if (ignoreCase) {
        if (!EqualsIgnoringCase(ReplaceCompoundExtension(fileName, ""), BaseName)) return false;
    } else {
        // Most names of a folder fail on their first letters already.
        if (!fileName.starts_with(BaseName)) return false;
        // The character after the base must start an extension, so filmX.rec fails here; the full
        // comparison below still rejects film.xyz.rec, whose base is film.xyz.
        if (fileName.size() > BaseName.size() && fileName[BaseName.size()] != '.') return false;
        if (ReplaceCompoundExtension(fileName, "") != BaseName) return false;
    }
    // Mpg lets numbered and index files join an .mpg family: film.001 maps to ".mpg" there and to
    // ".rec" in a .rec family.
    return EqualsIgnoringCase(RecordingExtension(fileName, Mpg), Extension);
}

std::string RecordingFamily::Key(bool ignoreCase) const {
    // The extension is always folded, the base only when the folder ignores case: on a
    // case-sensitive folder /v/Film.REC keeps Film, but its extension folds.
    const std::string extension = Utf32ToUtf8(platform::FoldCase(Utf8ToUtf32(Extension)));
    return BaseNameKey(Folder + BaseName, ignoreCase) + extension;
}

std::string BaseNameKey(std::string_view baseName, bool ignoreCase) {
    return ignoreCase ? Utf32ToUtf8(platform::FoldCase(Utf8ToUtf32(baseName))) : std::string(baseName);
}

Companion CompanionOf(std::string_view folder, const platform::DirectoryEntry& entry) {
    return {std::string(folder) + entry.Name, UnixSecondsLow32(entry.LastWrite)};
}

CompanionList FindCompanions(std::string_view name) {
    const RecordingFamily family(name);
    const bool ignoreCase = platform::FolderIgnoresCase(family.Folder);
    std::error_code error;
    CompanionList companions;
    // The filter runs on each listed name, so only the family's files are kept; the listing's
    // error is not passed on, and directories are dropped below.
    const auto entries = platform::ListDirectory(family.Folder, error, [&](std::string_view fileName) {
        return family.Holds(fileName, ignoreCase);
    });
    for (const platform::DirectoryEntry& entry : entries)
        if (!entry.IsDirectory) companions.push_back(CompanionOf(family.Folder, entry));
    return companions;
}

namespace {

struct PlannedMove {
    std::string From;
    std::string To;
    // The target is the file itself under a name that differs only in case,
    // on a file system that does not tell case apart.
    bool CaseOnly = false;
};

// A name in the file's folder that no file bears, for the step between two
// names that the file system takes for one.
std::string StepName(const std::string& path) {
    const std::string folder(FolderOf(path));
    for (int n = 0;; ++n) {
        // Example: /v/film.rec first tries /v/.film.rec.umbenennen, then the same name followed by
        // 1, 2 and so on until no file bears it.
        std::string step = std::string(folder) + "." + std::string(FileNameOf(path)) + ".umbenennen" +
                           (n == 0 ? std::string() : std::to_string(n));
        if (!platform::IdentityOf(step)) return step;
    }
}

bool Move(const std::string& from, const std::string& to, bool caseOnly, std::error_code& error) {
    if (!caseOnly) return platform::MoveFile(from, to, error);
    const std::string step = StepName(from);
    if (!platform::MoveFile(from, step, error)) return false;
    // If the second step fails, the file goes back from the step name; error keeps the second
    // step's failure, and the result of the move back is not reported.
    if (platform::MoveFile(step, to, error)) return true;
    std::error_code back;
    platform::MoveFile(step, from, back);
    return false;
}

}  // namespace

FamilyRename RenameFamily(std::string_view oldName, std::string_view newName) {
    FamilyRename result;
    const CompanionList companions = FindCompanions(oldName);
    // Without companions nothing is renamed, and the old name is reported as missing.
    if (companions.empty()) {
        result.FailedFile = std::string(oldName);
        result.Error = std::make_error_code(std::errc::no_such_file_or_directory);
        return result;
    }
    std::string target = ReplaceCompoundExtension(newName, "");
    // A new name without a folder renames within the old folder.
    if (FileNameStart(newName) == 0) target = std::string(FolderOf(oldName)) + target;
    std::string newRecording = RecordingExtension(newName, false);
    // An equal recording extension, ignoring case, is cleared so each companion keeps its
    // extension as written. Example: film.rec to film.REC gives target film, an empty
    // newRecording, and film.rec maps onto itself.
    if (EqualsIgnoringCase(RecordingExtension(oldName, false), newRecording)) newRecording.clear();

    std::vector<PlannedMove> moves;
    for (const Companion& companion : companions) {
        // Each companion keeps its own compound extension: film.rec.inf renamed to show.ts becomes
        // show.rec.inf, then show.ts.inf through the extension swap.
        std::string to = target + CompoundExtension(companion.Path);
        if (!newRecording.empty()) to = ReplaceRecordingExtension(to, newRecording);
        result.Files.push_back({companion.Path, to});
        // A name that keeps the file's extension in another case is the
        // file's own: film.rec to film.REC moves nothing.
        if (to == companion.Path || (EqualsIgnoringCase(to, companion.Path) &&
                                     ReplaceCompoundExtension(to, "") == ReplaceCompoundExtension(companion.Path, "")))
            continue;
        // caseOnly means the target name already resolves to this very file, as where the file
        // system ignores case; any other existing file or a directory at the target fails the
        // rename before any file has moved.
        const std::optional<platform::FileIdentity> taken = platform::IdentityOf(to);
        const bool caseOnly = taken && taken == platform::IdentityOf(companion.Path);
        if ((taken && !caseOnly) || platform::IsDirectory(to)) {
            result.FailedFile = companion.Path;
            result.TargetFile = to;
            result.Error = std::make_error_code(std::errc::file_exists);
            return result;
        }
        moves.push_back({companion.Path, std::move(to), caseOnly});
    }

    // Moves start only after every target was checked; a failure stops the loop and undoes the
    // finished moves in reverse order.
    for (std::size_t done = 0; done < moves.size(); ++done) {
        if (Move(moves[done].From, moves[done].To, moves[done].CaseOnly, result.Error)) continue;
        result.FailedFile = moves[done].From;
        result.TargetFile = moves[done].To;
        // Every file moved so far goes back; one that will not is named.
        while (done > 0) {
            --done;
            std::error_code back;
            // A move back that fails leaves the file under its new name and records it as
            // stranded; result.Error keeps the error of the forward move.
            if (!Move(moves[done].To, moves[done].From, moves[done].CaseOnly, back))
                result.Stranded.push_back({moves[done].From, moves[done].To});
        }
        return result;
    }
    // Set only when every planned move succeeded; files that keep their name need no move.
    result.Renamed = true;
    return result;
}

bool RenameRecording(std::string_view oldName, std::string_view newName) {
    return RenameFamily(oldName, newName).Renamed;
}

std::optional<platform::FileTimes> GetFileTimes(std::string_view name) {
    std::error_code error;
    // The error is dropped; callers see only the optional.
    return platform::GetFileTimes(std::string(name), error);
}

FamilyTimesResult SetFamilyFileTimes(std::string_view name, const platform::FileTimes& times,
                                     const FileTimeSetter& setter) {
    return SetFamilyFileTimes(FindCompanions(name), times, setter);
}

FamilyTimesResult SetFamilyFileTimes(const CompanionList& companions, const platform::FileTimes& times,
                                     const FileTimeSetter& setter) {
    FamilyTimesResult result;
    // Found is false for an empty list, which makes Ok false although no file failed.
    result.Found = !companions.empty();
    result.Files = companions.size();
    for (const Companion& companion : companions) {
        std::error_code error;
        if (!setter(companion.Path, times, error)) result.Failures.push_back({companion.Path, error});
    }
    return result;
}

bool SetRecordingFileTimes(std::string_view name, const platform::FileTimes& times) {
    return SetFamilyFileTimes(name, times).Ok();
}

std::u16string SanitizeFileName(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        switch (c) {
            case u'"': out += u'\''; break;
            case u'*': out += u'\u00D7'; break;
            case u'/':
            case u'\\': out += u'-'; break;
            case u':': {
                // A colon followed by a space but not preceded by one gets a space before its
                // dash: "Title: Sub" becomes "Title - Sub", while "a:b" becomes "a-b" and "a : b"
                // becomes "a - b".
                const bool spaced = i > 0 && text[i - 1] != u' ' && i + 1 < text.size() && text[i + 1] == u' ';
                out += spaced ? u" -" : u"-";
                break;
            }
            case u'<': out += u'\u2039'; break;
            case u'>': out += u'\u203A'; break;
            case u'?': out += u'\u00BF'; break;
            case u'|': out += u'\u00A6'; break;
            default:
                if (c >= 0x20) out += c;
        }
    }
    const auto isTrimmed = [](char16_t c) { return c <= u' '; };
    const auto first = std::find_if_not(out.begin(), out.end(), isTrimmed);
    const auto last = std::find_if_not(out.rbegin(), out.rend(), isTrimmed).base();
    // Characters up to and including the space are trimmed at both ends; for text made only of
    // such characters first is end and last is begin, giving an empty name.
    out = first < last ? std::u16string(first, last) : std::u16string();

    // Device names that Windows reserves: a file of such a name cannot be
    // created where recordings are most often copied to.
    static constexpr std::array<std::u16string_view, 22> reserved = {
        u"CON",  u"PRN",  u"AUX",  u"NUL",  u"COM1", u"COM2", u"COM3", u"COM4", u"COM5", u"COM6", u"COM7",
        u"COM8", u"COM9", u"LPT1", u"LPT2", u"LPT3", u"LPT4", u"LPT5", u"LPT6", u"LPT7", u"LPT8", u"LPT9"};
    // The whole name is compared ignoring case, so CON becomes empty while CON.txt and CONSOLE
    // stay.
    for (const std::u16string_view name : reserved)
        if (platform::EqualsIgnoringCase(out, name)) return {};
    return out;
}

}  // namespace vudodu::recinfo
