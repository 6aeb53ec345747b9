#pragma once
// The program speaks German whatever the desktop's language: Qt's own texts
// (standard buttons, the file dialog, context menus) come from Qt's German
// translation when it is installed.

class QCoreApplication;

namespace vudodu::gui {

// Installs Qt's German translation; returns whether it was found.
bool InstallGermanQtTexts(QCoreApplication& application);

}  // namespace vudodu::gui
