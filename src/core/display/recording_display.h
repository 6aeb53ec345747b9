#pragma once
// What the main window shows of one recording: for every group its boxes by
// control name with text, hint and check state, computed from a loaded
// recording object and the user's text mode. The window only copies these
// values into its widgets; the CLI prints them.

#include <cstdint>
#include <string_view>
#include <string>
#include <vector>

namespace vudodu::display {

enum class CheckState { Unchecked, Checked, Greyed };

struct FieldValue {
    std::string name;      // the control's objectName, e.g. "HeaderVersion"
    std::u16string label;  // the label beside the box as the window shows it (may be empty)
    bool isCheckBox = false;
    std::u16string text;   // edit boxes and memos
    std::u16string hint;   // "Zeichenkodierung: …" for decoded texts, else empty
    CheckState check = CheckState::Greyed;  // check boxes
};

struct FieldGroup {
    std::string name;      // the group's objectName, e.g. "RecordingGroup"
    std::u16string title;  // "Aufnahme", "Sender", …
    bool cleared = true;   // every box empty, every check box greyed
    std::vector<FieldValue> fields;  // in the window's order
};

enum class TransponderPage { Sat, Cable, Ter };

struct PreviewImage {
    static constexpr int kWidth = 196;
    static constexpr int kHeight = 156;
    std::uint32_t position = 0;
    std::vector<std::uint32_t> pixels;  // kWidth × kHeight, rows from the top, 0x00RRGGBB
};

struct RecordingDisplay {
    std::u16string caption;  // header file + " - " + the design-time caption; empty: design-time caption
    TransponderPage visiblePage = TransponderPage::Sat;
    // "Aufnahme", "Sender", "Sendung", "Sendung (erweiterte Informationen)",
    // "Sat", "Cable", "Ter", "Lesezeichen", "Vorschaubilder (Informationen)".
    std::vector<FieldGroup> groups;
    std::vector<PreviewImage> previews;  // the images shown in "Vorschaubilder"

    const FieldGroup* Group(std::string_view name) const;
    const FieldValue* Field(std::string_view name) const;  // searched in every group
};

}  // namespace vudodu::display
