#pragma once
// The EPG listing of the stream-info window: each event as a block of lines
// with its local start and end, its id and its texts.

#include <string>
#include <vector>

#include "times/time_texts.h"
#include "times/zone_rules.h"
#include "ts/event_object.h"

namespace vudodu::streaminfo {

// "29.03.2015 20:00-20:15, Event-ID: 1002", the name, the short text (when
// there is one), the extended text (an empty line when there is none) and an
// empty line. Times are local by the zone rules given (those of the scan);
// the extended text keeps its CR LF line breaks.
std::vector<std::u16string> EpgEntryLines(const ts::TEventObject& event, const DateTimeFormat& format,
                                          const times::ZoneRules& zone);

}  // namespace vudodu::streaminfo
