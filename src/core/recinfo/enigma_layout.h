#pragma once
// Enigma 2 receivers keep the programme information of a recording in an
// ".eit" file beside the stream (film.ts, film.eit): one EIT event loop entry,
// without receiver header areas. Such a file maps when the event tables read
// it without error and find an event; its first event then stands for the
// header. The user's text mode is handed in before every load.

#include <cstdint>
#include <memory>
#include <span>

#include "dvb/text_options.h"
#include "ts/event_object.h"

namespace vudodu::ts {
class TEventInformationTable;
}

namespace vudodu::recinfo {

class EnigmaEventFile {
public:
    EnigmaEventFile();
    ~EnigmaEventFile();
    EnigmaEventFile(const EnigmaEventFile&) = delete;
    EnigmaEventFile& operator=(const EnigmaEventFile&) = delete;

    // The preset bits of the user's text mode (0, tfUsePreset or
    // tfUsePreset + tfForcePreset), its table and the user's table files.
    std::uint16_t OverrideFlags = 0;
    const dvb::TEncodingInformation* OverrideEncoding = nullptr;
    dvb::TextContext* OverrideContext = nullptr;

    // Reads the header bytes as an event loop. True when they parse without
    // error and hold an event; CurrentEvent is then the first one.
    bool Map(std::span<const std::uint8_t> header);

    // Valid until the next Map; null when the last one failed.
    const ts::TEventObject* CurrentEvent() const { return current_; }
    // Created by the first Map and kept; null before.
    const ts::TEventInformationTable* EventTable() const { return table_.get(); }

private:
    std::unique_ptr<ts::TEventInformationTable> table_;
    const ts::TEventObject* current_ = nullptr;
};

}  // namespace vudodu::recinfo
