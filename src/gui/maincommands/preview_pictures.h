#pragma once
// The clear, load and save buttons of the preview images. Loading and
// clearing change only the picture on the screen, never the header; saving
// writes the picture on show as a 32-bit bitmap file. The folder and file
// type of both dialogs are remembered under "ImageDir"/"ImageFilter".

#include <QImage>
#include <QString>

#include <optional>
#include <string>

#include "display/recording_display.h"

class QIODevice;
class QLabel;
class QWidget;

namespace vudodu::gui {

// The file types of the picture dialogs.
inline constexpr std::string_view kImageFilter = "BMP-Dateien|*.bmp|Alle Dateien|*.*";

// A picture drawn stretched onto 196 x 156 pixels of 32 bits (black where it
// is transparent).
QImage StretchedPicture(const QImage& picture);

// The picture of an image file as the box shows it: read in whatever format
// its bytes are, then stretched. A null image, with the reader's reason, when
// the bytes are no picture.
QImage ReadPreviewPicture(QIODevice* device, QString& error);

// A picture of 196 x 156 pixels as a preview image; nothing for any other.
std::optional<display::PreviewImage> PreviewImageOf(const QImage& picture);

// The picture an image box shows, as a preview image; nothing for an empty box.
std::optional<display::PreviewImage> PictureOf(const QLabel* box);

void ClearPreviewPicture(QLabel* box);

// Asks for a picture file and shows it stretched in the box. A file that
// cannot be read as a picture is reported; the box keeps its picture then.
// True when the box shows a new picture.
bool LoadPreviewPicture(QLabel* box, const std::string& storeFile, const QString& caption);

// Asks for a file name and writes the box's picture there. A file that cannot
// be written is reported, and so is a file of the recording on show, which is
// never replaced. True when the file was written.
bool SavePreviewPicture(QLabel* box, const std::string& storeFile, const QString& caption,
                        const std::string& recordingFile);

}  // namespace vudodu::gui
