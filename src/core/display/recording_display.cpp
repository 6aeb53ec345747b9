#include "display/recording_display.h"

namespace vudodu::display {

const FieldGroup* RecordingDisplay::Group(std::string_view name) const {
    for (const FieldGroup& group : Groups)
        if (group.Name == name) return &group;
    return nullptr;
}

const FieldValue* RecordingDisplay::Field(std::string_view name) const {
    for (const FieldGroup& group : Groups)
        for (const FieldValue& field : group.Fields)
            if (field.Name == name) return &field;
    return nullptr;
}

}  // namespace vudodu::display
