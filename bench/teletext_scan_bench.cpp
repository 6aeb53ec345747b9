// Teletext scan against plain reading: a teletext-heavy stream of about 1 GB
// (a real capture repeated, or the sample service when the capture is
// absent) is read plainly and then scanned with teletext decoding into the
// page store on. Prints both throughputs, their ratio, the scan's time as a
// multiple of `cat` on the same file (the goal: at most 3) and what the store
// holds.
// Each is measured in elapsed time and in processor time of this process (the
// fairer figure on a busy machine); the best of a few rounds counts.
//
//   vudodu-bench-teletext-scan [SOURCE.ts] [MEGABYTES] [ROUNDS]   (defaults: the capture, 1024, 3)
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <utility>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cat_reference.h"
#include "platform/file_reader.h"
#include "platform/files.h"
#include "sample_teletext.h"
#include "streaminfo/scan_session.h"
#include "streaminfo/teletext_scan.h"
#include "teletext/stored_pages.h"
#include "teletext/teletext_pes.h"

namespace {

using namespace vudodu;
using Clock = std::chrono::steady_clock;

std::vector<std::uint8_t> SourceStream(const std::string& path) {
    if (!path.empty() && platform::IsRegularFile(path)) {
        std::error_code error;
        auto bytes = platform::ReadWholeFile(path, 64 << 20, error);
        if (bytes && bytes->size() >= 188) {
            bytes->resize(bytes->size() / 188 * 188);
            std::printf("source: %s (%zu bytes)\n", path.c_str(), bytes->size());
            return std::move(*bytes);
        }
    }
    std::printf("source: sample teletext service (no capture at '%s')\n", path.c_str());
    return samplegen::MakeTeletextStream({.Cycles = 200});
}

std::string WriteRepeated(const std::vector<std::uint8_t>& source, std::uint64_t megabytes) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vudodu-teletext-bench-" + std::to_string(Clock::now().time_since_epoch().count()) + ".ts"))
            .string();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::perror(path.c_str());
        std::exit(1);
    }
    const std::uint64_t target = megabytes << 20;
    for (std::uint64_t written = 0; written < target; written += source.size())
        std::fwrite(source.data(), 1, source.size(), out);
    std::fclose(out);
    return path;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct Timing {
    double Elapsed = 1e300;
    double Processor = 1e300;
    void Keep(double e, double p) {
        Elapsed = std::min(Elapsed, e);
        Processor = std::min(Processor, p);
    }
};

// Runs work, returns its elapsed and processor seconds.
template <typename Work>
std::pair<double, double> Time(Work&& work) {
    const auto start = Clock::now();
    const std::clock_t cpuStart = std::clock();
    work();
    const double processor = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    return {Seconds(Clock::now() - start), processor};
}

// Reads the file block by block as the scan does, touching every packet.
unsigned PlainRead(const std::string& path, std::uint64_t& bytes) {
    platform::FileReader file;
    std::error_code error;
    if (!file.Open(path, error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), platform::ErrorText(error).c_str());
        std::exit(1);
    }
    std::vector<std::uint8_t> block(streaminfo::kPacketsPerBlock * 188);
    unsigned sync = 0;
    bytes = 0;
    for (std::size_t n; (n = file.Read(block, error)) > 0;) {
        for (std::size_t at = 0; at < n; at += 188) sync += block[at];
        bytes += n;
    }
    return sync;
}

std::size_t HeapInUse() { return mallinfo2().uordblks; }

}  // namespace

int main(int argc, char** argv) {
    const std::string source = argc > 1 ? argv[1] : VUDODU_SHARED_TESTDATA "/test-012.ts";
    const std::uint64_t megabytes = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1024;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
    const std::string path = WriteRepeated(SourceStream(source), megabytes);

    std::uint64_t bytes = 0;
    PlainRead(path, bytes);  // once to settle the page cache
    Timing read, scan;
    double cat = 1e300;
    std::optional<streaminfo::ScanResult> result;
    std::size_t storeHeap = 0, entries = 0, versions = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto [readElapsed, readProcessor] = Time([&] { PlainRead(path, bytes); });
        read.Keep(readElapsed, readProcessor);
        if (const double seconds = bench::CatSeconds(path); seconds > 0) cat = std::min(cat, seconds);

        const std::size_t heapBefore = HeapInUse();
        teletext::PageStore store;
        teletext::TeletextDecoder decoder(store);
        decoder.SetSwitches({.RowMonitor = false, .Viewer = true});
        streaminfo::ScanSession session;
        streaminfo::AttachToScan(session, decoder);
        std::error_code error;
        const auto [scanElapsed, scanProcessor] = Time([&] { result = session.Scan(path, streaminfo::ScanSettings{}, error); });
        scan.Keep(scanElapsed, scanProcessor);
        if (!result) {
            std::fprintf(stderr, "scan failed: %s\n", error.message().c_str());
            std::filesystem::remove(path);
            return 1;
        }
        storeHeap = HeapInUse() - heapBefore;
        entries = store.EntryCount();
        versions = teletext::ListStoredPages(store).size();
    }
    std::filesystem::remove(path);

    const double mb = static_cast<double>(bytes) / (1 << 20);
    std::printf("stream:         %.0f MB, %llu packets, best of %d rounds\n", mb,
                static_cast<unsigned long long>(result->Statistics.PacketCount), rounds);
    std::printf("                   elapsed time      processor time\n");
    std::printf("plain reading:  %8.1f MB/s        %8.1f MB/s\n", mb / read.Elapsed, mb / read.Processor);
    std::printf("teletext scan:  %8.1f MB/s        %8.1f MB/s\n", mb / scan.Elapsed, mb / scan.Processor);
    std::printf("ratio:          1 : %-6.1f           1 : %.1f   (teletext scan : plain reading)\n",
                scan.Elapsed / read.Elapsed, scan.Processor / read.Processor);
    if (cat < 1e300)
        std::printf("cat:            %8.1f MB/s        teletext scan %.2fx cat's elapsed time\n", mb / cat,
                    scan.Elapsed / cat);
    std::printf("page store:     %zu entries, %zu page versions, %.2f MB of heap\n", entries, versions,
                static_cast<double>(storeHeap) / (1 << 20));
    std::printf("data errors:    %lld\n", static_cast<long long>(result->Statistics.DataErrors.Count));
    return 0;
}
