/*
 * Dates recordings. DateRecording loads a recording's header through a TRecInfoObject and derives
 * its start as a file time with RecordingStartFileTime. Unless the run is a dry run, it then sets
 * that time as the last-write time of the companion files found in the folder listings.
 * SetDatesFromHeaders runs this over a list and shares one FolderListings across the whole run. It
 * asks the progress callback before each recording. DatingProblems turns one result into "file:
 * error" lines, and DatingFailureText gathers the lines of failed and partly dated recordings into
 * the German text of the information box.
 */
#include "filedates/date_setting.h"

#include <algorithm>

#include "base/utf.h"
#include "filedates/recording_start.h"
#include "recinfo/recinfo_object.h"

namespace vudodu::filedates {
namespace {

// An information box stays readable: beyond this many recordings it only
// counts the rest.
constexpr std::size_t kListedFailures = 15;

// Cuts a path down to its file name, for problem lines that should not show the folder.
std::string FileName(const std::string& path) { return std::string(recinfo::FileNameOf(path)); }

}  // namespace

// A single call gets fresh listings of its own, so it lists the recording's folder itself. Runs
// over many recordings pass shared listings to the other overload instead.
RecordingDating DateRecording(const std::string& name, const DatingOptions& options) {
    recinfo::FolderListings listings;
    return DateRecording(name, listings, options);
}

RecordingDating DateRecording(const std::string& name, recinfo::FolderListings& listings,
                              const DatingOptions& options) {
    RecordingDating dating;
    dating.Name = name;
    recinfo::TRecInfoObject object(name);
    // HeaderFile and EventFile are taken before the error check, so a failure report can still
    // name the header file.
    dating.ReadError = object.Load(listings);
    dating.HeaderFile = object.HeaderFileName();
    dating.EventFile = object.IsEnigma();
    // An unreadable header gives Failed at once, with NoFiles and Failures left empty.
    if (dating.ReadError) {
        dating.Outcome = DatingOutcome::Failed;
        return dating;
    }
    dating.LastWrite = RecordingStartFileTime(object);
    // Without a start the outcome stays at its default NoStartTime, and no file is touched.
    if (!dating.LastWrite) return dating;
    const recinfo::CompanionList companions = listings.Companions(object.RecordingFileName());
    // A dry run only checks whether any companion exists. Nothing is written, so Failures stays
    // empty.
    if (options.DryRun) {
        dating.NoFiles = companions.empty();
    } else {
        // Only the start is passed, as the last of the three times; the first two are left empty.
        const platform::FileTimes times{std::nullopt, std::nullopt, dating.LastWrite};
        recinfo::FamilyTimesResult set = recinfo::SetFamilyFileTimes(companions, times, options.Setter);
        dating.NoFiles = !set.Found;
        dating.Failures = std::move(set.Failures);
        // Some but not all files refused the time. With 4 files and 1 failure the outcome is
        // PartlyDated; with 4 failures out of 4 it falls through to Failed below.
        if (!dating.Failures.empty() && dating.Failures.size() < set.Files) {
            dating.Outcome = DatingOutcome::PartlyDated;
            return dating;
        }
    }
    // Dry runs and complete results end here. No companion found, or every file failing, gives
    // Failed; otherwise the outcome is Dated.
    dating.Outcome = dating.NoFiles || !dating.Failures.empty() ? DatingOutcome::Failed : DatingOutcome::Dated;
    return dating;
}

std::vector<RecordingDating> SetDatesFromHeaders(std::span<const std::string> names, const DatingOptions& options,
                                                 const DatingProgress& proceed) {
    std::vector<RecordingDating> results;
    results.reserve(names.size());
    // One listings object serves the whole run, so each folder is read once instead of once per
    // recording.
    recinfo::FolderListings listings;
    for (const std::string& name : names) {
        // The callback sees the number already handled, which is 0 before the first recording.
        // Returning false stops the run before this recording, so results ends up shorter than
        // names.
        if (proceed && !proceed(results.size())) break;
        results.push_back(DateRecording(name, listings, options));
    }
    return results;
}

std::vector<std::string> DatingProblems(const RecordingDating& dating, bool withFolder) {
    const auto shown = [withFolder](const std::string& path) { return withFolder ? path : FileName(path); };
    std::vector<std::string> problems;
    // The header may be a companion of the listed file (film.rec.inf of film.rec).
    if (dating.ReadError)
        problems.push_back(shown(dating.HeaderFile.empty() ? dating.Name : dating.HeaderFile) + ": " +
                           platform::ErrorText(dating.ReadError));
    // Missing files are reported under the recording's name with the system's no-such-file text,
    // because there is no single file to name.
    if (dating.NoFiles)
        problems.push_back(shown(dating.Name) + ": " +
                           platform::ErrorText(std::make_error_code(std::errc::no_such_file_or_directory)));
    // Each file that refused its time gets a line of its own.
    for (const recinfo::FileTimeFailure& failure : dating.Failures)
        problems.push_back(shown(failure.Path) + ": " + platform::ErrorText(failure.Error));
    return problems;
}

std::u16string DatingFailureText(std::span<const RecordingDating> results) {
    // Holds pointers into results, which is not changed while the text is built.
    std::vector<const RecordingDating*> failed;
    for (const RecordingDating& dating : results)
        if (dating.Outcome == DatingOutcome::Failed || dating.Outcome == DatingOutcome::PartlyDated)
            failed.push_back(&dating);
    // With no failed or partly dated recording the text is empty, meaning there is nothing to
    // report.
    if (failed.empty()) return {};
    std::string text = "Das Dateidatum dieser Aufnahmen konnte nicht oder nicht bei allen Dateien gesetzt werden:\n";
    // At most kListedFailures recordings are written out, each followed by its indented problem
    // lines. With 20 failures, 15 are listed and the last line says 5 more.
    for (std::size_t i = 0; i < std::min(failed.size(), kListedFailures); ++i) {
        text += "\n" + failed[i]->Name +
                (failed[i]->Outcome == DatingOutcome::PartlyDated ? " (teilweise datiert)\n" : "\n");
        for (const std::string& problem : DatingProblems(*failed[i])) text += "    " + problem + "\n";
    }
    if (failed.size() > kListedFailures)
        text += "\n… und " + std::to_string(failed.size() - kListedFailures) + " weitere Aufnahmen.\n";
    // The text is built as UTF-8 and converted once at the end.
    return Utf8ToUtf16(text);
}

}  // namespace vudodu::filedates
