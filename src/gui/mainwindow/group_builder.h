#pragma once
// Builds the boxes of one group of the main window on a grid: the boxes, their
// names and labels come from core's layout of the group (so the window and
// the CLI name every box alike); the builder only places them. Columns go in
// pairs: a label, then its boxes.

#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>

#include <initializer_list>
#include <string_view>

#include "display/recording_display.h"

namespace vudodu::gui {

class GroupBuilder {
public:
    // A group box named after the group, with the group's title; the field
    // columns (1 and 3) share the width.
    GroupBuilder(QWidget* parent, std::string_view groupName);

    QGroupBox* Group() const { return group_; }

    // The label of the first box at column (spanning labelSpan columns), the
    // boxes side by side behind it, spanning span columns. A check box among
    // them has no caption; a label of its own becomes its tool tip.
    GroupBuilder& Pair(int row, int column, std::initializer_list<std::string_view> boxes, int span = 1,
                       int labelSpan = 1);
    // The label of a box on a row of its own, and the box without a label.
    GroupBuilder& Label(int row, int column, std::string_view box, int span = 1);
    GroupBuilder& Box(int row, int column, std::string_view box, int span = 1);
    // A check box with its label as caption.
    GroupBuilder& Check(int row, int column, std::string_view box, int span = 1);

    QGridLayout* Grid() const { return grid_; }

private:
    QWidget* MakeBox(const display::FieldValue& field, bool withCaption);
    QLabel* MakeLabel(const display::FieldValue& field);
    const display::FieldValue& Field(std::string_view name) const;

    display::FieldGroup layout_;
    QGroupBox* group_;
    QGridLayout* grid_;
};

// Whether a box of this name is a memo of several lines.
bool IsMemo(std::string_view name);

}  // namespace vudodu::gui
