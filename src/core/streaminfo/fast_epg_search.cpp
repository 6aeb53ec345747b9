#include "streaminfo/fast_epg_search.h"

#include <utility>

namespace vudodu::streaminfo {
namespace {

// While it lives, a scan without a packet limit ends after the first block
// that yields an event.
class StopAtFirstEvent {
public:
    StopAtFirstEvent(ts::TTSInfoObject& scanner, const ts::TEventInformationTableTimes& table)
        : scanner_(scanner), previous_(scanner.OnProgress) {
        scanner.OnProgress = [this, &table](ts::TTSInfoObject& s, std::uint64_t limit, std::uint64_t count) {
            if (previous_) previous_(s, limit, count);
            if (limit == 0 && table.HasEvents()) s.RequestAbort();
        };
    }
    ~StopAtFirstEvent() { scanner_.OnProgress = std::move(previous_); }
    StopAtFirstEvent(const StopAtFirstEvent&) = delete;
    StopAtFirstEvent& operator=(const StopAtFirstEvent&) = delete;

private:
    ts::TTSInfoObject& scanner_;
    ts::TTSInfoObject::ProgressHandler previous_;
};

class FastSearch {
public:
    FastSearch(const ScanStream& stream, ts::TTSInfoObject& scanner, ts::TEventInformationTableTimes& table)
        : stream_(stream), scanner_(scanner), table_(table), chunk_(kProbeChunkPackets * stream.PacketSize) {}

    void Run() {
        if (stream_.Length == 0 || chunk_ == 0) return;
        Probe(0, 0);
        // A probe that meets no event has read to the end of the file: there
        // is none to find, and probing further would read it again and again.
        if (stream_.Stopped() || !table_.HasEvents()) return;
        const std::uint32_t endOfFirst = table_.LatestEnd;

        const std::uint64_t lastChunk = stream_.Length > chunk_ ? (stream_.Length - chunk_) / chunk_ * chunk_ : 0;
        Probe(lastChunk, scanner_.Statistics.PacketCount + kProbeChunkPackets);
        if (stream_.Stopped()) return;
        const std::uint32_t startOfLast = table_.EarliestStart;
        if (endOfFirst < startOfLast)
            GapSearch(endOfFirst, startOfLast, 0, static_cast<std::int64_t>((stream_.Length - 1) / chunk_));
    }

private:
    void Probe(std::uint64_t offset, std::uint64_t packetLimit) {
        table_.ResetTimes();
        stream_.ScanFrom(offset, packetLimit);
    }

    // Looks for the events between one that ends at gapStart and one that
    // starts at gapEnd, in the chunks first to last.
    void GapSearch(std::uint32_t gapStart, std::uint32_t gapEnd, std::int64_t first, std::int64_t last) {
        if (first > last) return;
        const std::int64_t middle = (first + last) / 2;
        Probe(static_cast<std::uint64_t>(middle) * chunk_, 0);
        if (stream_.Stopped()) return;
        if (!table_.HasEvents()) {  // nothing from the middle to the end
            GapSearch(gapStart, gapEnd, first, middle - 1);
            return;
        }
        const std::uint32_t earliest = table_.EarliestStart;
        const std::uint32_t latest = table_.LatestEnd;
        if (gapStart < earliest) GapSearch(gapStart, earliest, first, middle - 1);
        if (latest < gapEnd) GapSearch(latest, gapEnd, middle + 1, last);
    }

    const ScanStream& stream_;
    ts::TTSInfoObject& scanner_;
    ts::TEventInformationTableTimes& table_;
    const std::uint64_t chunk_;
};

}  // namespace

void FastEpgSearch(const ScanStream& stream, ts::TTSInfoObject& scanner, ts::TEventInformationTableTimes& table) {
    const StopAtFirstEvent stop(scanner, table);
    FastSearch(stream, scanner, table).Run();
}

void Method2Search(const ScanStream& stream, ts::TTSInfoObject& scanner, ts::TEventInformationTableTimes& table) {
    const StopAtFirstEvent stop(scanner, table);
    const std::uint64_t step = kMethod2StepPackets * stream.PacketSize;
    for (std::uint64_t offset = 0; offset < stream.Length && step > 0; offset += step) {
        table.ResetTimes();
        stream.ScanFrom(offset, 0);
        if (stream.Stopped()) return;
    }
}

}  // namespace vudodu::streaminfo
