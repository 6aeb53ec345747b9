#include "display/recording_display.h"

namespace vudodu::display {

const FieldGroup* RecordingDisplay::Group(std::string_view name) const {
    for (const FieldGroup& group : groups)
        if (group.name == name) return &group;
    return nullptr;
}

const FieldValue* RecordingDisplay::Field(std::string_view name) const {
    for (const FieldGroup& group : groups)
        for (const FieldValue& field : group.fields)
            if (field.name == name) return &field;
    return nullptr;
}

}  // namespace vudodu::display
