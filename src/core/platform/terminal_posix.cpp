// POSIX (Linux) realisation of the console functions.
#include <unistd.h>

#include "platform/terminal.h"

namespace vudodu::platform {

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

void UseUtf8ConsoleOutput() {}

}  // namespace vudodu::platform
