/*
 * Backs the shared fuzz helpers: the seed writer that LLVMFuzzerInitialize calls, the joining of
 * text parts into one input, and the failure report that aborts.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files.h"

namespace vudodu::fuzz {

int WriteSeedsIfAsked(Seeds (*makeSeeds)()) {
    const char* folder = std::getenv("VUDODU_FUZZ_SEEDS");
    // An unset or empty variable means a normal fuzzing run, and returning 0 lets libFuzzer go on.
    if (!folder || !*folder) return 0;
    const Seeds seeds = makeSeeds();
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        const std::string path = std::string(folder) + "/seed-" + std::to_string(i);
        std::error_code error;
        if (!platform::WriteWholeFile(path, seeds[i], error)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), platform::ErrorText(error).c_str());
            // The first file that cannot be written ends the program with status 1; after all
            // seeds are written the status is 0.
            std::exit(1);
        }
    }
    std::printf("%zu seeds written to %s\n", seeds.size(), folder);
    std::exit(0);
}

Input Concat(std::initializer_list<std::string_view> parts) {
    Input input;
    for (const std::string_view part : parts) input.insert(input.end(), part.begin(), part.end());
    return input;
}

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz finding: %s\n", what);
    std::abort();
}

}  // namespace vudodu::fuzz
