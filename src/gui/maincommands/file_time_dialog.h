#pragma once
// The confirmation before the file dates of every listed recording are set:
// a fixed dialog "Dateidatum setzen" with one line that says what OK will do,
// "OK" and "Abbrechen".

#include <QDialog>

#include "dialogs/custom_dialog.h"

namespace vudodu::gui {

class TFileTimeDialogForm : public QDialog {
    Q_OBJECT

public:
    TFileTimeDialogForm(const QString& text, QWidget* parent = nullptr);
};

class TFileTimeDialog : public TCustomDialog {
    Q_OBJECT

public:
    using TCustomDialog::TCustomDialog;

    // What OK will do, shown above the buttons.
    QString Text;

protected:
    QDialog* CreateForm(QWidget* parent) override;
};

}  // namespace vudodu::gui
