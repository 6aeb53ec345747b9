#pragma once
// The program's console: whether error output goes to a terminal (a user
// watching) rather than to a file or a pipe, the command line as UTF-8, and
// UTF-8 output on a console.

#include <string>
#include <vector>

namespace vudodu::platform {

bool StandardErrorIsTerminal();

// The arguments after the program's name, as UTF-8. Linux hands them over as
// they are; Windows reads its wide-character command line.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Makes a console show the program's UTF-8 output as such, and lines end in
// a line feed alone on every system (on Linux nothing is to be done).
void UseUtf8ConsoleOutput();

// A program started with a standard stream closed would hand that number to
// the next file it opens, and print into it. The closed streams get a place
// holder first: reading gives nothing, and writing fails, so that a closed
// standard output is reported like a full one. (Windows hands out no such
// numbers for the files of this program: nothing to do there.)
void HoldClosedStandardStreams();

}  // namespace vudodu::platform
