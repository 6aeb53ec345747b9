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
    std::string Name;      // the control's objectName, e.g. "HeaderVersion"
    std::u16string Label;  // the label beside the box as the window shows it (may be empty)
    bool IsCheckBox = false;
    std::u16string Text;   // edit boxes and memos
    std::u16string Hint;   // "Zeichenkodierung: …" for decoded texts, else empty
    CheckState Check = CheckState::Greyed;  // check boxes
};

struct FieldGroup {
    std::string Name;      // the group's objectName, e.g. "RecordingGroup"
    std::u16string Title;  // "Aufnahme", "Sender", …
    bool Cleared = true;   // every box empty, every check box greyed
    std::vector<FieldValue> Fields;  // in the window's order
};

enum class TransponderPage { Sat, Cable, Ter };

struct PreviewImage {
    static constexpr int kWidth = 196;
    static constexpr int kHeight = 156;
    std::uint32_t Position = 0;
    std::vector<std::uint32_t> Pixels;  // kWidth × kHeight, rows from the top, 0x00RRGGBB
};

// Group names (objectName of each group box), in the window's order.
inline constexpr std::string_view kRecordingGroup = "RecordingGroup";      // "Aufnahme"
inline constexpr std::string_view kServiceGroup = "ServiceGroup";          // "Sender"
inline constexpr std::string_view kEventGroup = "EventGroup";              // "Sendung"
inline constexpr std::string_view kExtEventGroup = "ExtEventGroup";        // "Sendung (erweiterte Informationen)"
inline constexpr std::string_view kSatGroup = "SatGroup";                  // page "Sat": "Transponder (DVB-S)"
inline constexpr std::string_view kCableGroup = "CableGroup";              // page "Cable": "Kanal (DVB-C)"
inline constexpr std::string_view kTerGroup = "TerGroup";                  // page "Ter": "Kanal (DVB-T)"
inline constexpr std::string_view kBookmarkGroup = "BookmarkGroup";        // "Lesezeichen"
inline constexpr std::string_view kPreviewInfoGroup = "PreviewInfoGroup";  // "Vorschaubilder (Informationen)"

struct RecordingDisplay {
    // The header file's name, which the window puts before " - " and its
    // design-time caption; empty when no recording is shown.
    std::u16string Caption;
    TransponderPage VisiblePage = TransponderPage::Sat;
    // "Aufnahme", "Sender", "Sendung", "Sendung (erweiterte Informationen)",
    // "Sat", "Cable", "Ter", "Lesezeichen", "Vorschaubilder (Informationen)".
    std::vector<FieldGroup> Groups;
    // The pictures of "Vorschaubilder": image box N shows previews[N-1]; boxes
    // beyond the vector's size show no picture.
    std::vector<PreviewImage> Previews;

    const FieldGroup* Group(std::string_view name) const;
    const FieldValue* Field(std::string_view name) const;  // searched in every group
};

}  // namespace vudodu::display
