#pragma once
// A control that stays disabled says why in its tool tip, below its own hint.

#include <QString>

class QWidget;

namespace vudodu::gui {

// The reason of the commands that work on the recordings of the list.
inline const QString kNeedsRecordings = QStringLiteral("Erst verfügbar, wenn die Liste Aufnahmen enthält.");

// Enables or disables control; a disabled one shows reason under the hint
// it had when this was first called for it.
void EnableWithReason(QWidget* control, bool enabled, const QString& reason);

}  // namespace vudodu::gui
