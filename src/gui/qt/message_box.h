#pragma once
// A message of core as the windows show it: a modal box with the icon of its
// level and an OK button.

#include <QString>

#include "base/messages.h"

class QWidget;

namespace vudodu::gui {

void ShowMessage(QWidget* parent, const QString& caption, const Message& message);

}  // namespace vudodu::gui
