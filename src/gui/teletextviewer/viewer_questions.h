#pragma once
// The questions and notes of the viewer's search, as a seam: the window
// asks through message boxes, a test answers them directly.

#include <QString>

#include <functional>

class QWidget;

namespace vudodu::gui {

struct ViewerQuestions {
    std::function<bool(const QString& text)> AskYesNo;
    std::function<void(const QString& text)> Inform;
};

// Modal message boxes over parent, captioned with its window title.
ViewerQuestions MessageBoxQuestions(QWidget* parent);

}  // namespace vudodu::gui
