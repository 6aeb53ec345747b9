// The stream scan against plain reading. A generated programme (video,
// audio, teletext, PSI/SI, null packets) of about 1 GB is written once, read
// plainly to bring it into the page cache, and then alternately read plainly
// and scanned as the stream-info window scans it: blocks of 1000 packets,
// read with one call into one buffer. Prints the best throughput of each and
// their ratio, and the scan's time as a multiple of `cat` on the same file
// (the goal: at most 1.2 for the scan, 1.3 with sections). With "multiplex"
// the stream is a 41-PID satellite multiplex of eight services instead.
//
//   vudodu-bench-ts-scan [MEGABYTES] [ROUNDS] [multiplex]   (defaults: 1024, 3, one programme)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cat_reference.h"
#include "platform/file_reader.h"
#include "platform/files.h"
#include "sample_multiplex.h"
#include "sample_streams.h"
#include "streaminfo/scan_session.h"

namespace {

using namespace vudodu;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::string WriteStream(std::uint64_t megabytes, bool multiplex) {
    const std::string path =
        (std::filesystem::temp_directory_path() /
         ("vudodu-ts-scan-bench-" + std::to_string(Clock::now().time_since_epoch().count()) + ".ts"))
            .string();
    const auto packets = static_cast<std::size_t>((megabytes << 20) / samplegen::kTsPacketSize);
    if (multiplex) {
        const samplegen::MultiplexSpec spec{.Packets = packets};
        samplegen::WriteFileInPieces(path, [&spec](const samplegen::PieceSink& sink) { WriteMultiplexStream(spec, sink); });
        return path;
    }
    samplegen::SampleStreamSpec spec;
    spec.Packets = packets;
    samplegen::WriteFileInPieces(path, [&spec](const samplegen::PieceSink& sink) { WriteSampleStream(spec, sink); });
    return path;
}

// The same block size into the same kind of buffer as the scan, nothing else.
double PlainRead(const std::string& path, std::uint64_t& bytes) {
    platform::FileReader file;
    std::error_code error;
    if (!file.Open(path, error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), platform::ErrorText(error).c_str());
        std::exit(1);
    }
    std::vector<std::uint8_t> block(streaminfo::kPacketsPerBlock * samplegen::kTsPacketSize);
    bytes = 0;
    const auto start = Clock::now();
    for (std::size_t n; (n = file.Read(block, error)) > 0;) bytes += n;
    return Seconds(Clock::now() - start);
}

double Scan(const std::string& path, bool sections, streaminfo::ScanResult& result) {
    streaminfo::ScanSession session;
    streaminfo::ScanSettings settings;
    settings.SectionProcessing = sections;
    std::error_code error;
    const auto start = Clock::now();
    auto scanned = session.Scan(path, settings, error);
    const double seconds = Seconds(Clock::now() - start);
    if (!scanned) {
        std::fprintf(stderr, "%s: the scan failed: %s\n", path.c_str(), error.message().c_str());
        std::exit(1);
    }
    result = std::move(*scanned);
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint64_t megabytes = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1024;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const bool multiplex = argc > 3 && std::string(argv[3]) == "multiplex";
    if (megabytes == 0 || (argc > 3 && !multiplex)) {
        std::fprintf(stderr, "usage: vudodu-bench-ts-scan [MEGABYTES] [ROUNDS] [multiplex]\n");
        return 2;
    }
    std::printf("writing %llu MB of generated %s ...\n", static_cast<unsigned long long>(megabytes),
                multiplex ? "multiplex" : "stream");
    const std::string path = WriteStream(megabytes, multiplex);

    std::uint64_t bytes = 0;
    PlainRead(path, bytes);  // into the page cache
    double read = 1e30, cat = 1e30, scan = 1e30, scanSections = 1e30;
    streaminfo::ScanResult result;
    for (int round = 0; round < rounds; ++round) {
        read = std::min(read, PlainRead(path, bytes));
        if (const double seconds = bench::CatSeconds(path); seconds > 0) cat = std::min(cat, seconds);
        scan = std::min(scan, Scan(path, false, result));
        scanSections = std::min(scanSections, Scan(path, true, result));
    }
    std::filesystem::remove(path);

    const double mb = static_cast<double>(bytes) / (1 << 20);
    const double packets = static_cast<double>(result.Statistics.PacketCount);
    std::printf("stream:                 %.0f MB, %.0f packets, %zu PIDs, %lld data errors\n", mb, packets,
                result.Pids.size(), static_cast<long long>(result.Statistics.DataErrors.Count));
    std::printf("plain reading:          %8.1f MB/s\n", mb / read);
    std::printf("scan:                   %8.1f MB/s  %5.1f ns a packet  ratio %.2f\n", mb / scan,
                scan * 1e9 / packets, read / scan);
    std::printf("scan with sections:     %8.1f MB/s  %5.1f ns a packet  ratio %.2f\n", mb / scanSections,
                scanSections * 1e9 / packets, read / scanSections);
    std::printf("(ratio: scan throughput / plain reading throughput; best of %d rounds)\n", rounds);
    if (cat < 1e30)
        std::printf("cat:                    %8.1f MB/s  scan %.2fx cat's time, with sections %.2fx\n", mb / cat,
                    scan / cat, scanSections / cat);
    return 0;
}
