/*
 * Stores each control's first tool tip in a property, so every later call rebuilds the tip from
 * that hint instead of stacking reasons.
 */
#include "windowcare/disabled_reason.h"

#include <QVariant>
#include <QWidget>

namespace vudodu::gui {
namespace {

constexpr const char* kOwnHint = "ownHint";

}  // namespace

void EnableWithReason(QWidget* control, bool enabled, const QString& reason) {
    if (!control->property(kOwnHint).isValid()) control->setProperty(kOwnHint, control->toolTip());
    const QString hint = control->property(kOwnHint).toString();
    control->setEnabled(enabled);
    // When the control is enabled, or the reason is empty, the tip shows only the stored hint.
    if (enabled || reason.isEmpty()) control->setToolTip(hint);
    else control->setToolTip(hint.isEmpty() ? reason : hint + u'\n' + reason);
}

}  // namespace vudodu::gui
