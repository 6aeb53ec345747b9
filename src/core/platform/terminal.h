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

}  // namespace vudodu::platform
