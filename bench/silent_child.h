#pragma once
// Runs another program with its output thrown away and reports how it ended
// and what it used (peak resident set, processor time), as the benchmarks
// measure vudodu-cli from outside.
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace vudodu::bench {

struct ChildRun {
    int Status = 0;  // as wait4 gives it
    rusage Usage{};
};

inline ChildRun RunSilently(std::string program, std::vector<std::string> arguments) {
    std::vector<char*> argv{program.data()};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ChildRun run;
    ::wait4(child, &run.Status, 0, &run.Usage);
    return run;
}

inline double PeakMegabytes(const rusage& usage) { return static_cast<double>(usage.ru_maxrss) / 1024.0; }  // kB on Linux

}  // namespace vudodu::bench
