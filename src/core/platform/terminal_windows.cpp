// Windows realisation of the console functions.
#include "platform/windows_text.h"  // windows.h before the other system headers

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

#include "platform/terminal.h"

namespace vudodu::platform {

bool StandardErrorIsTerminal() { return ::_isatty(::_fileno(stderr)) != 0; }

std::vector<std::string> ProgramArguments(int, char**) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide && i < count; ++i) arguments.push_back(Utf8(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

// The output is written as it is, with line feeds alone as on Linux, so that
// files and pipes get the same bytes on both systems.
void UseUtf8ConsoleOutput() {
    ::SetConsoleOutputCP(CP_UTF8);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

void HoldClosedStandardStreams() {}

}  // namespace vudodu::platform
