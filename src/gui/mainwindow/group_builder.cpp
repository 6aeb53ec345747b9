/*
 * Builds one field group of the main window as a QGroupBox on a four-column grid. The titles,
 * labels and check-box flags come from display::ClearedGroup. Label, Box, Pair and Check each look
 * up a field by name and place a widget at a grid cell, returning the builder so calls can be
 * chained. Widgets are named after their fields, which is how FillGroup later finds them.
 */
#include "mainwindow/group_builder.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <stdexcept>

#include "display/group_layouts.h"
#include <string>

#include "qt/qt_text.h"

namespace vudodu::gui {

// These fields get multi-line memos; every other text field is a single-line edit.
bool IsMemo(std::string_view name) {
    return name == "EventName" || name == "EventDescription" || name == "ExtEventText" || name == "BookmarkPosition";
}

// group_ is built from layout_.Title, so layout_ must be declared, and thus initialized, before
// group_.
GroupBuilder::GroupBuilder(QWidget* parent, std::string_view groupName)
    : layout_(display::ClearedGroup(groupName)),
      group_(new QGroupBox(FromUtf16(layout_.Title), parent)),
      grid_(new QGridLayout(group_)) {
    group_->setObjectName(FromUtf8(layout_.Name));
    grid_->setContentsMargins(6, 4, 6, 6);
    grid_->setHorizontalSpacing(4);
    grid_->setVerticalSpacing(3);
    // Columns 1 and 3, where the boxes sit, take the extra width; the label columns 0 and 2 keep
    // their natural size.
    grid_->setColumnStretch(1, 1);
    grid_->setColumnStretch(3, 1);
}

const display::FieldValue& GroupBuilder::Field(std::string_view name) const {
    for (const display::FieldValue& field : layout_.Fields)
        if (field.Name == name) return field;
    // Asking for a name the layout does not have is a programming error, so it throws rather than
    // place nothing.
    throw std::logic_error("the group " + layout_.Name + " has no box " + std::string(name));
}

QWidget* GroupBuilder::MakeBox(const display::FieldValue& field, bool withCaption) {
    QWidget* box;
    if (field.IsCheckBox) {
        auto* check = new QCheckBox(withCaption ? FromUtf16(field.Label) : QString(), group_);
        // Tri-state so the greyed third state can mean "no value", which is also the initial
        // state.
        check->setTristate(true);
        check->setCheckState(Qt::PartiallyChecked);
        // A check box placed without a caption shows its label as a tooltip instead.
        if (!withCaption && !field.Label.empty()) check->setToolTip(FromUtf16(field.Label));
        box = check;
    } else if (IsMemo(field.Name)) {
        auto* memo = new QPlainTextEdit(group_);
        memo->setTabChangesFocus(true);
        memo->setMinimumHeight(38);
        box = memo;
    } else {
        auto* edit = new QLineEdit(group_);
        edit->setMinimumWidth(24);
        box = edit;
    }
    box->setObjectName(FromUtf8(field.Name));
    return box;
}

QLabel* GroupBuilder::MakeLabel(const display::FieldValue& field) {
    auto* label = new QLabel(FromUtf16(field.Label), group_);
    // The "lb" prefix is what Box searches for to attach a buddy.
    label->setObjectName(QStringLiteral("lb") + FromUtf8(field.Name));
    return label;
}

GroupBuilder& GroupBuilder::Label(int row, int column, std::string_view box, int span) {
    grid_->addWidget(MakeLabel(Field(box)), row, column, 1, span);
    return *this;
}

GroupBuilder& GroupBuilder::Box(int row, int column, std::string_view box, int span) {
    QWidget* widget = MakeBox(Field(box), false);
    // A label gets its buddy only if Label was called for this field before Box.
    if (auto* label = group_->findChild<QLabel*>(QStringLiteral("lb") + FromUtf8(box))) label->setBuddy(widget);
    grid_->addWidget(widget, row, column, 1, span);
    return *this;
}

GroupBuilder& GroupBuilder::Pair(int row, int column, std::initializer_list<std::string_view> boxes, int span,
                                 int labelSpan) {
    const display::FieldValue& first = Field(*boxes.begin());
    QLabel* label = MakeLabel(first);
    const bool memo = IsMemo(first.Name);
    // A memo's label sits at the top of the cell, next to the first line, instead of centred on
    // the tall box.
    grid_->addWidget(label, row, column, 1, labelSpan,
                     memo ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter);
    column += labelSpan;

    // With a single field the box goes straight into the grid cell; with several, they share one
    // horizontal layout in that cell.
    if (boxes.size() == 1) {
        QWidget* box = MakeBox(first, false);
        label->setBuddy(box);
        grid_->addWidget(box, row, column, 1, span);
        return *this;
    }
    auto* cell = new QHBoxLayout;
    cell->setSpacing(3);
    for (const std::string_view name : boxes) {
        QWidget* box = MakeBox(Field(name), false);
        // The label's buddy is the first named field's box.
        if (name == first.Name) label->setBuddy(box);
        // Check boxes keep their size; text boxes share the rest.
        cell->addWidget(box, qobject_cast<QCheckBox*>(box) ? 0 : 1);
    }
    grid_->addLayout(cell, row, column, 1, span);
    return *this;
}

GroupBuilder& GroupBuilder::Check(int row, int column, std::string_view box, int span) {
    // A stand-alone check box carries its own caption and needs no separate label.
    grid_->addWidget(MakeBox(Field(box), true), row, column, 1, span);
    return *this;
}

}  // namespace vudodu::gui
