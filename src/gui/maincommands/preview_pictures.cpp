/*
 * Handles the three buttons of each preview box. The load and save file dialogs share one setup,
 * which differs only in title, object name and save mode. A loaded image is decoded by
 * QImageReader and stretched onto the fixed preview size before the box shows it. Saving converts
 * what the box shows back into a PreviewImage and hands it to WritePreviewBitmap, after
 * OutputIsFree has checked the target against the recording's files.
 */
#include "maincommands/preview_pictures.h"

#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>

#include "qt/qt_text.h"
#include "dialogs/recording_file_dialog.h"
#include "display/preview_bitmap.h"
#include "platform/files.h"
#include "qt/message_box.h"
#include "recinfo/input_recordings.h"

namespace vudodu::gui {
namespace {

using display::PreviewImage;

RememberedFileDialog ImageDialog(bool save) {
    RememberedFileDialog setup;
    setup.ObjectName = save ? QStringLiteral("ImageSaveDialog") : QStringLiteral("ImageOpenDialog");
    setup.Title = save ? QStringLiteral("Speichern unter") : QStringLiteral("Öffnen");
    setup.Filter = kImageFilter;
    setup.Place = &settings::kImageTemplate;
    setup.Save = save;
    // A name typed without an extension is saved with ".bmp".
    if (save) setup.DefaultSuffix = QStringLiteral("bmp");
    return setup;
}

QString ChooseImageFile(QLabel* box, const std::string& storeFile, bool save) {
    const QStringList files = ChooseRememberedFiles(box->window(), storeFile, ImageDialog(save));
    // Only the first chosen file is used; an empty string means the dialog was cancelled.
    return files.isEmpty() ? QString() : files.front();
}

}  // namespace

QImage StretchedPicture(const QImage& picture) {
    QImage stretched(PreviewImage::kWidth, PreviewImage::kHeight, QImage::Format_RGB32);
    // The black fill shows wherever the drawn picture is transparent.
    stretched.fill(Qt::black);
    QPainter painter(&stretched);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawing into the full rect stretches any size to the preview size, without keeping the
    // aspect ratio, and with smooth scaling.
    painter.drawImage(stretched.rect(), picture);
    return stretched;
}

QImage ReadPreviewPicture(QIODevice* device, QString& error) {
    QImageReader reader(device);
    const QImage picture = reader.read();
    // A null image means the bytes could not be decoded; the reader's reason is returned in error.
    if (picture.isNull()) {
        error = reader.errorString();
        return picture;
    }
    return StretchedPicture(picture);
}

std::optional<PreviewImage> PictureOf(const QLabel* box) {
    // An empty box gives no picture, so saving stops before any dialog opens.
    if (box->pixmap().isNull()) return std::nullopt;
    return PreviewImageOf(box->pixmap().toImage());
}

std::optional<PreviewImage> PreviewImageOf(const QImage& shown) {
    const QImage picture = shown.convertToFormat(QImage::Format_RGB32);
    // Anything but exactly the preview size is refused. Pictures loaded here are always stretched
    // to that size first.
    if (picture.width() != PreviewImage::kWidth || picture.height() != PreviewImage::kHeight) return std::nullopt;
    PreviewImage image;
    image.Pixels.reserve(static_cast<std::size_t>(PreviewImage::kWidth) * PreviewImage::kHeight);
    for (int y = 0; y < PreviewImage::kHeight; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        // The alpha byte is masked off, so each pixel keeps only its 0xRRGGBB bits, in row order.
        for (int x = 0; x < PreviewImage::kWidth; ++x) image.Pixels.push_back(line[x] & 0x00FFFFFFu);
    }
    return image;
}

void ClearPreviewPicture(QLabel* box) { box->setPixmap(QPixmap()); }

bool LoadPreviewPicture(QLabel* box, const std::string& storeFile, const QString& caption) {
    const QString file = ChooseImageFile(box, storeFile, false);
    if (file.isEmpty()) return false;
    QFile device(file);
    QString error;
    // If the file cannot be opened, error stays empty and the device's own error text is shown
    // instead.
    const QImage picture = device.open(QIODevice::ReadOnly) ? ReadPreviewPicture(&device, error) : QImage();
    if (picture.isNull()) {
        if (error.isEmpty()) error = device.errorString();
        QMessageBox::critical(box->window(), caption,
                              QStringLiteral("Das Bild „%1“ kann nicht geladen werden:\n%2").arg(file, error));
        return false;
    }
    box->setPixmap(QPixmap::fromImage(picture));
    return true;
}

bool SavePreviewPicture(QLabel* box, const std::string& storeFile, const QString& caption,
                        const std::string& recordingFile) {
    const std::optional<PreviewImage> picture = PictureOf(box);
    if (!picture) return false;
    const QString file = ChooseImageFile(box, storeFile, true);
    if (file.isEmpty()) return false;
    const platform::ProtectedInputs recording(recinfo::RecordingInputFiles(std::vector{recordingFile}));
    // The chosen file is checked against every file of the recording on show; if it names one of
    // them, nothing is written.
    if (!OutputIsFree(box->window(), caption, recording.Files(), file)) return false;
    std::error_code error;
    if (display::WritePreviewBitmap(ToUtf8(file), *picture, error)) return true;
    QMessageBox::critical(box->window(), caption,
                          QStringLiteral("Das Bild kann nicht unter „%1“ gespeichert werden:\n%2")
                              .arg(file, FromUtf8(platform::ErrorText(error))));
    return false;
}

}  // namespace vudodu::gui
