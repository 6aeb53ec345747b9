#include "qt/message_box.h"

#include <QMessageBox>

#include "qt/qt_text.h"

namespace vudodu::gui {
namespace {

QMessageBox::Icon IconOf(MessageLevel level) {
    switch (level) {
        case MessageLevel::Information: return QMessageBox::Information;
        case MessageLevel::Warning: return QMessageBox::Warning;
        case MessageLevel::Error: return QMessageBox::Critical;
    }
    return QMessageBox::Warning;
}

}  // namespace

void ShowMessage(QWidget* parent, const QString& caption, const Message& message) {
    QMessageBox(IconOf(message.Level), caption, FromUtf16(message.Text), QMessageBox::Ok, parent).exec();
}

}  // namespace vudodu::gui
