#pragma once
// The names of the stream-info window: the recording's name as it stands, the
// proposals for a new one (from an Enigma 2 event file, or from the events
// the fast EPG search found), and the renaming of all the recording's files.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/messages.h"
#include "recinfo/recinfo_object.h"
#include "times/zone_rules.h"
#include "ts/event_object.h"

namespace vudodu::recinfo {

// What the developer proposal puts before the end of the old name.
inline constexpr std::u16string_view kDeveloperShowTitle = u"Sendungstitel - ";

// The recording file's name without folder and last extension.
std::u16string OldFileName(std::string_view recordingFile);

// The proposal when the window is shown: the old name, at the developer
// level the show title and the old name's last 16 characters, and for an
// Enigma 2 recording the old name, " - " and its event's short text; made
// usable as a file name.
std::u16string ShowProposal(const TRecInfoObject& recording, bool developerLevel);

// The proposal from the events of a fast search (those of the recording's
// service), sorted by start: the names of the second to the last but one
// joined by " + ", " - " and the second one's local start as
// "2015-03-29 20-00". The first and the last event are the ones the
// recording is cut into. Where that gives no title (one or two events, or
// events without names between them), the event that covers most of the
// recording with its own start: "Nachrichten - 2015-03-29 20-00". The probes
// do not tell where the recording begins and ends within its first and last
// event, so that is the longest of the named events (the earlier of equals).
// Empty when no event has a name.
std::u16string FastSearchProposal(std::span<const ts::TEventObject> events, const times::ZoneRules& zone);

// The name the recording's files get for a new name: a name whose recording
// extension is another than the recording's own (".rec" and ".mpg" count as
// one) gets the recording's extension, in place of a stream extension it
// ends with or else appended, so that the stream keeps its type and its
// companion files stay with it: "y.rec" for "x.ts" gives "y.ts", "Folge 1.
// Teil" gives "Folge 1. Teil.ts", "y.mpg" for "x.rec" stays.
std::u16string NameForRename(std::string_view recordingFile, std::u16string_view newName);

inline constexpr std::u16string_view kNameUnchanged = u"Der Name ist unverändert.";

struct RenameResult {
    // The name as the box shows it afterwards; after a renaming the
    // recording file's new name (without folder).
    std::u16string NewFileName;
    std::string NewRecordingFile;  // after a renaming: the recording's file under its new name
    std::vector<FileMove> Files;   // after a renaming: every file with its new name
    bool Attempted = false;        // false: the name was empty, or no file name, and nothing happened
    bool Renamed = false;
};

// Whether a new name (made usable) names a file at all: dots and blanks
// alone ("." or "..") do not.
bool IsUsableNewName(std::u16string_view name);

// Renames every file of the recording by the new name (made usable as a file
// name, then as NameForRename gives it) and reports the outcome to the user:
// a failure names the file that could not be renamed and why (a name that
// is taken, no permission, a name too long). A name the recording already
// has renames nothing and says so.
RenameResult RenameKVFile(const std::string& recordingFile, std::u16string_view newFileName,
                           const MessageSink& sink);

}  // namespace vudodu::recinfo
