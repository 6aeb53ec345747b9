/*
 * Turns the display values of a recording into widget contents, and back to a blank state.
 * FillGroup always clears the whole group first, then finds each named value's widget by object
 * name. Check boxes take a tri-state mark, edits and memos take a text and a tooltip, and marked
 * image labels take a preview picture.
 */
#include "mainwindow/field_boxes.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>

#include "qt/qt_text.h"

namespace vudodu::gui {
namespace {

Qt::CheckState ToCheckState(display::CheckState state) {
    switch (state) {
        case display::CheckState::Unchecked: return Qt::Unchecked;
        case display::CheckState::Checked: return Qt::Checked;
        case display::CheckState::Greyed: return Qt::PartiallyChecked;
    }
    // Reached only for a value outside the three cases, which shows the greyed state.
    return Qt::PartiallyChecked;
}

// Widgets other than line edits and memos are left alone, tooltip included.
void SetText(QWidget* box, const QString& text, const QString& hint) {
    if (auto* edit = qobject_cast<QLineEdit*>(box)) {
        edit->setText(text);
        // Without this a long text would be scrolled to its end, where the cursor is left.
        edit->setCursorPosition(0);  // a long text shows its beginning
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(box)) {
        memo->setPlainText(text);
    } else {
        return;
    }
    box->setToolTip(hint);
}

}  // namespace

void ClearGroup(QWidget* group) {
    for (QWidget* box : group->findChildren<QWidget*>()) {
        // Only labels with the "imageBox" property set are treated as image boxes; other labels
        // keep their text.
        if (qobject_cast<QLineEdit*>(box) || qobject_cast<QPlainTextEdit*>(box)) SetText(box, {}, {});
        else if (auto* check = qobject_cast<QCheckBox*>(box)) check->setCheckState(Qt::PartiallyChecked);
        else if (auto* image = qobject_cast<QLabel*>(box); image && image->property("imageBox").toBool())
            ShowPreview(image, nullptr);
    }
}

void FillGroup(QWidget* group, const display::FieldGroup& values) {
    ClearGroup(group);
    // A cleared group stays blank even if it carries field values.
    if (values.Cleared) return;
    for (const display::FieldValue& field : values.Fields) {
        QWidget* box = group->findChild<QWidget*>(FromUtf8(field.Name));
        // A name with no widget in this group is skipped silently.
        if (!box) continue;
        if (auto* check = qobject_cast<QCheckBox*>(box)) check->setCheckState(ToCheckState(field.Check));
        else SetText(box, FromUtf16(field.Text), FromUtf16(field.Hint));
    }
}

void ShowPreview(QLabel* imageBox, const display::PreviewImage* image) {
    using display::PreviewImage;
    const std::size_t pixelCount = static_cast<std::size_t>(PreviewImage::kWidth) * PreviewImage::kHeight;
    // A missing image, or one whose pixel count is not 196 x 156, empties the box instead of
    // drawing a partial picture.
    if (!image || image->Pixels.size() != pixelCount) {
        imageBox->setPixmap(QPixmap());
        return;
    }
    QImage picture(PreviewImage::kWidth, PreviewImage::kHeight, QImage::Format_RGB32);
    for (int y = 0; y < PreviewImage::kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < PreviewImage::kWidth; ++x)
            line[x] = 0xFF000000u | image->Pixels[static_cast<std::size_t>(y * PreviewImage::kWidth + x)];
    }
    imageBox->setPixmap(QPixmap::fromImage(picture));
}

}  // namespace vudodu::gui
