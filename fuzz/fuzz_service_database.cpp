// The service database reader over arbitrary bytes. Whatever it reads must
// give well-formed service references and a well-formed favourites bouquet.
#include <regex>

#include "channels/database_reconciliation.h"
#include "channels/service_database.h"
#include "channels/text_fields.h"
#include "fuzz_support.h"

namespace {

using namespace vudodu;
using namespace vudodu::channels;

fuzz::Seeds MakeSeeds() {
    const char* transponders =
        "transponders\n"
        "00c00000:03eb:0001\n\ts 11243750:22000000:0:4:192:2:0\n/\n"
        "00c00000:03ef:0001\n\ts 11302750:22000000:0:2:192:2:0:1:2:0:2\n/\n"
        "ffff0000:0001:0001\n\tc 346000:6900000:0:3:0\n/\n"
        "eeee0000:0002:0001\n\tt 474000000:0:5:5:3:2:4:4:1:0\n/\n"
        "end\n";
    const char* services =
        "services\n"
        "2b66:00c00000:03f3:0001:25:0\n\xC2\x86" "Das Erste\xC2\x87 HD\np:ARD,c:001b3e,c:01100a,C:1861,f:4\n"
        "0301:00c00000:0007:0085:1:0\nleer\n\n"
        "2045:011c0000:07d4:0002:0x19:-5\nCaf\xE9\np:BBC\n"
        "end\nHave a lot of bugs!\n";
    fuzz::Seeds seeds;
    // Seeds vary the header version (4 and 3), the line ends (LF, CRLF and bare CR), an unknown
    // transponder letter and text after the closing end.
    seeds.push_back(fuzz::Concat({"eDVB services /4/\n", transponders, services}));
    seeds.push_back(fuzz::Concat({"eDVB services /3/\r\n", services}));
    seeds.push_back(fuzz::Concat({"eDVB services /4/\n", "transponders\n00c00000:03eb:0001\n\tx 1\n/\nend\n"}));
    seeds.push_back(fuzz::Concat({"eDVB services /4/\rservices\r0001:2:3:4:5:6\rn\rq:1\rend\r"}));
    return seeds;
}

}  // namespace

VUDODU_FUZZ_SEEDS(MakeSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A reference is 1:0, then five upper-case hex fields of 0 or up to eight digits without a
    // leading zero, then :0:0:0:, as in 1:0:19:2B66:3F3:1:C00000:0:0:0:. The static regex is built
    // only once.
    static const std::regex reference("1:0(:(0|[1-9A-F][0-9A-F]{0,7})){5}:0:0:0:");
    TEnigmaServiceList list;
    // Only a ConversionError is caught, and it must carry a text; whatever the list holds after a
    // failed load is still checked below.
    try {
        list.LoadServiceDatabase({data, size}, {});
    } catch (const ConversionError& error) {
        fuzz::Check(!error.Text().empty(), "conversion error without a text");
    }
    for (const TServiceItem& service : list.Services) {
        // An optional list may be absent, but one that is present must hold at least one value.
        fuzz::Check(!service.PIDCache || !service.PIDCache->empty(), "PID cache list without a value");
        fuzz::Check(!service.CAIDs || !service.CAIDs->empty(), "CA id list without a value");
        fuzz::Check(std::regex_match(ServiceReferenceOf(service).AsString(), reference), "malformed reference");
    }
    // The bouquet is built even from an empty list, so its header line and CRLF ending must be
    // there in every case.
    const std::string bouquet = MakeFavourites(list, "").Text();
    fuzz::Check(bouquet.starts_with("#NAME Favoriten (TV)\r\n") && bouquet.ends_with("\r\n"), "malformed bouquet");
    return 0;
}
