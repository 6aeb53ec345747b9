#include "dialogs/custom_dialog.h"

#include <QPointer>

namespace vudodu::gui {

TCustomDialog::TCustomDialog(QObject* parent) : QObject(parent) {}

TCustomDialog::~TCustomDialog() = default;

bool TCustomDialog::Execute(QWidget* parent) {
    QPointer<QDialog> form = CreateForm(parent);
    form_ = form;
    form->setProperty("HelpContext", HelpContext);
    Q_EMIT OnShow();
    const bool ok = form->exec() == QDialog::Accepted;
    Q_EMIT OnClose();
    delete form;  // a form that went away on its own is null here
    form_ = nullptr;
    return ok;
}

}  // namespace vudodu::gui
