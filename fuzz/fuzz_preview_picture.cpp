// The loading of a preview picture over arbitrary bytes, as the main window
// loads a picture file into a preview box: read in whatever format the bytes
// are, stretched onto the preview's size, turned into the preview image that
// is saved. A picture that reads is always of the preview's size, becomes a
// bitmap file, and that file reads back as the same pixels.
#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "display/preview_bitmap.h"
#include "fuzz_support.h"
#include "maincommands/preview_pictures.h"

namespace {

using namespace vudodu;
using display::PreviewImage;

fuzz::Seeds MakeSeeds() {
    PreviewImage image;
    for (int i = 0; i < PreviewImage::kWidth * PreviewImage::kHeight; ++i)
        image.Pixels.push_back(static_cast<std::uint32_t>(i * 2654435761u) & 0x00FFFFFFu);
    const fuzz::Input bitmap = display::PreviewBitmapBytes(image);
    fuzz::Seeds seeds = {bitmap, fuzz::Input(bitmap.begin(), bitmap.begin() + 200)};
    // A header that claims an enormous picture.
    fuzz::Input huge(bitmap.begin(), bitmap.begin() + 54);
    huge[18] = huge[19] = huge[22] = huge[23] = 0xFF;
    huge[20] = huge[24] = 0x7F;
    seeds.push_back(huge);
    return seeds;
}

QImage Read(const QByteArray& bytes, QString& error) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return gui::ReadPreviewPicture(&buffer, error);
}

}  // namespace

VUDODU_FUZZ_SEEDS(MakeSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QString error;
    const QImage picture = Read(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), error);
    if (picture.isNull()) {
        fuzz::Check(!error.isEmpty(), "a picture refused without a reason");
        return 0;
    }
    const std::optional<PreviewImage> image = gui::PreviewImageOf(picture);
    fuzz::Check(image.has_value(), "a loaded picture not of the preview's size");
    const std::vector<std::uint8_t> bitmap = display::PreviewBitmapBytes(*image);
    fuzz::Check(!bitmap.empty(), "a preview image that makes no bitmap");
    const QImage again =
        Read(QByteArray(reinterpret_cast<const char*>(bitmap.data()), static_cast<qsizetype>(bitmap.size())), error);
    const std::optional<PreviewImage> reread = gui::PreviewImageOf(again);
    fuzz::Check(reread && reread->Pixels == image->Pixels, "the saved bitmap reads back as other pixels");
    return 0;
}
