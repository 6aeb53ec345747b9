// The fast EPG search against a full scan of the same recording. A generated
// recording of an evening (ten events, EIT present/following once a second,
// video packets with a running payload in between) of the given size is
// written into a temporary folder; then the fast search and a full scan with
// the EPG collect its events. Prints the bytes each one read, their times and
// the speed-up. The fast search must read less than 2 % of the file and find
// the same events as the full scan; the exit code is 1 otherwise.
//
//   vudodu-bench-fast-epg [MEGABYTES]     (default: 4096)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/utf.h"
#include "sample_epg.h"
#include "sample_recordings.h"
#include "streaminfo/epg_session.h"

namespace {

using namespace vudodu;
using Clock = std::chrono::steady_clock;

constexpr std::uint16_t kService = 28106;

// Removes the folder with everything in it when the program ends its work.
class TempFolder {
public:
    TempFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("vudodu-fast-epg-bench-" + std::to_string(Clock::now().time_since_epoch().count()))) {
        std::filesystem::create_directory(path_);
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

samplegen::GuideRecordingSpec Evening(std::uint64_t megabytes) {
    samplegen::GuideRecordingSpec spec;
    spec.Packets = (megabytes << 20) / samplegen::kTsPacketSize;
    std::uint32_t start = samplegen::UnixTime(2015, 3, 29, 18, 0);
    spec.FirstPacketTime = start + 10 * 60;
    const std::uint16_t minutes[] = {30, 15, 45, 90, 15, 30, 60, 25, 5, 40};
    for (std::size_t i = 0; i < std::size(minutes); ++i) {
        const auto id = static_cast<std::uint16_t>(2000 + i);
        const std::string name = "Sendung " + std::to_string(i + 1), episode = "Folge " + std::to_string(100 + i);
        const samplegen::EitEvent event = samplegen::GuideEvent(id, start, minutes[i], name, episode, "");
        spec.Events.push_back(event);
        start += event.Duration;
    }
    spec.LastPacketTime = start - 20 * 60;
    const std::uint64_t seconds = spec.LastPacketTime - spec.FirstPacketTime;
    spec.SectionInterval = std::max<std::uint64_t>(1, spec.Packets / seconds);  // once a second
    return spec;
}

void WriteRecording(const std::string& path, const samplegen::GuideRecordingSpec& spec) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::perror(path.c_str());
        std::exit(1);
    }
    samplegen::WriteGuideRecording(spec, [out](std::span<const std::uint8_t> chunk) {
        if (std::fwrite(chunk.data(), 1, chunk.size(), out) != chunk.size()) {
            std::perror("writing the recording");
            std::exit(1);
        }
    });
    std::fclose(out);
}

struct Run {
    double Seconds = 0;
    std::uint64_t Bytes = 0;
    std::vector<std::u16string> Names;
    std::u16string Proposal;
};

Run Collect(const std::string& path, streaminfo::EpgSearch search) {
    streaminfo::ScanSession session;
    streaminfo::EpgSession epg(session);
    streaminfo::EpgSettings settings;
    settings.Epg = true;
    settings.Search = search;
    settings.ServiceId = kService;
    std::error_code error;
    const auto start = Clock::now();
    const auto result = epg.Scan(path, {}, settings, error);
    Run run;
    run.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!result) {
        std::fprintf(stderr, "%s: the scan failed: %s\n", path.c_str(), error.message().c_str());
        std::exit(1);
    }
    run.Bytes = result->Scan.Statistics.PacketCount * result->Scan.PacketSize;
    for (const ts::TEventObject& event : result->Events) run.Names.push_back(event.EventName);
    run.Proposal = result->NewFileName.value_or(u"");
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint64_t megabytes = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 4096;
    if (megabytes == 0) {
        std::fprintf(stderr, "usage: vudodu-bench-fast-epg [MEGABYTES]\n");
        return 2;
    }
    const TempFolder folder;
    const std::string path = folder.File("abend.ts");
    const samplegen::GuideRecordingSpec spec = Evening(megabytes);
    const auto writeStart = Clock::now();
    WriteRecording(path, spec);
    const std::uint64_t size = std::filesystem::file_size(path);
    std::printf("recording: %llu bytes (%llu packets), written in %.1f s\n", static_cast<unsigned long long>(size),
                static_cast<unsigned long long>(spec.Packets),
                std::chrono::duration<double>(Clock::now() - writeStart).count());

    const Run fast = Collect(path, streaminfo::EpgSearch::Fast);
    const Run full = Collect(path, streaminfo::EpgSearch::None);
    const double fraction = static_cast<double>(fast.Bytes) / static_cast<double>(size);
    std::printf("fast EPG search: %llu bytes read (%.3f %% of the file) in %.3f s, %zu events\n",
                static_cast<unsigned long long>(fast.Bytes), 100 * fraction, fast.Seconds, fast.Names.size());
    std::printf("full scan:       %llu bytes read in %.3f s, %zu events\n",
                static_cast<unsigned long long>(full.Bytes), full.Seconds, full.Names.size());
    std::printf("speed-up: %.1f x\n", full.Seconds / fast.Seconds);
    std::printf("proposal: %s\n", Utf16ToUtf8(fast.Proposal).c_str());

    int exitCode = 0;
    if (fraction >= 0.02) {
        std::printf("FAILED: the fast search read 2 %% of the file or more\n");
        exitCode = 1;
    }
    if (fast.Names != full.Names) {
        std::printf("FAILED: the fast search did not find the events of the full scan\n");
        exitCode = 1;
    }
    return exitCode;
}
