/*
 * Reads and writes a header's service name through its owner's area map, decoding and encoding at
 * most the first 24 bytes of ServiceNameArea with the caller's options plus fixed service-name
 * flags.
 */
#include "recinfo/recinfo_data.h"

#include <algorithm>

#include "dvb/dvb_text.h"
#include "recinfo/recinfo_object.h"

namespace vudodu::recinfo {
namespace {

constexpr std::size_t kServiceNameLength = 24;
constexpr std::uint16_t kServiceNameFlag = 0x0001;

}  // namespace

dvb::TextOptions TRecInfoData::NameOptions(const dvb::TextOptions& options) const {
    dvb::TextOptions name = options;
    name.TextFlags = static_cast<std::uint16_t>(options.TextFlags | Flags | kServiceNameFlag | dvb::tfCRLF |
                                                dvb::tfTrimTrailing | dvb::tfReselect);
    return name;
}

std::u16string TRecInfoData::GetServiceName(const dvb::TextOptions& options) const {
    // The cast selects the const Area overload, so reading never takes a writable span; a null
    // area, or one beyond the buffer, comes back empty.
    const auto area = static_cast<const TRecInfoObject&>(owner_).Area(owner_.Areas().ServiceNameArea);
    return dvb::DecodeTextToString(area.first(std::min(area.size(), kServiceNameLength)), NameOptions(options));
}

bool TRecInfoData::SetServiceName(std::u16string_view name, const dvb::TextOptions& options) {
    auto area = owner_.Area(owner_.Areas().ServiceNameArea);
    if (area.empty()) return false;
    const auto field = area.first(std::min(area.size(), kServiceNameLength));
    const dvb::TextOptions nameOptions = NameOptions(options);
    // The table is chosen from the bytes already in the field, so the rewritten name keeps the
    // encoding found there.
    const dvb::SelectedEncoding present = dvb::SelectEncoding(field, nameOptions);
    dvb::EncodeText(field, name, present.Encoding, nameOptions);
    return true;
}

}  // namespace vudodu::recinfo
