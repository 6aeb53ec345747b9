// Header mapping over arbitrary bytes: byte 0 chooses the candidate kinds,
// the rest is the header file. Every area the map publishes must lie inside
// the header, every one but the preview pictures inside the buffer, and a
// Lumo header must swap back to its original bytes.
#include <algorithm>

#include "fuzz_support.h"
#include "recinfo/header_layouts.h"
#include "sample_recordings.h"

namespace {

using namespace vudodu;
using namespace vudodu::recinfo;

volatile unsigned g_areaSum;

fuzz::Seeds MakeSeeds() {
    fuzz::Seeds seeds;
    for (TRecInfoKind kind : {rkLumoA, rkLumoB, rkTavi, rkQuenWend})
        for (Transponder tk : {tkSat, tkCable, tkTer, tkTerExt}) {
            const auto header = samplegen::BuildHeader(samplegen::MakeSample(kind, tk));
            fuzz::Input input{static_cast<std::uint8_t>(TRecInfoKinds{kind}.Bits())};
            // Quen/Wend headers are half a megabyte of mostly preview pixels;
            // the first 12 kB hold every field the layout tests.
            input.insert(input.end(), header.begin(), header.begin() + std::min<std::size_t>(header.size(), 12288));
            seeds.push_back(std::move(input));
        }
    return seeds;
}

}  // namespace

VUDODU_FUZZ_SEEDS(MakeSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const TRecInfoKinds kinds = TRecInfoKinds::FromBits(data[0]);
    // The object reads the header into a buffer of at least the candidates'
    // read size, zero-filled behind what the file held.
    std::vector<std::uint8_t> buffer(data + 1, data + size);
    buffer.resize(std::max<std::size_t>(buffer.size(), static_cast<std::size_t>(ReadSizeFor(kinds))), 0);
    const std::vector<std::uint8_t> original = buffer;

    const auto mapped = MapReceiverHeader(buffer, kinds);
    if (!mapped) {
        fuzz::Check(buffer == original, "a failed mapping changed the buffer");
        return 0;
    }
    fuzz::Check(mapped->HeaderSize > 0, "a header of no size");
    unsigned sum = 0;
    for (const auto& [name, member] : kNamedAreas) {
        const AreaRef& area = mapped->Areas.*member;
        if (area.IsNull()) continue;
        fuzz::Check(area.End() <= static_cast<std::uint32_t>(mapped->HeaderSize), "area outside the header");
        // The preview pictures stay in the file until they are shown; every
        // other area is read from the buffer.
        if (member == &TRecInfoAreas::PreviewArea) continue;
        fuzz::Check(area.End() <= buffer.size(), "area outside the buffer");
        for (std::uint32_t i = area.Offset; i < area.End(); ++i) sum += buffer[i];
    }
    if (mapped->Areas.Swapped) {
        TRecInfoAreas areas = mapped->Areas;
        SwapAreas(buffer, areas);
        fuzz::Check(buffer == original, "swapping back did not restore the file bytes");
    }
    g_areaSum = sum;  // keeps the reads of every area
    return 0;
}
