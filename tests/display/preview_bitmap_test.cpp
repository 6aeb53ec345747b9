/*
 * Checks that PreviewBitmapBytes turns a 196 × 156 PreviewImage into a complete BMP file, and that
 * WritePreviewBitmap writes exactly those bytes or reports why it cannot. The first test reads the
 * headers back with a little-endian ByteReader and samples pixels at corners and in the middle;
 * the second tries a wrong-size image, a path under a missing folder, and a good write.
 */
#include "display/preview_bitmap.h"

#include <gtest/gtest.h>

#include "base/bytes.h"
#include "support/temp_dir.h"

namespace vudodu::display {
namespace {

// Each pixel is its index times a constant, masked to 24 bits, with the top byte set to 0xFF.
// Neighbouring pixels therefore differ, so a misplaced row or a swapped channel shows.
PreviewImage Gradient() {
    PreviewImage image;
    image.Pixels.resize(PreviewImage::kWidth * PreviewImage::kHeight);
    for (std::size_t i = 0; i < image.Pixels.size(); ++i)
        image.Pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u & 0x00FFFFFF);
    return image;
}

TEST(PreviewBitmap, IsAnUncompressed32BitBitmapStoredBottomUp) {
    const PreviewImage image = Gradient();
    const std::vector<std::uint8_t> bytes = PreviewBitmapBytes(image);
    const ByteReader file(bytes, Endian::Little);
    // 54 header bytes plus 196 × 156 pixels of 4 bytes each: 54 + 122304 = 122358.
    ASSERT_EQ(bytes.size(), 54u + 196u * 156u * 4u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(file.U32At(2), bytes.size());
    EXPECT_EQ(file.U32At(10), 54u);  // pixels follow the two headers
    EXPECT_EQ(file.U32At(14), 40u);
    // Width 196 and a positive height of 156 mean the rows are stored bottom-up. Then come one
    // plane, 32 bits per pixel and compression 0, which means none.
    EXPECT_EQ(file.U32At(18), 196u);
    EXPECT_EQ(file.U32At(22), 156u);
    EXPECT_EQ(file.U16At(26), 1u);
    EXPECT_EQ(file.U16At(28), 32u);
    EXPECT_EQ(file.U32At(30), 0u);
    // Blue, green, red, zero; the top row of the picture is the last of the file.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{195, 0}, std::pair{7, 100}, std::pair{195, 155}}) {
        const std::uint32_t pixel = image.Pixels[static_cast<std::size_t>(y * 196 + x)];
        // For (7,100) this is 54 + ((155 − 100) × 196 + 7) × 4 = 43202. The file's fourth byte is
        // zero, so the read value is compared with the pixel masked to 24 bits.
        const std::size_t at = 54 + (static_cast<std::size_t>(155 - y) * 196 + static_cast<std::size_t>(x)) * 4;
        EXPECT_EQ(file.U32At(at), pixel & 0x00FFFFFF) << x << "," << y;
    }
}

TEST(PreviewBitmap, RefusesAnImageOfTheWrongSizeAndReportsAnUnwritableTarget) {
    testing::TempDir dir;
    std::error_code error;
    // An empty PreviewImage has no pixels and is refused with invalid_argument.
    EXPECT_FALSE(WritePreviewBitmap(dir.File("leer.bmp"), PreviewImage{}, error));
    EXPECT_EQ(error, std::errc::invalid_argument);
    // The test never creates the subfolder, so opening the file fails and the error is set.
    EXPECT_FALSE(WritePreviewBitmap(dir.File("fehlt/bild.bmp"), Gradient(), error));
    EXPECT_TRUE(error);
    ASSERT_TRUE(WritePreviewBitmap(dir.File("bild.bmp"), Gradient(), error)) << error.message();
    // Gradient is deterministic, so the written file must equal a second PreviewBitmapBytes call
    // byte for byte.
    EXPECT_EQ(testing::ReadFile(dir.File("bild.bmp")), PreviewBitmapBytes(Gradient()));
}

}  // namespace
}  // namespace vudodu::display
