#pragma once
// What, besides the recording, decides how its fields are shown: the user's
// text mode and date format, and where warnings go.

#include "base/messages.h"
#include "dvb/text_options.h"
#include "times/time_texts.h"

namespace vudodu::display {

struct DisplayOptions {
    dvb::TextMode TextMode = dvb::TextMode::Auto;
    const dvb::TEncodingInformation* Encoding = nullptr;  // the table chosen beside the mode, or none
    dvb::TextContext* TextContext = nullptr;               // the user's mapping files and Freesat tables
    DateTimeFormat DateFormat;
    MessageSink Sink;  // the reserved-value warning
};

}  // namespace vudodu::display
