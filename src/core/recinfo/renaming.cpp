/*
 * Builds the name proposals of the stream-info window and carries out the renaming of all of a
 * recording's files. ShowProposal starts from the recording file's own name and FastSearchProposal
 * from a list of events. Both hand back text already run through SanitizeFileName. A rename runs
 * in this order: sanitize, usability check, NameForRename to settle the extension, comparison with
 * the current name, then RenameFamily. Each outcome goes to the MessageSink at its own level:
 * success, a failure that moved every file back, or files left stranded. The returned RenameResult
 * records what happened.
 */
#include "recinfo/renaming.h"

#include <algorithm>

#include "base/utf.h"
#include "platform/paths.h"
#include "platform/text_case.h"
#include "recinfo/recording_names.h"
#include "times/time_texts.h"
#include "times/zone_rules.h"

namespace vudodu::recinfo {
namespace {

using platform::EqualsIgnoringCase;

// How many trailing characters of the old name the developer proposal keeps. An old name shorter
// than this is kept whole, through the std::min in ShowProposal.
constexpr std::size_t kDeveloperTailLength = 16;

// Both count as one stream type, so NameForRename lets a switch between them keep the given
// extension.
bool IsRecOrMpg(std::string_view extension) {
    return EqualsIgnoringCase(extension, ".rec") || EqualsIgnoringCase(extension, ".mpg");
}

// "2015-03-29 20-00": a local start that can stand in a file name.
std::u16string StartForFileName(const ts::TEventObject& event, const times::ZoneRules& zone) {
    const times::DateValue start = times::UnixToDateValue(times::UTCToLocalUnix(event.StartTime, zone));
    return Utf8ToUtf16(times::FormatDateTime("yyyy-MM-dd HH-mm", start, DateTimeFormat{}));
}

}  // namespace

std::u16string OldFileName(std::string_view recordingFile) {
    const std::string_view name = platform::FileNameOf(recordingFile);
    // Cuts the last extension's length off the bare file name, so "/rec/film.rec" gives "film".
    return Utf8ToUtf16(name.substr(0, name.size() - LastExtension(name).size()));
}

std::u16string ShowProposal(const TRecInfoObject& recording, bool developerLevel) {
    const std::u16string old = OldFileName(recording.RecordingFileName());
    std::u16string proposal = old;
    if (developerLevel)
        proposal = std::u16string(kDeveloperShowTitle) + old.substr(old.size() - std::min(old.size(), kDeveloperTailLength));
    // An event, when present, replaces any developer proposal, because this branch builds from old
    // and not from proposal.
    if (const ts::TEventObject* event = recording.CurrentEvent()) proposal = old + u" - " + event->ShortText;
    return SanitizeFileName(proposal);
}

std::u16string FastSearchProposal(std::span<const ts::TEventObject> events, const times::ZoneRules& zone) {
    std::u16string titles;
    // Skips the first and last event, so with fewer than three events the loop does not run and
    // titles stays empty. Unnamed events leave no gap: names A, empty, B give "A + B".
    for (std::size_t i = 1; i + 1 < events.size(); ++i) {
        if (events[i].EventName.empty()) continue;
        if (!titles.empty()) titles += u" + ";
        titles += events[i].EventName;
    }
    // Tested after sanitizing, so titles made only of unusable characters fall through to the
    // single-event search. A non-empty titles means events has at least three entries, so
    // events[1] exists.
    if (!SanitizeFileName(titles).empty()) return SanitizeFileName(titles + u" - " + StartForFileName(events[1], zone));

    const ts::TEventObject* main = nullptr;
    // The strict > keeps the earlier of equal durations. An event whose name sanitizes to nothing
    // is never chosen.
    for (const ts::TEventObject& event : events)
        if (!SanitizeFileName(event.EventName).empty() && (!main || event.Duration > main->Duration)) main = &event;
    // No events at all, or none with a usable name.
    if (!main) return {};
    return SanitizeFileName(main->EventName + u" - " + StartForFileName(*main, zone));
}

std::u16string NameForRename(std::string_view recordingFile, std::u16string_view newName) {
    const std::string own = RecordingExtension(recordingFile, false);
    std::string name = Utf16ToUtf8(newName);
    const std::string given = RecordingExtension(name, false);
    // Same extension ignoring case, or a .rec/.mpg swap: the name is used exactly as given, so
    // "y.rec" for "x.mpg" stays "y.rec".
    if (EqualsIgnoringCase(own, given) || (IsRecOrMpg(own) && IsRecOrMpg(given))) return std::u16string(newName);
    // Appending to a stream extension would leave one the family rules read
    // as the recording's ("y.rec.ts" is a companion of y.rec): replace it.
    const std::string last = LastExtension(name);
    if (IsRecordingExtension(last)) name.resize(name.size() - last.size());
    return Utf8ToUtf16(name + own);
}

namespace {

// Where moving the files back failed too, the user must learn where each
// file now is.
std::u16string StrandedText(const std::vector<StrandedFile>& stranded) {
    std::u16string text =
        u"Die Dateien konnten nicht umbenannt werden, und diese Dateien konnten nicht zurückbenannt werden:";
    // One line per stranded file: the name it has now, then its former name.
    for (const StrandedFile& file : stranded)
        text += u"\n" + Utf8ToUtf16(file.CurrentName) + u" (vorher " + Utf8ToUtf16(file.OldName) + u")";
    text += u"\nAlle anderen Dateien tragen wieder ihren alten Namen.";
    return text;
}

// Which file could not be renamed, and why.
std::u16string FailureText(const FamilyRename& family) {
    std::u16string text = u"Die Dateien konnten nicht umbenannt werden.";
    // No file was recorded as failing, so only the general sentence is returned.
    if (family.FailedFile.empty()) return text;
    const std::u16string failed = Utf8ToUtf16(FileNameOf(family.FailedFile));
    // Without a target, the failure concerns the file itself, so only its name and the system's
    // error text follow.
    if (family.TargetFile.empty())
        return text + u"\n" + failed + u": " + Utf8ToUtf16(platform::ErrorText(family.Error));
    const std::u16string target = Utf8ToUtf16(FileNameOf(family.TargetFile));
    // A taken target gets its own sentence in place of the system's error text.
    if (family.Error == std::errc::file_exists)
        return text + u"\n" + failed + u" → " + target + u": Eine andere Datei trägt diesen Namen schon.";
    return text + u"\n" + failed + u" → " + target + u": " + Utf8ToUtf16(platform::ErrorText(family.Error));
}

}  // namespace

bool IsUsableNewName(std::u16string_view name) {
    // True as soon as one character is neither a dot nor a blank: ". ." fails, ".a" passes.
    return name.find_first_not_of(u". ") != std::u16string_view::npos;
}

RenameResult RenameKVFile(const std::string& recordingFile, std::u16string_view newFileName,
                           const MessageSink& sink) {
    RenameResult result;
    result.NewFileName = SanitizeFileName(newFileName);
    // Nothing is left after sanitizing: Attempted stays false and no message is sent.
    if (result.NewFileName.empty()) return result;
    // "." or ".." would give a hidden file of no name (..rec).
    if (!IsUsableNewName(result.NewFileName)) {
        Report(sink, MessageLevel::Warning, u"„" + result.NewFileName + u"“ ist kein Dateiname.");
        return result;
    }
    result.NewFileName = NameForRename(recordingFile, result.NewFileName);
    // From here on Attempted is true, even when nothing ends up renamed.
    result.Attempted = true;
    const std::string newName = Utf16ToUtf8(result.NewFileName);
    // Compares after NameForRename and by exact bytes, so a change of letter case alone goes on to
    // RenameFamily.
    if (newName == platform::FileNameOf(recordingFile)) {
        Report(sink, MessageLevel::Information, std::u16string(kNameUnchanged));
        return result;
    }
    const FamilyRename family = RenameFamily(recordingFile, newName);
    result.Renamed = family.Renamed;
    if (result.Renamed) {
        // The recording's file under the name it has now: a given "x.rec.inf"
        // names the header, the stream becomes x.rec.
        result.NewRecordingFile = recordingFile;
        // Takes the new path of the move whose source is the recording file itself. If no move has
        // that source, the old path is kept.
        for (const FileMove& file : family.Files)
            if (file.From == recordingFile) result.NewRecordingFile = file.To;
        // The box then shows the file's real new name, which can differ from what was typed.
        result.NewFileName = Utf8ToUtf16(FileNameOf(result.NewRecordingFile));
        result.Files = family.Files;
        Report(sink, MessageLevel::Information, u"Die Dateien wurden umbenannt.");
    } else if (family.Stranded.empty()) {
        Report(sink, MessageLevel::Warning, FailureText(family));
    } else {
        Report(sink, MessageLevel::Error, StrandedText(family.Stranded));
    }
    return result;
}

}  // namespace vudodu::recinfo
