// POSIX (Linux) realisation of the console functions.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/terminal.h"

namespace vudodu::platform {

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

void UseUtf8ConsoleOutput() {}

void HoldClosedStandardStreams() {
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(stream, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number is this one; opened for reading only, a
        // write to it fails as to a closed stream.
        const int holder = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (holder >= 0 && holder != stream) {
            ::dup2(holder, stream);
            ::close(holder);
        }
    }
}

}  // namespace vudodu::platform
