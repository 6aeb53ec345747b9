// vudodu-cli scan: the scan report of a recording's transport stream.
#include <charconv>
#include <chrono>
#include <limits>
#include <cstdio>
#include <string>

#include "arguments.h"
#include "commands.h"
#include "export/epg_report.h"
#include "json_writer.h"
#include "platform/files.h"
#include "platform/terminal.h"
#include "recinfo/recinfo_object.h"
#include "recinfo/recording_names.h"
#include "scan_epg.h"
#include "streaminfo/scan_report.h"
#include "streaminfo/scan_session.h"

namespace vudodu::cli {
namespace {

using Clock = std::chrono::steady_clock;

// Shows how far the scan is on stderr, once it takes longer than a moment.
class ProgressLine {
public:
    // The line appears only when stderr is a terminal; last_ starts at start_, so the first step
    // also waits for the 500 ms threshold.
    ProgressLine() : enabled_(platform::StandardErrorIsTerminal()), start_(Clock::now()), last_(start_) {}
    // Clearing in the destructor removes a shown line on any way out of RunScan, including an
    // exception.
    ~ProgressLine() { Clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void Step(std::uint64_t position, std::uint64_t maximum) {
        if (!enabled_ || maximum == 0) return;
        const auto now = Clock::now();
        // Nothing is shown during the first 500 ms, and after that at most one update every 100
        // ms.
        if (now - start_ < std::chrono::milliseconds(500) || now - last_ < std::chrono::milliseconds(100)) return;
        last_ = now;
        shown_ = true;
        // position is clamped to maximum, so the figure never passes 100: 750 of 1000 prints " 75
        // %". The leading \r lets the next step overwrite the line.
        std::fprintf(stderr, "\rScan: %3u %%", static_cast<unsigned>(std::min(position, maximum) * 100 / maximum));
        std::fflush(stderr);
    }

    void Clear() {
        // The twelve spaces cover the longest line, "Scan: 100 %", which has eleven characters;
        // the second \r puts the cursor back at the line start.
        if (shown_) std::fprintf(stderr, "\r            \r");
        shown_ = false;
    }

private:
    bool enabled_;
    bool shown_ = false;
    Clock::time_point start_;
    Clock::time_point last_;
};

void Counter(JsonWriter& json, const char* key, const ts::ErrorCounter& counter) {
    json.Key(key);
    // A negative count is written as null instead of an object.
    if (counter.Count < 0) {
        json.Null();
        return;
    }
    json.BeginObject();
    json.Key("count").Number(counter.Count);
    json.Key("first").Number(static_cast<std::int64_t>(counter.First));
    json.EndObject();
}

void PrintJson(const std::string& file, const streaminfo::ScanResult& result, const EpgOptions& epg,
               const streaminfo::EpgScanResult& guide) {
    const ts::ScanStatistics& s = result.Statistics;
    JsonWriter json;
    json.BeginObject();
    json.FileName("file", file);
    json.Key("packet_size").Number(static_cast<std::int64_t>(result.PacketSize));
    json.Key("stream_start").Number(static_cast<std::int64_t>(result.StreamStart));
    json.Key("packets").Number(static_cast<std::int64_t>(s.PacketCount));
    json.Key("duration_ms");
    // The duration is null when DurationMilliseconds yields no value.
    if (const auto duration = streaminfo::DurationMilliseconds(s)) json.Number(static_cast<std::int64_t>(*duration));
    else json.Null();
    Counter(json, "sync_errors", s.SyncErrors);
    Counter(json, "transport_errors", s.TransportErrors);
    Counter(json, "scrambled", s.ScrambledPackets);
    Counter(json, "duplicates", s.DuplicatePackets);
    Counter(json, "missing", s.MissingPackets);
    Counter(json, "data_errors", s.DataErrors);
    Counter(json, "dropped_units", s.DroppedUnits);
    json.Key("pids").BeginArray();
    for (const ts::PidCount& pid : result.Pids) {
        json.BeginObject();
        json.Key("pid").Number(pid.Pid);
        json.Key("packets").Number(static_cast<std::int64_t>(pid.Packets));
        json.EndObject();
    }
    json.EndArray();
    json.Key("aborted").Bool(result.Aborted);
    json.Key("complete").Bool(result.Complete());
    json.Key("read_error");
    // read_error is null when the whole file was read; otherwise it holds the byte position and
    // the error text.
    if (result.ReadError) {
        json.BeginObject();
        json.Key("position").Number(static_cast<std::int64_t>(result.ReadErrorPosition));
        json.Key("text").String(platform::ErrorText(result.ReadError));
        json.EndObject();
    } else {
        json.Null();
    }
    json.Key("report").BeginArray();
    for (const std::string& line : result.Lines) json.String(line);
    json.EndArray();
    // The events and the two file names are added only when an EPG option was given, still inside
    // the top-level object.
    if (epg.Wanted()) WriteEpgJson(json, guide);
    json.EndObject();
    std::printf("%s\n", json.Text().c_str());
}

// A count of packets in decimal digits; 0 scans the whole file. (The
// window's box takes what is no number for 0; a script is told.)
std::uint64_t PacketLimitFrom(const Arguments& arguments) {
    const std::optional<std::string> text = arguments.Value("--limit");
    if (!text) return 0;
    std::uint64_t limit = 0;
    // from_chars accepts only plain decimal digits. The empty text, "-1", "12x" and values above
    // 2^64-1 all end up in the UsageError, the last two through the end check and
    // errc::result_out_of_range.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), limit);
    if (text->empty() || error != std::errc() || end != text->data() + text->size())
        throw UsageError("--limit braucht eine Anzahl von Paketen von 0 bis " +
                         std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", nicht „" + *text + "“");
    return limit;
}

// The service the recording's header names, as the window's service box shows it.
std::uint16_t HeaderServiceOf(const std::string& streamFile) {
    recinfo::TRecInfoObject recording(recinfo::RecordingName(streamFile));
    (void)recording.Load();
    return exporting::HeaderServiceId(recording);
}

}  // namespace

int RunScan(std::span<const std::string> args) {
    // --json is a flag and --limit takes a value; the EPG options are added to the same spec
    // before parsing.
    OptionSpec spec{{"--json"}, {"--limit"}};
    AddEpgOptions(spec);
    const Arguments arguments(args, spec);
    if (arguments.Positional().size() != 1) throw UsageError("give one recording");
    // The limit is parsed before the file is looked at, so a bad --limit is a usage error whatever
    // the file is.
    const std::uint64_t limit = PacketLimitFrom(arguments);
    const auto file = StreamFileArgument(arguments.Positional()[0]);
    if (!file) return kExitFailure;

    // The header's service is read before the scan so that EpgOptions can fall back on it;
    // EpgOptions may throw UsageError.
    const EpgOptions epgOptions(arguments, HeaderServiceOf(*file));
    streaminfo::ScanSettings settings;
    // The limit is passed as its decimal text; 0 scans the whole file.
    settings.PacketLimitText = std::to_string(limit);
    streaminfo::ScanSession session;
    ProgressLine progress;
    // The callback holds progress by reference; progress lives until RunScan returns, after the
    // scan is over.
    session.OnProgress = [&progress](std::uint64_t position, std::uint64_t maximum) {
        progress.Step(position, maximum);
    };
    streaminfo::EpgSession epg(session);
    std::error_code error;
    // The EPG session drives the scan of session and returns the scan result together with the
    // guide data in guide.
    const auto guide = epg.Scan(*file, settings, epgOptions.Settings(), error);
    // The progress line is cleared before anything is printed, so the report never shares a line
    // with it.
    progress.Clear();
    if (!ScanSucceeded(*file, error, guide.has_value())) return kExitFailure;
    const streaminfo::ScanResult* result = &guide->Scan;
    if (arguments.Has("--json")) {
        PrintJson(*file, *result, epgOptions, *guide);
    } else {
        for (const std::string& line : result->Lines) std::printf("%s\n", line.c_str());
        if (epgOptions.Wanted()) PrintEpg(*guide);
    }
    // What was read is shown, but a scan that could not read on did not succeed.
    if (result->ReadError) {
        PrintError(*file + ": " + platform::ErrorText(result->ReadError) + " at byte " +
                   std::to_string(result->ReadErrorPosition) + ", the scan is incomplete");
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace vudodu::cli
