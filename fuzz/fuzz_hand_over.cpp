// The single-instance hand-over over arbitrary bytes as they arrive on the
// socket: a frame is read only when whole and exact, and a command line taken
// from it travels unchanged when handed over again.
#include "filelist/hand_over.h"
#include "fuzz_support.h"

namespace {

using namespace vudodu;
using namespace vudodu::filelist;

fuzz::Seeds MakeSeeds() {
    fuzz::Seeds seeds;
    for (const std::u16string& text :
         {std::u16string(u"vudodu \"/rec/Mein Film.rec\" +1"), std::u16string(), std::u16string(u"a\0b", 3)})
        seeds.push_back(*EncodeHandOver(4711, text));
    fuzz::Input otherData = *EncodeHandOver(1, u"vudodu");
    otherData[4] = 2;
    seeds.push_back(otherData);
    fuzz::Input oddSize = *EncodeHandOver(1, u"vudodu x");
    oddSize.push_back(0);
    oddSize[8] = static_cast<std::uint8_t>(oddSize[8] + 1);
    seeds.push_back(oddSize);
    return seeds;
}

}  // namespace

VUDODU_FUZZ_SEEDS(MakeSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> received(data, size);
    const HandOverFrame frame = ReadHandOverFrame(received);
    if (frame.Status != FrameStatus::Complete) return 0;
    fuzz::Check(frame.Message.Data.size() + kHandOverHeaderSize == size, "a frame of another size than it says");
    fuzz::Check(frame.Message.Data.size() <= kMaxHandOverData, "a frame beyond the largest command line");
    for (std::size_t cut = 0; cut < size; cut += 1 + size / 16)
        fuzz::Check(ReadHandOverFrame(received.first(cut)).Status == FrameStatus::Incomplete,
                    "part of a frame taken as whole");

    const auto commandLine = CommandLineOf(frame.Message);
    if (!commandLine) return 0;
    fuzz::Check(commandLine->size() == frame.Message.Data.size() / 2 - 1, "a command line of the wrong length");
    if (commandLine->empty()) return 0;  // three data bytes: a zero unit and half a unit, nothing to take
    const auto again = EncodeHandOver(frame.Message.SenderProcessId, *commandLine);
    fuzz::Check(again.has_value(), "a received command line cannot be handed over");
    const HandOverFrame reread = ReadHandOverFrame(*again);
    fuzz::Check(reread.Status == FrameStatus::Complete && CommandLineOf(reread.Message) == commandLine,
                "a command line changed on its way");
    return 0;
}
