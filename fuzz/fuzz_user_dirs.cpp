// The desktop's user-dirs file over arbitrary text: a value is always an
// absolute path or one inside the home folder.
#include "fuzz_support.h"
#include "platform/user_folders.h"

namespace {

using namespace vudodu;

fuzz::Seeds MakeSeeds() {
    fuzz::Seeds seeds;
    seeds.push_back(fuzz::Concat({"# xdg-user-dirs\nXDG_VIDEOS_DIR=\"$HOME/Videos\"\n",
                                  "XDG_PICTURES_DIR=\"/srv/Bilder mit \\\"Namen\\\"\"\n",
                                  "  XDG_DOCUMENTS_DIR = \"$HOME\"  \nXDG_VIDEOS_DIR=\"$HOMEX\"\n"}));
    return seeds;
}

}  // namespace

VUDODU_FUZZ_SEEDS(MakeSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const char* key : {"XDG_VIDEOS_DIR", "XDG_PICTURES_DIR", "XDG_DOCUMENTS_DIR"}) {
        const auto value = platform::UserDirsValue(text, key, "/home/anna");
        fuzz::Check(!value || (!value->empty() && value->front() == '/'), "a user directory that is no absolute path");
    }
    return 0;
}
