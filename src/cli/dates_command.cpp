// vudodu-cli dates: sets the last-write time of every file of recordings to
// the start their headers state, as the main window's "D&atum setzen" does.
#include <cstdio>
#include <string>
#include <vector>

#include "arguments.h"
#include "commands.h"
#include "filedates/date_setting.h"
#include "filelist/command_line.h"
#include "json_writer.h"
#include "platform/files.h"
#include "times/zone_rules.h"

namespace vudodu::cli {
namespace {

using filedates::DatingOutcome;
using filedates::RecordingDating;

// "2020-07-01 18:15:00", or with sep 'T' the ISO 8601 form.
std::string TimeText(platform::FileTime time, char sep = ' ') {
    // When the conversion yields nothing, the text is "?" in both the text and the JSON output.
    const auto t = times::FileTimeToSystemTime(time);
    if (!t) return "?";
    char text[64];
    // The fields are fixed-width and zero-padded. The 19-character result fits the 64-byte buffer
    // with room to spare, and snprintf truncates rather than overruns.
    std::snprintf(text, sizeof text, "%04u-%02u-%02u%c%02d:%02u:%02u", t->wYear, t->wMonth, t->wDay, sep, t->wHour,
                  t->wMinute, t->wSecond);
    return text;
}

// Failed, and any value outside the four named cases, falls through to "failed".
std::string OutcomeName(const RecordingDating& dating) {
    switch (dating.Outcome) {
        case DatingOutcome::Dated: return "dated";
        case DatingOutcome::NoStartTime: return "skipped";
        case DatingOutcome::PartlyDated: return "partly_dated";
        case DatingOutcome::Failed: break;
    }
    return "failed";
}

void PrintText(const std::vector<RecordingDating>& results, const times::ZoneRules& zone) {
    // A Dated result without a LastWrite, and a Failed one, print no line of their own; only their
    // problems appear on stderr.
    for (const RecordingDating& dating : results) {
        // A recording of which some files refused the time is no dated one.
        if (dating.Outcome == DatingOutcome::PartlyDated)
            std::printf("%s\tteilweise datiert: %s UTC\t%s local\n", dating.Name.c_str(),
                        TimeText(*dating.LastWrite).c_str(),
                        TimeText(times::UTCToLocalFileTime(*dating.LastWrite, zone)).c_str());
        else if (dating.LastWrite && dating.Outcome == DatingOutcome::Dated)
            std::printf("%s\t%s UTC\t%s local\n", dating.Name.c_str(), TimeText(*dating.LastWrite).c_str(),
                        TimeText(times::UTCToLocalFileTime(*dating.LastWrite, zone)).c_str());
        else if (dating.Outcome == DatingOutcome::NoStartTime)
            std::printf("%s\tskipped: the header names no start time\n", dating.Name.c_str());
        // Problems are printed for every outcome, dated ones included; the true argument is passed
        // only here and not in PrintJson.
        for (const std::string& problem : filedates::DatingProblems(dating, true)) PrintError(problem);
    }
}

void PrintJson(const std::vector<RecordingDating>& results, bool dryRun, const times::ZoneRules& zone) {
    // One JSON object covers the whole run, so stdout holds a single document.
    JsonWriter json;
    json.BeginObject();
    json.Key("dry_run").Bool(dryRun);
    json.Key("recordings").BeginArray();
    for (const RecordingDating& dating : results) {
        json.BeginObject();
        json.FileName("name", dating.Name);
        json.Key("status").String(OutcomeName(dating));
        // Both time keys are always present for each recording, and both are null when there is no
        // time.
        if (dating.LastWrite) {
            // The UTC value gets a Z suffix. The local value has none, since its offset is not
            // part of the text.
            json.Key("last_write_utc").String(TimeText(*dating.LastWrite, 'T') + "Z");
            json.Key("last_write_local").String(TimeText(times::UTCToLocalFileTime(*dating.LastWrite, zone), 'T'));
        } else {
            json.Key("last_write_utc").Null();
            json.Key("last_write_local").Null();
        }
        json.Key("problems").BeginArray();
        for (const std::string& problem : filedates::DatingProblems(dating)) json.String(problem);
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    std::printf("%s\n", json.Text().c_str());
}

}  // namespace

int RunDates(std::span<const std::string> args) {
    const Arguments arguments(args, {{"--dry-run", "--json"}, {}});
    if (arguments.Positional().empty()) throw UsageError("give at least one recording or folder");
    for (const std::string& path : arguments.Positional()) {
        // Each argument must exist as a file or a folder before anything is listed. The first one
        // that does not ends the run with exit code 1, and nothing is dated.
        if (platform::IsRegularFile(path) || platform::IsDirectory(path)) continue;
        // A folder never gets here, so IsRefusedInput only reports a pipe or a device; whatever
        // remains is reported as missing.
        if (IsRefusedInput(path)) return kExitFailure;
        PrintError(path + ": " + platform::ErrorText(std::make_error_code(std::errc::no_such_file_or_directory)));
        return kExitFailure;
    }
    // Files and folders (with their subfolders) are listed as the main
    // window lists what is dropped onto it.
    filelist::FileList list;
    filelist::AddDroppedPaths(list, arguments.Positional());
    // What could not be listed is not dated: the run goes on, but does not succeed.
    const bool complete = ListedCompletely(list);
    std::vector<std::string> names;
    // Only the names, in list order, are handed to the dating.
    for (std::size_t i = 0; i < list.Count(); ++i) names.push_back(list.Name(i));

    filedates::DatingOptions options;
    options.DryRun = arguments.Has("--dry-run");
    const std::vector<RecordingDating> results = filedates::SetDatesFromHeaders(names, options);
    const times::ZoneRules zone = times::GetZoneRules();
    if (arguments.Has("--json")) PrintJson(results, options.DryRun, zone);
    else PrintText(results, zone);
    // Any failed or partly dated recording gives exit code 1, even when listing was complete.
    // Recordings skipped for lacking a start time do not.
    for (const RecordingDating& dating : results)
        if (dating.Outcome == DatingOutcome::Failed || dating.Outcome == DatingOutcome::PartlyDated) return kExitFailure;
    return complete ? kExitOk : kExitFailure;
}

}  // namespace vudodu::cli
