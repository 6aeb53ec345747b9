/*
 * Lists stored pages under one store lock: first a StoredPage for each header, then for each page
 * the packets keyed row 1 up to the end key of row 26 are counted.
 */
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
        store.ForEachPacket(PacketKey::For(page.Id, 1), PacketKey::For(page.Id, kLastRow + 1),
                            [&](const PacketKey&, const PacketRecord&) { ++page.Rows; });
    }
    return pages;
}

}  // namespace vudodu::teletext
