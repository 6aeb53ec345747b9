// vudodu-samplegen OUTDIR: writes the bundled sample recordings into OUTDIR.
#include <cstdio>
#include <exception>

#include "platform/files.h"
#include "sample_epg.h"
#include "sample_recordings.h"

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: vudodu-samplegen OUTDIR\n");
        return 2;
    }
    if (!vudodu::platform::IsDirectory(argv[1])) {
        std::fprintf(stderr, "vudodu-samplegen: %s: not a folder\n", argv[1]);
        return 1;
    }
    try {
        for (const auto& recording : vudodu::samplegen::WriteDemoSet(argv[1]))
            std::printf("%s\n", recording.recordingName.c_str());
        for (const auto& recording : vudodu::samplegen::WriteGuideDemoSet(argv[1]))
            std::printf("%s\n", recording.recordingName.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vudodu-samplegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
