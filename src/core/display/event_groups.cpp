#include "display/event_groups.h"

#include <algorithm>
#include <string>

#include "base/bytes.h"
#include "display/field_decoding.h"
#include "display/group_layouts.h"
#include "dvb/dvb_text.h"
#include "recinfo/field_codes.h"
#include "recinfo/field_formats.h"

namespace vudodu::display {
namespace {

using namespace recinfo;

constexpr std::size_t kServiceNameLength = 24;
constexpr std::size_t kExtendedTextLength = 1024;

// What stands between two items: the line break the options decode to.
std::u16string_view ItemBreak(const dvb::TextOptions& options) {
    if (options.Has(dvb::tfCRLF)) return u"\r\n";
    return options.Has(dvb::tfBreakToSpace) ? u" " : u"\n";
}

}  // namespace

void FillServiceName(FieldGroup& serviceGroup, const TRecInfoObject& object, const DisplayOptions& options) {
    const AreaRef& area = object.Areas().ServiceNameArea;
    if (area.IsNull()) return;
    // The decoder finds the name's end itself: a zero byte ends text of the
    // 8-bit tables, while in two-byte text (ISO/IEC 10646) zero bytes are
    // part of the characters and the padding is trimmed.
    const dvb::TextOptions textOptions = FieldTextOptions(options);
    const auto field = object.Area(area).first(std::min<std::size_t>(kServiceNameLength, area.Length));
    SetText(serviceGroup, "ServiceName", ShowEmphasis(object.Data().GetServiceName(textOptions)),
            EncodingHint(dvb::SelectEncoding(field, textOptions).Encoding));
}

FieldGroup FillEventGroup(const TRecInfoObject& object, const DisplayOptions& options) {
    FieldGroup group = ClearedGroup(kEventGroup);
    const AreaRef& area = object.Areas().EventArea;
    if (area.IsNull()) return group;
    const auto bytes = object.Area(area);
    const ByteReader event(bytes, Endian::Little);
    const dvb::TextOptions textOptions = FieldTextOptions(options);
    const std::size_t nameLength = event.U8At(17);

    const DecodedField name = DecodeField(bytes.subspan(19, nameLength), textOptions);
    const DecodedField description = DecodeField(bytes.subspan(19 + nameLength), textOptions);
    SetText(group, "EventName", name.Text, EncodingHint(name.Encoding));
    SetText(group, "EventDescription", description.Text, EncodingHint(description.Encoding));
    SetText(group, "EventNameLength", DecimalText(nameLength));
    SetText(group, "EventStartTime", TimeFieldText(PackedTimeToSeconds(event.U32At(8)), options.DateFormat));
    SetText(group, "EventEndTime", TimeFieldText(PackedTimeToSeconds(event.U32At(12)), options.DateFormat));
    SetText(group, "EventDuration", DurationText(EventDurationSeconds(event.U16At(2))));
    SetText(group, "ParentalRate", ParentalRatingText(event.U8At(18)));
    SetText(group, "EventID", DecimalText(event.U32At(4)));
    SetText(group, "RunningStatus", RunningStatusText(event.U8At(16)));
    SetText(group, "EventReserved", ReservedBytesText(bytes.first(2)));
    return group;
}

FieldGroup FillExtEventGroup(const TRecInfoObject& object, const DisplayOptions& options) {
    FieldGroup group = ClearedGroup(kExtEventGroup);
    const AreaRef& area = object.Areas().ExtEventArea;
    if (area.IsNull()) return group;
    const auto bytes = object.Area(area);
    const ByteReader ext(bytes, Endian::Little);
    const std::uint16_t length = ext.U16At(2);
    const std::uint8_t pairs = ext.U8At(1032);
    // A length beyond the 1024-byte field would read the bytes behind it.
    const ItemizedText text = FormatItemizedText(bytes.subspan(8, kExtendedTextLength),
                                                 std::min<std::size_t>(length, kExtendedTextLength), pairs,
                                                 FieldTextOptions(options));
    SetText(group, "ExtEventServiceID", DecimalText(ext.U16At(0)));
    SetText(group, "ExtEventTextLength", DecimalText(length));
    SetText(group, "ExtEventID", DecimalText(ext.U32At(4)));
    SetText(group, "ExtEventText", text.Text, EncodingHint(text.Encoding));
    SetText(group, "ExtEventNrItemizedPairs", DecimalText(pairs));
    SetText(group, "ExtEventReserved", ReservedBytesText(bytes.subspan(1033, 3)));
    return group;
}

ItemizedText FormatItemizedText(std::span<const std::uint8_t> field, std::size_t length, std::size_t pairs,
                                const dvb::TextOptions& options) {
    ItemizedText result;
    if (length == 0) return result;
    const auto text = field.first(std::min(length, field.size()));
    const auto wholeFieldEncoding = [&] { return DecodeField(text, options).Encoding; };
    std::size_t cur = 0;
    // Decodes one zero-terminated string from cur; false when it reached the end.
    const auto next = [&](std::u16string& out) {
        const DecodedField decoded = DecodeField(text.subspan(cur), options);
        out = decoded.Text;
        const std::size_t stop = cur + decoded.Stop;
        if (stop >= text.size()) return false;
        cur = stop + 1;
        return true;
    };
    for (std::size_t i = 0; i < pairs; ++i) {
        if (i > 0) result.Text += ItemBreak(options);
        std::u16string description, item;
        const bool more = next(description);
        result.Text += description;
        if (!more) {
            result.Encoding = wholeFieldEncoding();
            return result;
        }
        const bool rest = next(item);
        if (!description.empty()) result.Text += u":";
        else if (!item.empty()) result.Text += u"-";
        if (!item.empty()) result.Text += u" " + item;
        if (!rest) {
            result.Encoding = wholeFieldEncoding();
            return result;
        }
    }
    const DecodedField freeText = DecodeField(text.subspan(cur), options);
    result.Encoding = freeText.Encoding;
    if (pairs > 0 && !freeText.Text.empty()) result.Text += ItemBreak(options);
    result.Text += freeText.Text;
    return result;
}

}  // namespace vudodu::display
