#pragma once
// Copying what core computed for a recording into the boxes of the main
// window, and clearing a group.

#include <QWidget>

#include "display/recording_display.h"

class QLabel;

namespace vudodu::gui {

// Every edit box and memo of the group gets an empty text and no hint, every
// check box the greyed third state, every image loses its picture; labels stay.
void ClearGroup(QWidget* group);

// Clears the group, then copies the text, hint and check state of every box
// the values name. A box the group does not have is skipped.
void FillGroup(QWidget* group, const display::FieldGroup& values);

// An image box shows the picture, or none for an empty one.
void ShowPreview(QLabel* imageBox, const display::PreviewImage* image);

}  // namespace vudodu::gui
