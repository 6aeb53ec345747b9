/*
 * Splits and rebuilds command-line text, and feeds command-line or dropped paths into a FileList.
 * JoinCommandLine quotes every non-empty token, so TokenizeCommandLine splits its result back into
 * those tokens. AddCommandLine and AddDroppedPaths both pass each path to AddPath, which decides
 * between folder, special file and recording. Both return the first entry any of their paths added
 * or found.
 */
#include "filelist/command_line.h"

#include "filelist/file_masks.h"
#include "platform/file_errors.h"
#include "platform/files.h"

namespace vudodu::filelist {
namespace {

// The space and every unit below it separate tokens, so tabs and newlines do too.
bool IsSeparator(char16_t c) { return c <= u' '; }

// A pipe or a device is no recording: reading it would block or never end.
void AddPath(FileList& list, const std::string& path, FirstEntry& first) {
    if (path.empty()) return;
    // Folders are walked recursively with kFolderMasks. Anything that is neither a folder nor a
    // special file is listed as a recording, even if it does not exist.
    if (platform::IsDirectory(path)) list.AddFolder(path, kFolderMasks, first, true);
    else if (platform::IsSpecialFile(path)) list.NoteProblem(path, make_error_code(platform::FileRefusal::NotRegularFile));
    else list.AddRecording(path, first);
}

}  // namespace

std::vector<std::u16string> TokenizeCommandLine(std::u16string_view commandLine) {
    // Everything from the first zero unit on is ignored.
    commandLine = commandLine.substr(0, commandLine.find(u'\0'));
    std::vector<std::u16string> tokens;
    std::size_t pos = 0;
    const std::size_t end = commandLine.size();
    for (;;) {
        for (;;) {
            while (pos < end && IsSeparator(commandLine[pos])) ++pos;
            // A "" pair at the start of a token is skipped together with the separators after it,
            // so a lone "" gives no token.
            if (pos + 1 < end && commandLine[pos] == u'"' && commandLine[pos + 1] == u'"') pos += 2;
            else break;
        }
        if (pos >= end) return tokens;
        std::u16string token;
        while (pos < end && !IsSeparator(commandLine[pos])) {
            if (commandLine[pos] != u'"') {
                token += commandLine[pos++];
                continue;
            }
            // Separators inside quotes are kept, and an unclosed quote runs to the end of the
            // text. For example, "a b"c gives the single token a bc.
            ++pos;
            while (pos < end && commandLine[pos] != u'"') token += commandLine[pos++];
            if (pos < end) ++pos;  // the closing quote
        }
        tokens.push_back(std::move(token));
    }
}

std::optional<std::u16string> JoinCommandLine(std::span<const std::u16string> tokens) {
    std::u16string commandLine;
    for (const std::u16string& token : tokens) {
        // A quote or a zero unit could not survive splitting again, so the whole join fails.
        if (token.find(u'"') != std::u16string::npos || token.find(u'\0') != std::u16string::npos)
            return std::nullopt;
        if (token.empty()) continue;
        if (!commandLine.empty()) commandLine += u' ';
        commandLine += u'"' + token + u'"';
    }
    return commandLine;
}

bool StaysAfterHandOver(std::span<const std::string> arguments) {
    return arguments.size() < 2 || arguments[1] == kKeepInstance;
}

FirstEntry AddCommandLine(FileList& list, std::span<const std::string> arguments) {
    FirstEntry first;
    for (std::size_t i = 1; i < arguments.size(); ++i)
        if (arguments[i] != kKeepInstance) AddPath(list, arguments[i], first);
    return first;
}

FirstEntry AddDroppedPaths(FileList& list, std::span<const std::string> paths) {
    FirstEntry first;
    for (const std::string& path : paths) AddPath(list, path, first);
    return first;
}

}  // namespace vudodu::filelist
