#pragma once
// The command line of the program: "vudodu [+1] FILE|FOLDER ...". A command
// line handed over by a second instance arrives as one text and is split
// here; the program's own arguments arrive split already. Either way the
// first token is the program's path and is passed over.
//
// Splitting: tokens are separated by blanks and control characters; a
// double-quoted part may contain them and loses its quotes ("a b"c is the
// token a bc); a pair "" at the start of a token is passed over; a zero unit
// ends the text.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "filelist/file_list.h"

namespace vudodu::filelist {

// As the first parameter it keeps a second instance running beside the
// first; anywhere it is no file.
inline constexpr std::string_view kKeepInstance = "+1";

std::vector<std::u16string> TokenizeCommandLine(std::u16string_view commandLine);

// The command line that splits into tokens again: every token in double
// quotes, empty ones left out. Nothing when a token holds a double quote or a
// zero unit, which no command line can carry.
std::optional<std::u16string> JoinCommandLine(std::span<const std::u16string> tokens);

// Whether a second instance with these arguments (the program's path first)
// stays after handing them over: when it has no parameters or its first
// parameter is "+1".
bool StaysAfterHandOver(std::span<const std::string> arguments);

// Adds the parameters after the program's path: "+1" and empty ones are
// passed over, a folder adds its matching files and those of all its
// subfolders (kFolderMasks), a pipe or a device is noted as a problem of
// the list, anything else is added as a recording whether it exists or not.
FirstEntry AddCommandLine(FileList& list, std::span<const std::string> arguments);
// Adds files and folders dropped onto the window in the same way.
FirstEntry AddDroppedPaths(FileList& list, std::span<const std::string> paths);

}  // namespace vudodu::filelist
