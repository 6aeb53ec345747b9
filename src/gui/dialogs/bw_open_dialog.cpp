/*
 * Supplies only the form: CreateForm builds a TBWOpenDialogForm bound to this object's fields.
 */
#include "dialogs/bw_open_dialog.h"

#include "dialogs/bw_open_dialog_form.h"

namespace vudodu::gui {

TBWOpenDialog::TBWOpenDialog(QObject* parent) : TCustomDialog(parent) {}

QDialog* TBWOpenDialog::CreateForm(QWidget* parent) { return new TBWOpenDialogForm(this, parent); }

}  // namespace vudodu::gui
