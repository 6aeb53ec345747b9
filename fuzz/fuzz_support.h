#pragma once
// Shared parts of the libFuzzer targets. Each target keeps its seeds beside
// its entry point: run with VUDODU_FUZZ_SEEDS=FOLDER, a target writes its seed
// inputs into FOLDER and ends instead of fuzzing (scripts/fuzz.sh does this
// before every run, so no binary corpus is committed).

#include <cstdint>
#include <string_view>
#include <vector>

namespace vudodu::fuzz {

using Input = std::vector<std::uint8_t>;
using Seeds = std::vector<Input>;

// Writes the seeds when VUDODU_FUZZ_SEEDS names a folder, then ends the program.
int WriteSeedsIfAsked(Seeds (*makeSeeds)());

Input Concat(std::initializer_list<std::string_view> parts);

// A finding: prints what broke and aborts, so that libFuzzer keeps the input.
[[noreturn]] void Fail(const char* what);

inline void Check(bool condition, const char* what) {
    if (!condition) Fail(what);
}

}  // namespace vudodu::fuzz

#define VUDODU_FUZZ_SEEDS(makeSeeds)                                  \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {              \
        return ::vudodu::fuzz::WriteSeedsIfAsked(makeSeeds);          \
    }
