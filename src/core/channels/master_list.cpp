/*
 * Matches the services of a database against the lines of a master channel list and numbers them
 * by line. LoadMasterList drops one orbital position and clears all numbers. It then gives each
 * matched service its line number and hands the positions of unmatched lines to the remaining
 * services in order. SortByPosition then orders the services by those numbers.
 */
#include "channels/master_list.h"

#include <algorithm>

#include "channels/text_fields.h"
#include "channels/text_lines.h"
#include "platform/locale_compare.h"

namespace vudodu::channels {
namespace {

// Satellite services at 28.4° East are not part of the favourites.
constexpr std::uint16_t kRemovedOrbitalPosition = 0x011C;
constexpr std::size_t kShortestNamePrefix = 16;

std::uint16_t OrbitalPosition(std::uint32_t space) { return static_cast<std::uint16_t>(space >> 16); }

}  // namespace

std::u16string DaggersToEmphasis(std::u16string_view name) {
    std::u16string mapped(name);
    std::replace(mapped.begin(), mapped.end(), u'\u2020', kEmphasisOn);
    std::replace(mapped.begin(), mapped.end(), u'\u2021', kEmphasisOff);
    return mapped;
}

std::u16string StripEmphasis(std::u16string_view name) {
    std::u16string stripped(name);
    std::erase_if(stripped, [](char16_t c) { return c == kEmphasisOn || c == kEmphasisOff; });
    return stripped;
}

bool SameServiceName(std::u16string_view x, std::u16string_view y) {
    const std::u16string a = StripEmphasis(x);
    const std::u16string b = StripEmphasis(y);
    // Example: "ProSieben" and "ProSieben MAXX" give n = 16 and differ. Two names of 20 and 25
    // characters that agree in their first 20 give n = 20 and match.
    const std::size_t n = std::max(std::min(a.size(), b.size()), kShortestNamePrefix);
    return platform::LocaleEqualsIgnoringCase(std::u16string_view(a).substr(0, n),
                                              std::u16string_view(b).substr(0, n));
}

bool SameService(const TServiceItem& a, const TServiceItem& b) {
    // The low 16 bits of the namespace are not compared; ReadMasterEntry leaves them at 0.
    return OrbitalPosition(a.Namespace) == OrbitalPosition(b.Namespace) &&
           a.OriginalNetworkID == b.OriginalNetworkID && a.TransportStreamID == b.TransportStreamID &&
           a.ServiceID == b.ServiceID && SameServiceName(a.Name, b.Name);
}

// The first match in database order wins; each master line costs one linear search.
int FindService(const TEnigmaServiceList& list, const TServiceItem& entry) {
    const auto found = std::find_if(list.Services.begin(), list.Services.end(),
                                    [&](const TServiceItem& service) { return SameService(service, entry); });
    return found == list.Services.end() ? -1 : static_cast<int>(found - list.Services.begin());
}

TServiceItem ReadMasterEntry(std::u16string_view line) {
    TServiceItem entry;
    std::size_t position = 0;
    entry.Number = StrToInt32(NextField(line, position, u':'));
    entry.Name = DaggersToEmphasis(NextField(line, position, u'{'));
    // Example: {00C0000103F32B66} gives namespace 0x00C00000, network 0x0001, stream 0x03F3 and
    // service 0x2B66.
    const std::uint64_t ids = HexToUInt64(NextField(line, position, u'}'));
    entry.Namespace = static_cast<std::uint32_t>(ids >> 48) << 16;
    entry.OriginalNetworkID = static_cast<std::uint16_t>(ids >> 32);
    entry.TransportStreamID = static_cast<std::uint16_t>(ids >> 16);
    entry.ServiceID = static_cast<std::uint16_t>(ids);
    entry.Provider = NextField(line, position, u'\n');  // the rest of the line
    return entry;
}

void LoadMasterList(TEnigmaServiceList& list, std::span<const std::uint8_t> bytes) {
    const TextLines lines = SplitLines(DecodeTextFile(AsChars(bytes)));
    std::erase_if(list.Services, [](const TServiceItem& service) {
        return OrbitalPosition(service.Namespace) == kRemovedOrbitalPosition;
    });
    for (TServiceItem& service : list.Services) service.Number = 0;

    std::vector<std::int32_t> unmatched;
    // When two lines match the same service, the later line's number stays, and the earlier
    // position is neither assigned nor handed out.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto position = static_cast<std::int32_t>(i + 1);
        const int found = FindService(list, ReadMasterEntry(lines[i]));
        if (found >= 0) list.Services[static_cast<std::size_t>(found)].Number = position;
        else unmatched.push_back(position);
    }

    auto next = unmatched.begin();
    for (TServiceItem& service : list.Services) {
        if (next == unmatched.end()) break;
        if (service.Number == 0) service.Number = *next++;
    }
}

int ComparePosition(const TServiceItem& a, const TServiceItem& b) {
    if (a.Number == b.Number) return 0;
    // 0 sorts after every other number: (0, 3) gives 1 and (3, 0) gives -1.
    return (a.Number != 0 && a.Number < b.Number) || b.Number == 0 ? -1 : 1;
}

void SortByPosition(std::vector<TServiceItem>& services) {
    // The sort is stable, so services with equal numbers, the zeros among them, keep their
    // database order.
    std::stable_sort(services.begin(), services.end(),
                     [](const TServiceItem& a, const TServiceItem& b) { return ComparePosition(a, b) < 0; });
}

}  // namespace vudodu::channels
