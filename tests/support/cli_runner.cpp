/*
 * Runs the vudodu-cli binary at VUDODU_CLI_PATH as its own process and returns its exit code and
 * what it wrote. Both output streams go to files in a TempDir, and these are read back only after
 * the process has ended. On Windows the arguments are joined into one quoted command line for
 * CreateProcessW. Elsewhere the child is forked, its streams and HOME are redirected, and it is
 * waited on for at most two minutes. RunCliWithOutput exists only on the POSIX side.
 */
#include "support/cli_runner.h"

// The program is started the way each system starts programs: fork and exec
// on Linux, CreateProcess on Windows, its output going to files either way.
#ifdef _WIN32
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/temp_dir.h"

namespace vudodu::testing {
namespace {

// The buffer starts at the byte count, which is enough because each UTF-8 byte yields at most one
// UTF-16 unit. It is then cut to the length the call reports, so a failed conversion (0) leaves an
// empty string.
std::wstring Wide(const std::string& utf8) {
    std::wstring wide(utf8.size(), L'\0');
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                                             static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return wide;
}

// One argument of a command line as the C runtime splits it again.
std::wstring Quoted(const std::string& argument) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : Wide(argument)) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Before a quote, each pending backslash is doubled and one more escapes the quote; before
        // any other character they are kept as they were. Example: a\"b is written as "a\\\"b".
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

// The handle is inheritable so that CreateProcessW, told to inherit handles, can hand it to the
// child as a standard stream. CREATE_ALWAYS empties any earlier content.
HANDLE InheritableFile(const std::string& path) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return ::CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string Slurp(const std::string& path) {
    // The path goes through std::u8string, since a narrow path on Windows would be read in the
    // system code page. A file that cannot be opened reads as empty.
    std::ifstream in(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

CliResult RunCli(const std::vector<std::string>& args) {
    TempDir capture;
    const std::string outPath = capture.File("out"), errPath = capture.File("err");
    std::wstring commandLine = Quoted(VUDODU_CLI_PATH);
    for (const std::string& arg : args) commandLine += L" " + Quoted(arg);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = INVALID_HANDLE_VALUE;
    startup.hStdOutput = InheritableFile(outPath);
    startup.hStdError = InheritableFile(errPath);
    PROCESS_INFORMATION process{};
    // TRUE lets the child inherit the handles in startup. The parent's copies are closed right
    // after, whether or not the start worked, so a failed start leaks none before the throw.
    const BOOL started = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                          &startup, &process);
    ::CloseHandle(startup.hStdOutput);
    ::CloseHandle(startup.hStdError);
    if (!started) throw std::runtime_error("cannot start " + std::string(VUDODU_CLI_PATH));
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);

    CliResult result;
    result.ExitCode = static_cast<int>(exitCode);
    result.Out = Slurp(outPath);
    result.Err = Slurp(errPath);
    return result;
}

}  // namespace vudodu::testing

#else
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>
#include <iterator>
#include <stdexcept>

#include "support/temp_dir.h"

namespace vudodu::testing {
namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

namespace {

// outPath: where standard output goes; empty: it is closed.
CliResult Run(const std::vector<std::string>& args, const std::string& outPath, const TempDir& capture) {
    const std::string errPath = capture.File("err");
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        // A failed redirection ends the child with 127 through _exit, which skips the exit
        // handlers and buffers it inherited from the test process.
        if (!std::freopen(errPath.c_str(), "w", stderr)) ::_exit(127);
        if (outPath.empty()) ::close(STDOUT_FILENO);
        else if (!std::freopen(outPath.c_str(), "w", stdout)) ::_exit(127);
        // The user's own settings never reach the command under test.
        ::setenv("HOME", capture.Path().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", capture.File("config").c_str(), 1);
        // execv takes writable char pointers ending in a null, so the program path and the
        // arguments are copied into strings the child owns. If execv returns, the child ends with
        // 127.
        std::vector<char*> argv;
        std::string program = VUDODU_CLI_PATH;
        argv.push_back(program.data());
        std::vector<std::string> copies(args);
        for (std::string& arg : copies) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    // A command that hangs (a pipe it waits on) fails its test instead of
    // stopping the whole run.
    constexpr auto kLongest = std::chrono::minutes(2);
    // The child is polled with WNOHANG every 5 ms, so the time limit is checked between polls.
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - start > kLongest) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            // The killed child is reaped by the blocking waitpid before the result is built: exit
            // code -1, no output, the reason as error text.
            return {-1, {}, "vudodu-cli did not end within two minutes and was killed"};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    CliResult result;
    // A child ended by a signal has no exit status and reports -1.
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Err = Slurp(errPath);
    return result;
}

}  // namespace

CliResult RunCli(const std::vector<std::string>& args) {
    TempDir capture;
    CliResult result = Run(args, capture.File("out"), capture);
    result.Out = Slurp(capture.File("out"));
    return result;
}

// The TempDir still holds the error file and serves as HOME; Out stays empty.
CliResult RunCliWithOutput(const std::vector<std::string>& args, const std::string& path) {
    TempDir capture;
    return Run(args, path, capture);
}

}  // namespace vudodu::testing

#endif
