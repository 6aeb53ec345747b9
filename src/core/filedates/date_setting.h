#pragma once
// Dating recordings: every file of a recording gets the start time its header
// states as its last-write time; creation and access times stay. A list of
// recordings is dated one after the other, each header read for the purpose,
// and what could not be dated is collected for the user.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "recinfo/folder_listings.h"
#include "recinfo/recording_names.h"

namespace vudodu::filedates {

enum class DatingOutcome {
    Dated,        // every file took the time (or would, in a dry run)
    NoStartTime,  // skipped: the header names no start (event files, no header)
    Failed,       // the header could not be read, or no file took the time
    PartlyDated,  // some files took the time, the others (Failures) refused it
};

struct RecordingDating {
    std::string Name;  // the recording as listed
    DatingOutcome Outcome = DatingOutcome::NoStartTime;
    std::optional<platform::FileTime> LastWrite;  // the start as a UTC file time
    std::error_code ReadError;                    // the header could not be read
    std::string HeaderFile;                       // the file the header was read from (film.rec.inf)
    bool NoFiles = false;                         // no file of the recording was found
    bool EventFile = false;                       // an Enigma 2 event file: it names no start
    std::vector<recinfo::FileTimeFailure> Failures;  // files that kept their time
};

struct DatingOptions {
    bool DryRun = false;  // determine the times, change nothing
    recinfo::FileTimeSetter Setter = platform::SetFileTimes;
};

// Reads the recording's header and dates its files.
RecordingDating DateRecording(const std::string& name, const DatingOptions& options = {});
// The same with the companions taken from the listings of a run over many.
RecordingDating DateRecording(const std::string& name, recinfo::FolderListings& listings,
                              const DatingOptions& options = {});

// Asked before each recording with the number already done; false stops the
// run there.
using DatingProgress = std::function<bool(std::size_t done)>;

// Dates the recordings in order, each folder listed once for the whole run
// and each header read once. The result has one entry per recording
// handled; fewer than names when the run was stopped.
std::vector<RecordingDating> SetDatesFromHeaders(std::span<const std::string> names,
                                                 const DatingOptions& options = {},
                                                 const DatingProgress& proceed = {});

// Why a recording was not dated, one line per problem ("file: error"),
// naming the file that failed by its name, or with its folder.
std::vector<std::string> DatingProblems(const RecordingDating& dating, bool withFolder = false);

// The text of the information box that names the recordings that kept their
// dates because of an error, with the system's error; empty when there are
// none. Recordings without a start time are not errors.
std::u16string DatingFailureText(std::span<const RecordingDating> results);

}  // namespace vudodu::filedates
