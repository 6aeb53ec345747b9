#include "display/preview_bitmap.h"

#include "base/bytes.h"
#include "platform/files.h"

namespace vudodu::display {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPixelsPerMetre = 3780;  // 96 dots per inch

}  // namespace

std::vector<std::uint8_t> PreviewBitmapBytes(const PreviewImage& image) {
    constexpr auto kWidth = static_cast<std::uint32_t>(PreviewImage::kWidth);
    constexpr auto kHeight = static_cast<std::uint32_t>(PreviewImage::kHeight);
    if (image.Pixels.size() != std::size_t{kWidth} * kHeight) return {};
    const std::uint32_t pixelBytes = kWidth * kHeight * 4;
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
    std::vector<std::uint8_t> bytes(offset + pixelBytes);
    ByteWriter out(bytes, Endian::Little);
    out.U8('B');
    out.U8('M');
    out.U32(offset + pixelBytes);
    out.U32(0);  // reserved
    out.U32(offset);
    out.U32(kInfoHeaderSize);
    out.U32(kWidth);
    out.U32(kHeight);  // positive: the last row comes first
    out.U16(1);        // planes
    out.U16(32);       // bits per pixel
    out.U32(0);        // no compression
    out.U32(pixelBytes);
    out.U32(kPixelsPerMetre);
    out.U32(kPixelsPerMetre);
    out.U32(0);  // colours used
    out.U32(0);  // colours important
    for (std::uint32_t row = kHeight; row-- > 0;)
        for (std::uint32_t x = 0; x < kWidth; ++x) out.U32(image.Pixels[row * kWidth + x] & 0x00FFFFFF);
    return bytes;
}

bool WritePreviewBitmap(const std::string& path, const PreviewImage& image, std::error_code& error) {
    const std::vector<std::uint8_t> bytes = PreviewBitmapBytes(image);
    if (bytes.empty()) {
        error = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    return platform::WriteWholeFile(path, bytes, error);
}

}  // namespace vudodu::display
