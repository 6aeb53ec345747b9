// The teletext entry point over arbitrary PES packets, feeding the page store.
// Input: a switch byte (bit 0 row monitor, bit 1 viewer, bits 2-7 a piece
// size less one), then packets, each as a PID byte, a 16-bit big-endian
// length and that many bytes. The results must be 0 or 4, and the store must
// stay consistent: its entry count is the number of packets it lists, headers
// carry their own page and subcode, and navigation walks every page version
// once in ascending order. A second decoder gets every packet in pieces of
// the chosen size, as the scanner hands them over, and must come to the
// same results and the same store.
#include <algorithm>

#include "fuzz_support.h"
#include "sample_teletext.h"
#include "teletext/page_assembly.h"
#include "teletext/stored_pages.h"
#include "teletext/teletext_pes.h"

namespace {

using namespace vudodu;
using namespace vudodu::teletext;

void AppendPacket(fuzz::Input& input, std::uint8_t pid, const samplegen::Bytes& pes) {
    input.push_back(pid);
    input.push_back(static_cast<std::uint8_t>(pes.size() >> 8));
    input.push_back(static_cast<std::uint8_t>(pes.size()));
    input.insert(input.end(), pes.begin(), pes.end());
}

fuzz::Input PesSequence(const std::vector<samplegen::TeletextFieldBytes>& fields, std::uint8_t pid) {
    fuzz::Input input{0x03};
    for (std::size_t at = 0; at < fields.size(); at += 7) {
        const std::size_t n = std::min<std::size_t>(7, fields.size() - at);
        AppendPacket(input, pid, samplegen::TeletextPes(std::span(fields).subspan(at, n)));
    }
    return input;
}

fuzz::Seeds MakeSeeds() {
    fuzz::Seeds seeds;
    seeds.push_back(PesSequence(samplegen::SampleTeletextFields(1), 1));
    seeds.push_back(PesSequence(samplegen::SampleSerialTeletextFields(2), 2));
    // Units that run past the packet, a short unit, two PIDs.
    std::vector<samplegen::SampleDataUnit> units = {
        samplegen::TeletextUnit(samplegen::HeaderField(0x100, 0, 0x0001, "Kopf")),
        {0x03, std::vector<std::uint8_t>(10, 0xE4)},
        samplegen::TeletextUnit(samplegen::RowField(1, 1, "Zeile")),
    };
    units.back().LengthOverride = 60;
    fuzz::Input mixed{0x02};
    AppendPacket(mixed, 1, samplegen::TeletextPes(units, 0x10, false));
    AppendPacket(mixed, 2, samplegen::TeletextPes(units, 0x10, true));
    seeds.push_back(mixed);
    return seeds;
}

struct CountingListener : PageListener {
    std::size_t Completed = 0, Rows = 0;
    void PageCompleted(PageId, ControlWord) override { ++Completed; }
    void RowStored(unsigned magazine, PageId, unsigned row, const PacketRecord&) override {
        fuzz::Check(magazine >= 1 && magazine <= 8 && row <= 25, "row monitor got an impossible address");
        ++Rows;
    }
};

void CheckStore(const PageStore& store) {
    std::size_t listed = 0;
    PacketKey previous{};
    bool first = true;
    store.ForEachPacket({}, {0xFFFF, 0xFFFF, 0xFF, 0xFF}, [&](const PacketKey& key, const PacketRecord& record) {
        fuzz::Check(first || previous < key, "store keys out of order");
        if (key.Packet == 0) {
            fuzz::Check(record.HeaderPage() == key.Group().Page && record.HeaderSubcode() == key.Subcode,
                        "header record under another key");
        }
        previous = key;
        first = false;
        ++listed;
    });
    fuzz::Check(listed == store.EntryCount(), "entry count differs from the stored packets");

    std::size_t versions = 0;
    std::optional<PageId> last;
    for (auto page = store.FirstEntry(); page; page = store.EntryAfter(*page)) {
        fuzz::Check(!last || *last < *page, "navigation did not move forward");
        fuzz::Check(page->Page >= 0x100 && page->Page <= 0x8FF, "navigation left the pages");
        last = page;
        if (++versions > listed) fuzz::Fail("navigation does not end");
    }
    fuzz::Check(ListStoredPages(store).size() == versions, "a page version without its header");
    if (last) fuzz::Check(store.LastEntry() == last, "last entry is not where stepping ends");
}

}  // namespace

VUDODU_FUZZ_SEEDS(MakeSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    PageStore store;
    TeletextDecoder decoder(store);
    CountingListener listener;
    decoder.AddListener(&listener);
    decoder.SetSwitches({.RowMonitor = (data[0] & 1) != 0, .Viewer = (data[0] & 2) != 0});
    PageStore pieceStore;
    TeletextDecoder pieces(pieceStore);
    pieces.SetSwitches(decoder.Switches());
    const std::size_t pieceSize = (data[0] >> 2) + 1u;

    std::size_t at = 1;
    while (at + 3 <= size) {
        const int pid = data[at];
        const std::size_t length = static_cast<std::size_t>(data[at + 1] << 8 | data[at + 2]);
        at += 3;
        const std::size_t take = std::min(length, size - at);
        // A copy of exactly the packet's bytes, so that a read past them is seen.
        const std::vector<std::uint8_t> pes(data + at, data + at + take);
        const PesResult result = decoder.HandleTeletextPes(pid, pes);
        fuzz::Check(result == PesResult::Processed || result == PesResult::DataUnitsBeyondPes, "unexpected result code");
        PesResult pieceResult = PesResult::Processed;
        for (std::size_t from = 0; from < take && pieceResult == PesResult::Processed; from += pieceSize) {
            const std::size_t n = std::min(pieceSize, take - from);
            const std::vector<std::uint8_t> piece(pes.begin() + static_cast<std::ptrdiff_t>(from),
                                                  pes.begin() + static_cast<std::ptrdiff_t>(from + n));
            pieceResult = pieces.FeedTeletextPes(pid, piece, from == 0, from + n == take);
        }
        if (take == 0) pieceResult = pieces.FeedTeletextPes(pid, {}, true, true);
        fuzz::Check(pieceResult == result, "pieces gave another result than the whole packet");
        at += take;
    }
    CheckStore(store);
    fuzz::Check(pieceStore.EntryCount() == store.EntryCount(), "pieces stored other packets than whole packets");
    if (decoder.Pids().SelectedPid() != TeletextPidSelection::kNone) {
        const auto& seen = decoder.Pids().SeenPids();
        fuzz::Check(std::find(seen.begin(), seen.end(), decoder.Pids().SelectedPid()) != seen.end(),
                    "selected PID was never seen");
    }
    return 0;
}
