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

bool OutputIsFree(QWidget* parent, const QString& caption, const platform::InputFiles& inputs, const QString& output) {
    const std::optional<platform::InputFile> input = inputs.Find(ToUtf8(output));
    if (!input) return true;
    QMessageBox box(QMessageBox::Critical, caption, FromUtf8(platform::OutputIsInputText(ToUtf8(output), *input)),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("OutputIsInput"));
    box.exec();
    return false;
}

}  // namespace vudodu::gui
