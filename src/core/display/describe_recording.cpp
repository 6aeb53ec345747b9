#include "display/describe_recording.h"

#include "base/utf.h"
#include "display/enigma_event.h"
#include "display/event_groups.h"
#include "display/group_layouts.h"
#include "display/header_groups.h"

namespace vudodu::display {

using recinfo::tkCable;
using recinfo::tkSat;
using recinfo::tkTer;
using recinfo::tkTerExt;

RecordingDisplay EmptyDisplay() {
    RecordingDisplay display;
    for (const std::string_view group : {kRecordingGroup, kServiceGroup, kEventGroup, kExtEventGroup, kSatGroup,
                                         kCableGroup, kTerGroup, kBookmarkGroup, kPreviewInfoGroup})
        display.Groups.push_back(ClearedGroup(group));
    return display;
}

RecordingDisplay DescribeRecording(recinfo::TRecInfoObject& object, const DisplayOptions& options,
                                   std::error_code* load, recinfo::FolderListings* listings) {
    object.SetOverride(dvb::PresetFlags(options.TextMode, options.Encoding), options.Encoding, options.TextContext);
    const std::error_code error = listings ? object.Load(*listings) : object.Load();
    if (load) *load = error;

    RecordingDisplay display;
    display.Caption = Utf8ToUtf16(object.HeaderFileName());
    if (object.IsEnigma()) {
        ShowEnigmaEvent(object, options, display);
        return display;
    }
    display.Groups.push_back(FillRecordingGroup(object, options));
    FieldGroup service = FillServiceNumbers(object);
    FillServiceName(service, object, options);
    display.Groups.push_back(std::move(service));
    display.Groups.push_back(FillEventGroup(object, options));
    display.Groups.push_back(FillExtEventGroup(object, options));
    // The transponder groups in window order; the warning of a Quen/Wend
    // cable record comes while its group is filled.
    display.Groups.push_back(FillSatGroup(object));
    display.Groups.push_back(FillCableGroup(object, options));
    display.Groups.push_back(FillTerGroup(object));
    switch (object.Areas().TransponderKind) {
        case tkCable: display.VisiblePage = TransponderPage::Cable; break;
        case tkTer:
        case tkTerExt: display.VisiblePage = TransponderPage::Ter; break;
        case tkSat:
        default: display.VisiblePage = TransponderPage::Sat; break;
    }
    display.Groups.push_back(FillBookmarkGroup(object));
    // The pictures are read only now, to be shown.
    std::error_code previewError;
    const std::vector<std::uint8_t> previews = object.ReadPreviewArea(previewError);
    if (load && !*load) *load = previewError;
    display.Groups.push_back(FillPreviewInfoGroup(previews));
    display.Previews = PreviewImages(previews);
    return display;
}

}  // namespace vudodu::display
