#include "filelist/hand_over.h"

#include "base/bytes.h"

namespace vudodu::filelist {

std::optional<std::vector<std::uint8_t>> EncodeHandOver(std::uint32_t senderProcessId, std::u16string_view commandLine) {
    const std::size_t dataSize = 2 * (commandLine.size() + 1);
    if (dataSize > kMaxHandOverData) return std::nullopt;
    std::vector<std::uint8_t> frame(kHandOverHeaderSize + dataSize, 0);
    ByteWriter writer(frame, Endian::Little);
    writer.U32(senderProcessId);
    writer.U32(kCommandLineData);
    writer.U32(static_cast<std::uint32_t>(dataSize));
    for (const char16_t unit : commandLine) writer.U16(unit);
    writer.U16(0);
    return frame;
}

HandOverFrame ReadHandOverFrame(std::span<const std::uint8_t> received) {
    HandOverFrame frame;
    if (received.size() < kHandOverHeaderSize) return frame;
    ByteReader reader(received, Endian::Little);
    frame.Message.SenderProcessId = reader.U32();
    frame.Message.dwData = reader.U32();
    const std::uint32_t cbData = reader.U32();
    if (cbData > kMaxHandOverData || reader.Remaining() > cbData) {
        frame.Status = FrameStatus::Invalid;
        return frame;
    }
    if (reader.Remaining() < cbData) return frame;
    const std::span<const std::uint8_t> data = reader.Bytes(cbData);
    frame.Message.Data.assign(data.begin(), data.end());
    frame.Status = FrameStatus::Complete;
    return frame;
}

std::optional<std::u16string> CommandLineOf(const HandOverMessage& message) {
    const std::size_t cbData = message.Data.size();
    if (message.dwData != kCommandLineData || cbData <= 2) return std::nullopt;
    const std::size_t units = cbData / 2;
    ByteReader reader(message.Data, Endian::Little);
    if (reader.U16At(2 * (units - 1)) != 0) return std::nullopt;
    std::u16string text;
    text.reserve(units - 1);
    for (std::size_t i = 0; i + 1 < units; ++i) text += static_cast<char16_t>(reader.U16());
    return text;
}

std::array<std::uint8_t, 4> EncodeHandOverAnswer(std::uint32_t answer) {
    std::array<std::uint8_t, 4> bytes{};
    ByteWriter writer(bytes, Endian::Little);
    writer.U32(answer);
    return bytes;
}

std::optional<std::uint32_t> ReadHandOverAnswer(std::span<const std::uint8_t> received) {
    if (received.size() != 4) return std::nullopt;
    return ByteReader(received, Endian::Little).U32();
}

}  // namespace vudodu::filelist
