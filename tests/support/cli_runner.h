#pragma once
// Runs vudodu-cli as a user would and captures what it prints.

#include <string>
#include <vector>

namespace vudodu::testing {

struct CliResult {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

CliResult RunCli(const std::vector<std::string>& args);

#ifndef _WIN32
// Runs with standard output going to the file or device at path (such as
// /dev/full), or closed when path is empty; Out stays empty.
CliResult RunCliWithOutput(const std::vector<std::string>& args, const std::string& path);
#endif

// A text as the --json output writes it: in quotes, with backslashes (the
// separators of Windows paths) and quotes escaped.
inline std::string JsonQuoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace vudodu::testing
