#pragma once
// The commands of vudodu-cli. Each command lives in a file of its own and is
// listed once in commands.cpp.

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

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
// The stream file a recording given on the command line stands for (any of
// its files names it); nothing, with the error on stderr, for a folder.
std::optional<std::string> StreamFileArgument(const std::string& name);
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
