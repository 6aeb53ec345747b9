// vudodu-samplegen OUTDIR: writes the bundled sample recordings into OUTDIR.
// vudodu-samplegen --full-teletext OUT.ts: writes the full teletext service.
// vudodu-samplegen --multiplex OUT.ts [MEGABYTES]: writes a 41-PID satellite
// multiplex of about MEGABYTES (default 1024).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "platform/files.h"
#include "sample_epg.h"
#include "sample_multiplex.h"
#include "sample_recordings.h"
#include "sample_teletext.h"

int main(int argc, char** argv) {
    // This form takes exactly one argument after the flag. The whole stream is built in memory and
    // written in a single call, with exit 1 and the platform's error text if the write fails.
    if (argc == 3 && std::string_view(argv[1]) == "--full-teletext") {
        std::error_code error;
        if (vudodu::platform::WriteWholeFile(argv[2], vudodu::samplegen::MakeFullTeletextStream(), error)) return 0;
        std::fprintf(stderr, "vudodu-samplegen: %s: %s\n", argv[2], vudodu::platform::ErrorText(error).c_str());
        return 1;
    }
    if ((argc == 3 || argc == 4) && std::string_view(argv[1]) == "--multiplex") {
        // strtoull reads base 10 and returns 0 for text that is not a number, so a word like "abc"
        // takes the usage error below, just as an explicit 0 does.
        const unsigned long long megabytes = argc == 4 ? std::strtoull(argv[3], nullptr, 10) : 1024;
        if (megabytes == 0) {
            std::fprintf(stderr, "usage: vudodu-samplegen --multiplex OUT.ts [MEGABYTES]\n");
            return 2;
        }
        try {
            vudodu::samplegen::MultiplexSpec spec;
            // Megabytes become whole 188-byte packets, rounded down. For example, the default 1024
            // gives 1073741824 / 188 = 5711392 packets.
            spec.Packets = (megabytes << 20) / vudodu::samplegen::kTsPacketSize;
            // The multiplex writer passes each finished frame to the sink as it goes, so the file
            // is written piece by piece.
            vudodu::samplegen::WriteFileInPieces(argv[2], [&spec](const vudodu::samplegen::PieceSink& sink) {
                vudodu::samplegen::WriteMultiplexStream(spec, sink);
            });
        } catch (const std::exception& e) {
            std::fprintf(stderr, "vudodu-samplegen: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    // Any other form must be a single argument that does not start with '-', so unknown or
    // misspelled flags get a usage message rather than being taken as a folder.
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: vudodu-samplegen OUTDIR\n");
        return 2;
    }
    // The output folder must already exist; it is not created.
    if (!vudodu::platform::IsDirectory(argv[1])) {
        std::fprintf(stderr, "vudodu-samplegen: %s: not a folder\n", argv[1]);
        return 1;
    }
    try {
        // The name of each written recording goes to stdout, one per line. The first exception
        // stops the run with exit 1, and files already written stay in place.
        for (const auto& recording : vudodu::samplegen::WriteDemoSet(argv[1]))
            std::printf("%s\n", recording.RecordingName.c_str());
        for (const auto& recording : vudodu::samplegen::WriteGuideDemoSet(argv[1]))
            std::printf("%s\n", recording.RecordingName.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vudodu-samplegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
