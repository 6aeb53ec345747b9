// Peak resident memory of vudodu-cli on hostile streams of about 1 GB each,
// written to a temporary file and read by each command as a user runs it; the
// peak resident set is read from the operating system when the command ends.
// Each must stay below 64 MB.
//
//   all PIDs     a private-stream-1 PES packet (teletext data units, 64 kB
//                long) is opened on every PID and continued on all of them in
//                turn, so every PID has a packet in progress at every moment;
//   events       EIT present/following sections, each with an event no other
//                section had (a new service and event id) and 3.4 kB of text;
//   versions     teletext pages whose every header opens a page version
//                not seen before (page and subcode counted up), with 23 rows.
//
//   vudodu-bench-all-pid-memory [MEGABYTES]     (default: 1100 per stream)
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "sample_streams.h"
#include "silent_child.h"
#include "sample_teletext.h"

namespace {

using namespace vudodu;
using samplegen::Bytes;

constexpr std::size_t kPacketSize = 188;
constexpr std::uint16_t kPids = 8191;  // every PID but the null PID
constexpr std::size_t kUnitsPerPes = 1423;  // with the PES header, as many as PES_packet_length allows
constexpr double kLimitMegabytes = 64;

// One PES packet that every PID carries: a header, rows and a header again,
// as a teletext service sends them.
Bytes AllPidPes() {
    std::vector<samplegen::SampleDataUnit> units;
    for (std::size_t i = 0; i < kUnitsPerPes; ++i) {
        const unsigned row = i % 24;
        units.push_back(samplegen::TeletextUnit(row == 0 ? samplegen::HeaderField(0x100, 0, 0, "Kopf")
                                                         : samplegen::RowField(1, row, "Zeile")));
    }
    return samplegen::TeletextPes(units, 0x10, false);
}

Bytes PacketOf(std::uint16_t pid, bool unitStart, std::uint8_t continuity, std::span<const std::uint8_t> payload) {
    Bytes packet(kPacketSize, 0xFF);
    packet[0] = 0x47;
    packet[1] = static_cast<std::uint8_t>((unitStart ? 0x40 : 0) | pid >> 8);
    packet[2] = static_cast<std::uint8_t>(pid);
    packet[3] = static_cast<std::uint8_t>(0x10 | (continuity & 0x0F));
    std::copy(payload.begin(), payload.end(), packet.begin() + 4);
    return packet;
}

// Round after round, each PID gets the next 184 bytes of its PES packet;
// a packet that ends starts again on the next round.
void WriteAllPidStream(std::uint64_t megabytes, const samplegen::PieceSink& sink) {
    const Bytes pes = AllPidPes();
    const std::size_t packetsPerPes = (pes.size() + 183) / 184;
    Bytes padded = pes;
    padded.resize(packetsPerPes * 184, 0xFF);  // the stuffing after a packet's end is never read
    const std::uint64_t rounds = (megabytes << 20) / (kPacketSize * kPids) + 1;
    Bytes round;
    for (std::uint64_t r = 0; r < rounds; ++r) {
        const std::size_t part = r % packetsPerPes;
        const std::span<const std::uint8_t> payload(padded.data() + part * 184, 184);
        round.clear();
        for (std::uint16_t pid = 0; pid < kPids; ++pid) {
            const Bytes packet = PacketOf(pid, part == 0, static_cast<std::uint8_t>(r), payload);
            round.insert(round.end(), packet.begin(), packet.end());
        }
        sink(round);
    }
}

// EIT present/following sections on PID 0x12, one event in each, every one
// under a service and event id of its own, with the longest texts the
// descriptors take (name, short text, 16 extended parts).
void WriteManyEventsStream(std::uint64_t megabytes, const samplegen::PieceSink& sink) {
    samplegen::TsMux mux;
    samplegen::EitEvent event;
    event.Start = 1'773'515'700;
    event.Duration = 3600;
    event.Name.assign(120, 'N');
    event.ShortText.assign(120, 'K');
    event.ExtendedText.assign(16 * 200, 'E');
    const std::uint64_t bytes = megabytes << 20;
    std::uint64_t written = 0;
    for (std::uint32_t n = 0; written < bytes; ++n) {
        event.EventId = static_cast<std::uint16_t>(n);
        const samplegen::EitService service{static_cast<std::uint16_t>(n >> 16), 1, 1};
        mux.Section(0x12, samplegen::EitSection(service, 0, {event}));
        if (mux.Stream().size() >= (4u << 20)) {
            written += mux.Stream().size();
            sink(mux.Take());
        }
    }
}

// Teletext on one PID where every header opens a page version the store has
// not seen: the page runs through all 2048 numbers, the subcode counts up
// after each round. Every header brings 23 rows.
void WriteManyPageVersionsStream(std::uint64_t megabytes, const samplegen::PieceSink& sink) {
    samplegen::TsMux mux;
    const std::uint64_t bytes = megabytes << 20;
    std::uint64_t written = 0;
    std::vector<samplegen::TeletextFieldBytes> fields;
    for (std::uint32_t n = 0; written < bytes; ++n) {
        const std::uint16_t page = static_cast<std::uint16_t>(0x100 + n % 0x800);
        const std::uint16_t subcode = static_cast<std::uint16_t>(n / 0x800 % 0x3F7F);
        const unsigned magazine = page >> 8 & 7;
        fields.clear();
        fields.push_back(samplegen::HeaderField(page, subcode, 0, "Kopf"));
        for (unsigned row = 1; row <= 23; ++row) fields.push_back(samplegen::RowField(magazine, row, "Zeile"));
        mux.Pes(0x200, samplegen::TeletextPes(fields));
        if (mux.Stream().size() >= (4u << 20)) {
            written += mux.Stream().size();
            sink(mux.Take());
        }
    }
}

// Runs vudodu-cli with its output thrown away; the peak resident set in MB.
double PeakMegabytesOf(const std::vector<std::string>& arguments, int& status) {
    const bench::ChildRun child = bench::RunSilently(VUDODU_CLI_PATH, arguments);
    status = child.Status;
    return bench::PeakMegabytes(child.Usage);
}

using StreamWriter = void (*)(std::uint64_t megabytes, const samplegen::PieceSink& sink);
struct HostileStream {
    const char* Name;
    StreamWriter Write;
    std::vector<std::vector<std::string>> Commands;  // each run with the file's path added
};

// Runs each command on the stream; whether all stayed within the limit.
bool MeasureStream(const HostileStream& stream, std::uint64_t megabytes) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("vudodu-hostile-" + std::to_string(::getpid()) + ".ts"))
                                 .string();
    samplegen::WriteFileInPieces(path, [&](const samplegen::PieceSink& sink) { stream.Write(megabytes, sink); });
    std::printf("%s: %.0f MB\n", stream.Name, static_cast<double>(std::filesystem::file_size(path)) / (1 << 20));
    bool within = true;
    for (std::vector<std::string> command : stream.Commands) {
        const std::string shown = command[0] + (command.size() > 1 ? " " + command[1] : "");
        command.push_back(path);
        int status = 0;
        const auto start = std::chrono::steady_clock::now();
        const double peak = PeakMegabytesOf(command, status);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && peak < kLimitMegabytes;
        within = within && ok;
        std::printf("  %-16s peak resident %6.1f MB  (%.1f s, exit %d)%s\n", shown.c_str(), peak, seconds,
                    WIFEXITED(status) ? WEXITSTATUS(status) : -1, ok ? "" : "  <-- over the limit or failed");
    }
    std::filesystem::remove(path);
    return within;
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint64_t megabytes = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1100;
    const std::vector<std::string> scan{"scan"}, scanEpg{"scan", "--epg"}, teletextList{"teletext", "--list"};
    const std::array<HostileStream, 3> streams = {{
        {"all PIDs with a 64 kB teletext PES packet in progress", WriteAllPidStream, {scan, scanEpg, teletextList}},
        {"a new EIT event with 3.4 kB of text in every section", WriteManyEventsStream, {scan, scanEpg}},
        {"a new teletext page version at every header", WriteManyPageVersionsStream, {scan, teletextList}},
    }};
    bool within = true;
    for (const HostileStream& stream : streams) within = MeasureStream(stream, megabytes) && within;
    std::printf("%s\n", within ? "every command stayed below 64 MB" : "a command went over 64 MB");
    return within ? 0 : 1;
}
