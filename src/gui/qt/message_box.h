#pragma once
// A message of core as the windows show it: a modal box with the icon of its
// level and an OK button.

#include <QString>

#include "base/messages.h"
#include "platform/input_files.h"

class QWidget;

namespace vudodu::gui {

void ShowMessage(QWidget* parent, const QString& caption, const Message& message);

// Whether a file chosen in a save dialog is none of the inputs of the work
// (or a file of their recordings); else an error box says which input it
// is, and nothing is to be written.
bool OutputIsFree(QWidget* parent, const QString& caption, const platform::InputFiles& inputs, const QString& output);

}  // namespace vudodu::gui
