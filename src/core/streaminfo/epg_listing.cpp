#include "streaminfo/epg_listing.h"

#include "base/utf.h"

namespace vudodu::streaminfo {

std::vector<std::u16string> EpgEntryLines(const ts::TEventObject& event, const DateTimeFormat& format,
                                          const times::ZoneRules& zone) {
    const times::DateValue start = times::UnixToDateValue(times::UTCToLocalUnix(event.StartTime, zone));
    const times::DateValue end = times::UnixToDateValue(times::UTCToLocalUnix(event.EndTime(), zone));
    const std::string head = times::ShortDateTimeText(start, format) + "-" + times::ShortTimeText(end, format) +
                             ", Event-ID: " + std::to_string(event.EventId);
    std::vector<std::u16string> lines{Utf8ToUtf16(head), event.EventName};
    if (!event.ShortText.empty()) lines.push_back(event.ShortText);
    lines.push_back(event.ExtendedText);
    lines.emplace_back();
    return lines;
}

}  // namespace vudodu::streaminfo
