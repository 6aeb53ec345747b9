#pragma once
// The commands of vudodu-cli. Each command lives in a file of its own and is
// listed once in commands.cpp.

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "filelist/file_list.h"
#include "platform/input_files.h"

namespace vudodu::cli {

// Exit codes: 0 success, 1 a runtime error, 2 a usage error.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

struct Command {
    std::string_view Name;
    std::string_view Usage;    // the argument synopsis
    std::string_view Summary;  // one line for --help
    int (*Run)(std::span<const std::string> args);
};

std::span<const Command> AllCommands();

// The whole program: the command and its arguments as given after the
// program's name; the exit code.
int RunCommandLine(std::span<const std::string> args);

// Writes "vudodu-cli: MESSAGE" to stderr.
void PrintError(const std::string& message);

// Whether a named file is a folder, which no command reads; says so on stderr.
bool IsFolderArgument(const std::string& name);
// Whether a named input is one that no command reads as a file: a folder, or
// a pipe or device (which would block or never end); says so on stderr.
bool IsRefusedInput(const std::string& name);
// The stream file a recording given on the command line stands for (any of
// its files names it); nothing, with the error on stderr, for a folder or a
// pipe or device.
std::optional<std::string> StreamFileArgument(const std::string& name);

// The inputs of a command that writes files: while it lives, no write of the
// command replaces one of them or a file of their recordings, and Allows
// checks each output before anything is written.
class OutputGuard {
public:
    explicit OutputGuard(platform::InputFiles inputs) : protected_(std::move(inputs)) {}
    // Whether output is no input; else says on stderr which input it is.
    bool Allows(const std::string& output) const;

private:
    platform::ProtectedInputs protected_;
};

// Takes the recording a command reads and writes from: file (as given)
// becomes the stream it stands for, and guard protects the recording's files
// from the command's writes. False, with the error on stderr, when the
// recording is refused or output is one of its files.
bool TakeRecording(std::string& file, const std::optional<std::string>& output, std::optional<OutputGuard>& guard);

// Whether adding to the list passed nothing over; else says on stderr what
// could not be listed (a folder without access, a path too long, a pipe or
// a device given as a file) and why.
bool ListedCompletely(filelist::FileList& list);

// Makes sure what the command printed reached standard output: a full disk
// or a closed output is an error (exit code 1) that names the reason.
int FinishStandardOutput(int exitCode);
// Whether a scan of a stream file ran; else says on stderr why not: the
// file's error, or a stream too short to hold a packet.
bool ScanSucceeded(const std::string& file, const std::error_code& error, bool scanned);

int RunInfo(std::span<const std::string> args);
int RunScan(std::span<const std::string> args);
int RunChannels(std::span<const std::string> args);
int RunRename(std::span<const std::string> args);
int RunDvbText(std::span<const std::string> args);
int RunTeletext(std::span<const std::string> args);
int RunSubtitles(std::span<const std::string> args);
int RunPreview(std::span<const std::string> args);
int RunDates(std::span<const std::string> args);
int RunExport(std::span<const std::string> args);

}  // namespace vudodu::cli
