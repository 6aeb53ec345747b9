#include "teletextviewer/viewer_questions.h"

#include <QMessageBox>
#include <QWidget>

namespace vudodu::gui {

ViewerQuestions MessageBoxQuestions(QWidget* parent) {
    return {
        [parent](const QString& text) {
            return QMessageBox::question(parent, parent->window()->windowTitle(), text, QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::Yes) == QMessageBox::Yes;
        },
        [parent](const QString& text) { QMessageBox::information(parent, parent->window()->windowTitle(), text); },
    };
}

}  // namespace vudodu::gui
