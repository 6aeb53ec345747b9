#include "display/enigma_event.h"

#include <string>

#include "display/describe_recording.h"
#include "display/field_decoding.h"
#include "display/group_layouts.h"
#include "display/header_groups.h"
#include "recinfo/field_codes.h"
#include "recinfo/field_formats.h"
#include "ts/event_object.h"

namespace vudodu::display {
namespace {

using namespace recinfo;

FieldGroup& GroupOf(RecordingDisplay& display, std::string_view name) {
    for (FieldGroup& group : display.Groups)
        if (group.Name == name) return group;
    return display.Groups.emplace_back(ClearedGroup(name));
}

}  // namespace

void ShowEnigmaEvent(const TRecInfoObject& object, const DisplayOptions& options, RecordingDisplay& display) {
    display.Groups = EmptyDisplay().Groups;
    display.VisiblePage = TransponderPage::Sat;
    display.Previews.clear();
    const ts::TEventObject* event = object.CurrentEvent();
    if (!event) return;

    SetText(GroupOf(display, kRecordingGroup), "FileStartTime", LastWriteTimeText(object.HeaderFileName(), options));
    SetCheck(GroupOf(display, kServiceGroup), "ServiceCAS", event->FreeCA != 0);

    FieldGroup& main = GroupOf(display, kEventGroup);
    SetText(main, "EventName", event->EventName, EncodingHint(event->NameEncoding));
    SetText(main, "EventDescription", event->ShortText, EncodingHint(event->ShortTextEncoding));
    SetText(main, "EventNameLength", DecimalText(event->EventName.size()));
    SetText(main, "EventStartTime", TimeFieldText(event->StartTime, options.DateFormat));
    SetText(main, "EventEndTime", TimeFieldText(event->EndTime(), options.DateFormat));
    SetText(main, "EventDuration", DurationText(event->Duration));
    SetText(main, "EventID", DecimalText(event->EventId));
    SetText(main, "RunningStatus", RunningStatusText(event->RunningStatus));

    FieldGroup& extended = GroupOf(display, kExtEventGroup);
    SetText(extended, "ExtEventText", event->ExtendedText, EncodingHint(event->ExtendedTextEncoding));
    SetText(extended, "ExtEventTextLength", DecimalText(event->ExtendedText.size()));
    SetText(extended, "ExtEventID", DecimalText(event->EventId));
}

}  // namespace vudodu::display
