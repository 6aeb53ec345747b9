// The master list over arbitrary bytes, read against a fixed small database.
// Positions must stay within the list, and no two services may share one.
#include <algorithm>
#include <set>

#include "channels/master_list.h"
#include "channels/text_fields.h"
#include "fuzz_support.h"

namespace {

using namespace vudodu;
using namespace vudodu::channels;
using namespace std::literals;

// Only the id, namespace and name vary; every service shares transport stream 0x3F3, network 1 and
// type 25.
TServiceItem Service(std::uint16_t serviceID, std::uint32_t space, std::u16string name) {
    TServiceItem service;
    service.ServiceID = serviceID;
    service.Namespace = space;
    service.TransportStreamID = 0x3F3;
    service.OriginalNetworkID = 1;
    service.ServiceType = 25;
    service.Name = std::move(name);
    return service;
}

// Two services share ServiceID 0x2B66 in different namespaces, one lies in namespace 0x011C0000,
// one name is wrapped in U+0086 and U+0087, and one name is empty.
const std::vector<TServiceItem> kServices = {
    Service(0x2B66, 0x00C00000, u"\u0086Das Erste\u0087 HD"), Service(0x2B67, 0x00C00000, u"ZDF HD"),
    Service(0x2B66, 0x00C0FFFF, u"Das Erste HD"),             Service(0x2045, 0x011C0000, u"BBC One"),
    Service(0x0001, 0x00C00000, u"Eurosport 2 Deutschland HD"), Service(0x0002, 0x00C00000, u""),
};

fuzz::Seeds MakeSeeds() {
    fuzz::Seeds seeds;
    // The hex in braces joins namespace, network, transport stream and service: 00C00000, 0001,
    // 03F3 and 2B66 name the first service; BBC One's 07D4 differs from its stored 0x3F3.
    seeds.push_back(fuzz::Concat({"1: \x86" "Das Erste\x87 HD {00C0000103F32B66} ARD\r\n",
                                  "2: zdf hd {00C0000103F32B67} ZDF\r\n", "3: BBC One {011C000107D42045}\r\n",
                                  "4: EUROSPORT 2 DEUT {00C0000103F30001}\r\n", "5: Neun {1}\r\n"}));
    // The same first line again, after a UTF-8 byte order mark, with three-byte UTF-8 sequences
    // where the first seed has the single bytes 0x86 and 0x87.
    seeds.push_back(fuzz::Concat({"\xEF\xBB\xBF", "1: \xE2\x80\xA0" "Das Erste\xE2\x80\xA1 HD {00C0000103F32B66}\n"}));
    // A UTF-16 little-endian line behind its byte order mark.
    seeds.push_back(fuzz::Concat({"\xFF\xFE" "1\0:\0 \0x\0{\0" "1\0}\0"sv}));
    seeds.push_back(fuzz::Concat({"x: {zz}\r\n"}));
    return seeds;
}

}  // namespace

VUDODU_FUZZ_SEEDS(MakeSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TEnigmaServiceList list;
    // Each run starts from a fresh copy of the fixed services, so earlier inputs leave no trace.
    list.Services = kServices;
    try {
        LoadMasterList(list, {data, size});
    } catch (const ConversionError&) {
        return 0;
    }
    std::set<std::int32_t> positions;
    for (const TServiceItem& service : list.Services) {
        fuzz::Check(service.Namespace >> 16 != 0x011C, "a service at 28.4 East stayed");
        // Position 0 means no position; any other position is bounded by the input's size.
        fuzz::Check(service.Number >= 0 && static_cast<std::size_t>(service.Number) <= size, "position beyond the list");
        // Zero is left out of the uniqueness check, since any number of services may have no
        // position.
        fuzz::Check(service.Number == 0 || positions.insert(service.Number).second, "two services share a position");
    }
    // After sorting, no service may compare below the one before it by ComparePosition.
    SortByPosition(list.Services);
    fuzz::Check(std::is_sorted(list.Services.begin(), list.Services.end(),
                               [](const TServiceItem& a, const TServiceItem& b) { return ComparePosition(a, b) < 0; }),
                "services not in position order");
    return 0;
}
