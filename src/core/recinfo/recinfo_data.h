#pragma once
// The service name of a loaded header as text: read from, and written into,
// its 24-byte field, keeping the table the field uses.

#include <cstdint>
#include <string>

#include "dvb/text_options.h"

namespace vudodu::recinfo {

class TRecInfoObject;

class TRecInfoData {
public:
    explicit TRecInfoData(TRecInfoObject& owner) : owner_(owner) {}

    // Flags added to every decode and encode of the name (0 at creation).
    std::uint16_t Flags = 0;

    // The name up to the end of its string, at most the 24 bytes of the
    // field; empty when the header has no service name area. options gives
    // the preset table and the text context; the coding flags of service
    // names (CR LF line breaks, trailing blanks trimmed, reselection) are
    // added here.
    std::u16string GetServiceName(const dvb::TextOptions& options = {}) const;
    // Encodes the name into the field in the table its present bytes select
    // (the bytes behind the terminator keep their contents). False when the
    // header has no service name area. The caller saves the header.
    bool SetServiceName(std::u16string_view name, const dvb::TextOptions& options = {});

private:
    dvb::TextOptions NameOptions(const dvb::TextOptions& options) const;

    TRecInfoObject& owner_;
};

}  // namespace vudodu::recinfo
