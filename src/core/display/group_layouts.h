#pragma once
// The boxes of every group of the main window, in the window's order, with
// their labels, as a cleared group shows them.

#include <string_view>

#include "display/recording_display.h"

namespace vudodu::display {

// A group with every box empty and every check box greyed.
FieldGroup ClearedGroup(std::string_view groupName);

// Sets the text (and hint) of a box of the group and marks the group filled.
void SetText(FieldGroup& group, std::string_view field, std::u16string text, std::u16string hint = {});
void SetCheck(FieldGroup& group, std::string_view field, bool checked);

}  // namespace vudodu::display
