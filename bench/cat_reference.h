#pragma once
// The yardstick of the throughput goals: `cat FILE > /dev/null`, the time a
// plain tool needs to read the same file from the page cache. Scan figures
// are given as a multiple of it, so that a reader sees the ratio without
// another tool.
#include <chrono>
#include <cstdlib>
#include <string>

namespace vudodu::bench {

// Elapsed seconds of one run of cat on path; 0 where cat cannot be run.
inline double CatSeconds(const std::string& path) {
    std::string quoted = "'";
    for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    const std::string command = "cat " + quoted + " > /dev/null";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) return 0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace vudodu::bench
