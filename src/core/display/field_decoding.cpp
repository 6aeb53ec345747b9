#include "display/field_decoding.h"

#include <algorithm>

#include "base/utf.h"
#include "dvb/dvb_text.h"

namespace vudodu::display {

dvb::TextOptions FieldTextOptions(const DisplayOptions& options) {
    dvb::TextOptions text;
    text.TextFlags = static_cast<std::uint16_t>(dvb::PresetFlags(options.TextMode, options.Encoding) | dvb::tfCRLF |
                                                dvb::tfTrimTrailing | dvb::tfReselect);
    text.PresetEncoding = options.Encoding;
    text.Context = options.TextContext;
    return text;
}

DecodedField DecodeField(std::span<const std::uint8_t> bytes, const dvb::TextOptions& options) {
    dvb::DecodedText details;
    DecodedField field;
    field.Text = dvb::DecodeTextToString(bytes, options, &details);
    field.Encoding = details.Encoding;
    field.Stop = std::min(details.StopPosition, bytes.size());
    return field;
}

std::u16string EncodingHint(const dvb::TEncodingInformation* encoding) {
    if (!encoding) return {};
    return u"Zeichenkodierung: " + Utf8ToUtf16(encoding->Name);
}

std::u16string ShowEmphasis(std::u16string text) {
    std::replace(text.begin(), text.end(), u'\uE086', u'\u2039');
    std::replace(text.begin(), text.end(), u'\uE087', u'\u203A');
    return text;
}

}  // namespace vudodu::display
