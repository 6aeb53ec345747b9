// vudodu-cli: the scriptable front end over libvudodu-core.
#include <string>
#include <vector>

#include "commands.h"
#include "platform/terminal.h"

int main(int argc, char** argv) {
    // Standard streams and UTF-8 console output are set up before any command runs; the result of
    // RunCommandLine becomes the process's exit code.
    vudodu::platform::HoldClosedStandardStreams();
    vudodu::platform::UseUtf8ConsoleOutput();
    const std::vector<std::string> args = vudodu::platform::ProgramArguments(argc, argv);
    return vudodu::cli::RunCommandLine(args);
}
