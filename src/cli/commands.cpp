/*
 * Dispatches the vudodu-cli command line. RunCommandLine matches the first argument against the
 * static table from AllCommands, answers help requests itself, and otherwise runs the matching
 * command's Run function on the remaining arguments. The help paths and the command path end in
 * FinishStandardOutput, so output that never reached stdout turns into exit code 1. A UsageError
 * thrown by a command becomes exit code 2 with that command's synopsis on stderr, and any other
 * std::exception becomes exit code 1. The shared helpers refuse folders, pipes and devices as
 * inputs, resolve a recording to its stream file, and use OutputGuard to keep outputs from
 * replacing inputs, reporting every refusal on stderr.
 */
#include "commands.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <string>

#include "arguments.h"
#include "platform/file_errors.h"
#include "platform/files.h"
#include "recinfo/input_recordings.h"
#include "recinfo/stream_file.h"
#include "teletext_arguments.h"
#include "text_arguments.h"

namespace vudodu::cli {
namespace {

void PrintHelp(std::FILE* out) {
    std::fprintf(out, "usage: vudodu-cli COMMAND [OPTIONS] [ARGUMENTS]\n\ncommands:\n");
    // Name, Usage and Summary are string_views, which need not end in a null byte, so each is
    // printed with %.*s and an explicit int length.
    for (const auto& command : AllCommands())
        std::fprintf(out, "  %.*s %.*s\n      %.*s\n", static_cast<int>(command.Name.size()), command.Name.data(),
                     static_cast<int>(command.Usage.size()), command.Usage.data(),
                     static_cast<int>(command.Summary.size()), command.Summary.data());
    std::fprintf(out, "\n'vudodu-cli COMMAND --help' shows the usage of one command.\n");
}

void PrintUsage(std::FILE* out, const Command& command) {
    std::fprintf(out, "usage: vudodu-cli %.*s %.*s\n", static_cast<int>(command.Name.size()), command.Name.data(),
                 static_cast<int>(command.Usage.size()), command.Usage.data());
}

}  // namespace

std::span<const Command> AllCommands() {
    // The three long synopses are built once, on the first call, from the shared option texts.
    // They are function statics because the table's string_views point into them and must stay
    // valid after every call.
    static const std::string teletextUsage =
        "[--pages LIST] [--format text|rtf] [-o OUT] | --search TEXT [--backward] [--from PAGE] | --monitor | "
        "--list [--json] | --grid PAGE; with [--pid N] " + std::string(kTeletextOptionsUsage) + " FILE";
    static const std::string subtitlesUsage =
        "[--page PPP] [--pid N] [--format srt|vtt] [--crlf] [-o OUT] | --list; with " +
        std::string(kTeletextOptionsUsage) + " FILE";
    static const std::string exportUsage =
        "--xlsx OUT.xlsx [--sheet NAME] [--line-break lf|crlf|space] | --epg-report OUT.txt [--service-id N]; with "
        "[--text-mode auto|vorgabe|immer] [--encoding NAME] " + std::string(kTextTableUsage) + " FILE|FOLDER...";
    // The array is static, so the span returned below stays valid after the call. Its order is the
    // order in which PrintHelp lists the commands and RunCommandLine searches them.
    static const std::array commands = {
        Command{"info", "[--json] [--text-mode auto|vorgabe|immer] [--encoding NAME] [--ksx1001 FILE] [--gb2312 FILE] "
                "[--big5 FILE] [--freesat-dir FOLDER] FILE...",
                "show the header information of recordings", RunInfo},
        Command{"scan", "[--limit N] [--json] [--epg] [--fast-epg | --method2] [--service-id N] "
                "[--text-mode auto|vorgabe|immer] [--encoding NAME] FILE",
                "scan the transport stream of a recording (and list its programme guide)", RunScan},
        Command{"preview", "--save N OUT.bmp FILE | --all DIR FILE",
                "write the preview images of a recording's header as 32-bit bitmaps (DIR/NAME-N.bmp)", RunPreview},
        Command{"dates", "[--dry-run] [--json] FILE|FOLDER...",
                "set the last-write time of every file of recordings to the start their headers state", RunDates},
        Command{"export", exportUsage,
                "write the worksheet of recordings as an .xlsx workbook, or the programme guide of each (found by "
                "the fast EPG search) into a text report",
                RunExport},
        Command{"channels", "[--force] | --list [--json]; with FILE",
                "reconcile a channel list with the master list (--force replaces a bouquet or list that has more "
                "entries than its replacement)",
                RunChannels},
        Command{"rename", "FILE NEWNAME", "rename every file of a recording (keeping its kind of stream)", RunRename},
        Command{"dvbtext", "[--json] [--text-mode auto|vorgabe|immer] [--encoding NAME] [--flags HEX] [--ksx1001 FILE] "
                "[--gb2312 FILE] [--big5 FILE] [--freesat-dir FOLDER] HEX",
                "decode the bytes of a DVB string and name its character table", RunDvbText},
        Command{"teletext", teletextUsage,
                "export, search or list the teletext pages of a recording, or show its rows as they arrive",
                RunTeletext},
        Command{"subtitles", subtitlesUsage,
                "write the subtitles of a teletext page as SRT or WebVTT (default: the first page in the stream "
                "to show a subtitle, SRT, to stdout); cue times count from where a player starts the recording: "
                "the earliest PTS or DTS of the streams that the program map lists with the teletext PID, else "
                "the first PTS of that PID",
                RunSubtitles},
    };
    return commands;
}

void PrintError(const std::string& message) { std::fprintf(stderr, "vudodu-cli: %s\n", message.c_str()); }

// Only a directory counts here; a missing path returns false, and reporting it is left to the
// caller.
bool IsFolderArgument(const std::string& name) {
    if (!platform::IsDirectory(name)) return false;
    PrintError(name + ": is a folder");
    return true;
}

// The folder check comes first, so a folder gets its own message rather than the special-file one.
// When neither check holds, this returns false without printing anything.
bool IsRefusedInput(const std::string& name) {
    if (IsFolderArgument(name)) return true;
    if (!platform::IsSpecialFile(name)) return false;
    PrintError(name + " ist keine gewöhnliche Datei");
    return true;
}

std::optional<std::string> StreamFileArgument(const std::string& name) {
    if (IsRefusedInput(name)) return std::nullopt;
    // Any file of a recording maps to its stream file. When that differs from the name given, the
    // stream is checked as well, because the given file passing says nothing about the stream.
    std::string stream = recinfo::StreamFileOf(name);
    if (stream != name && IsRefusedInput(stream)) return std::nullopt;
    return stream;
}

bool OutputGuard::Allows(const std::string& output) const {
    // The output is looked up among the protected inputs. A hit both prints which input it is and
    // refuses the write, so callers only need the boolean.
    const std::optional<platform::InputFile> input = protected_.Files().Find(output);
    if (input) PrintError(platform::OutputIsInputText(output, *input));
    return !input;
}

// The guard protects both the name as given and the resolved stream. file is overwritten only
// after StreamFileArgument succeeds, so on refusal it still holds the given name and guard is left
// untouched.
bool TakeRecording(std::string& file, const std::optional<std::string>& output, std::optional<OutputGuard>& guard) {
    const std::string given = file;
    const auto stream = StreamFileArgument(given);
    if (!stream) return false;
    file = *stream;
    guard.emplace(recinfo::RecordingInputFiles(std::vector{given, file}));
    // With no output there is nothing to check, but the guard is still emplaced and stays with the
    // caller.
    return !output || guard->Allows(*output);
}

bool ListedCompletely(filelist::FileList& list) {
    const std::vector<filelist::ListingProblem> problems = list.TakeProblems();
    // Every listing problem is printed. A path that is no regular file gets the same wording as
    // IsRefusedInput; any other problem gets its error text.
    for (const filelist::ListingProblem& problem : problems) {
        if (problem.Error == platform::FileRefusal::NotRegularFile) PrintError(problem.Path + " ist keine gewöhnliche Datei");
        else PrintError(problem.Path + ": " + platform::ErrorText(problem.Error));
    }
    return problems.empty();
}

int FinishStandardOutput(int exitCode) {
    // A write that failed before may have emptied the buffer; the stream keeps its error.
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int reason = errno;
    // ferror is checked besides the flush result, because the error flag of an earlier failed
    // write stays set even when this flush succeeds.
    if (flushed && !std::ferror(stdout)) return exitCode;
    // When the flush set no errno, for example after an earlier failed write, the generic
    // write-error text is used.
    const std::string why = reason != 0 ? platform::ErrorText(std::error_code(reason, std::generic_category()))
                                        : "Schreibfehler";
    PrintError("Die Ausgabe konnte nicht vollständig geschrieben werden: " + why);
    return kExitFailure;
}

bool ScanSucceeded(const std::string& file, const std::error_code& error, bool scanned) {
    // At most one reason is reported, and the error takes precedence: with error set and scanned
    // true, the result is false and only the error text is printed.
    if (error) PrintError(file + ": " + platform::ErrorText(error));
    else if (!scanned) PrintError(file + ": too short for a transport stream, nothing scanned");
    return !error && scanned;
}

int RunCommandLine(std::span<const std::string> args) {
    // No arguments at all is a usage error: the help goes to stderr and the exit code is 2. An
    // explicit help request, handled below, goes to stdout and exits with 0.
    if (args.empty()) {
        PrintHelp(stderr);
        return kExitUsage;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintHelp(stdout);
        return FinishStandardOutput(kExitOk);
    }
    // Commands are matched by exact name. The first match wins, and its Run receives only the
    // arguments after the name.
    for (const Command& command : AllCommands()) {
        if (command.Name != args[0]) continue;
        const std::span<const std::string> rest(args.begin() + 1, args.end());
        // Only a help option given as the first argument after the command is answered here; in
        // any later position it is passed on to the command.
        if (!rest.empty() && (rest[0] == "--help" || rest[0] == "-h")) {
            PrintUsage(stdout, command);
            std::printf("\n%.*s\n", static_cast<int>(command.Summary.size()), command.Summary.data());
            return FinishStandardOutput(kExitOk);
        }
        try {
            // The command's own exit code passes through FinishStandardOutput, so a command that
            // succeeded can still end with 1 when stdout could not be written.
            return FinishStandardOutput(command.Run(rest));
        } catch (const UsageError& e) {
            // The message carries the command's name and is followed by that command's synopsis,
            // ending with exit code 2.
            PrintError(std::string(command.Name) + ": " + e.what());
            PrintUsage(stderr, command);
            return kExitUsage;
        } catch (const std::exception& e) {
            PrintError(e.what());
            return kExitFailure;
        }
    }
    // This is reached only when no command name matched.
    PrintError("unknown command '" + args[0] + "'");
    PrintHelp(stderr);
    return kExitUsage;
}

}  // namespace vudodu::cli
