#include "teletext/stored_pages.h"

namespace vudodu::teletext {
namespace {

constexpr unsigned kLastRow = 25;

}  // namespace

std::vector<StoredPage> ListStoredPages(const PageStore& store) {
    const auto lock = store.Lock();
    std::vector<StoredPage> pages;
    store.ForEachHeader([&](const PacketKey& key, const PacketRecord& header) {
        pages.push_back({key.Group(), ControlWord{header.HeaderControl()}, 0});
    });
    for (StoredPage& page : pages) {
        store.ForEachPacket(PacketKey::For(page.id, 1), PacketKey::For(page.id, kLastRow + 1),
                            [&](const PacketKey&, const PacketRecord&) { ++page.rows; });
    }
    return pages;
}

}  // namespace vudodu::teletext
