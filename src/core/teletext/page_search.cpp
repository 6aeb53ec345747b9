#include "teletext/page_search.h"

#include <algorithm>
#include <array>

#include "platform/text_case.h"
#include "teletext/page_composition.h"
#include "teletext/page_enhancements.h"
#include "teletext/page_setup.h"
#include "teletext/row_composition.h"
#include "teletext/row_text.h"

namespace vudodu::teletext {
namespace {

constexpr PacketKey kStoreStart{0, 0, 0, 0};
constexpr PacketKey kStoreEnd{0xFFFF, 0xFFFF, 0xFF, 0xFF};

// The first key of a page version and the key after its last; a page below
// 0x100 lies before every stored one.
PacketKey VersionStart(PageId page) { return page.Page < kFirstPage ? kStoreStart : PacketKey::Header(page); }
PacketKey VersionEnd(PageId page) {
    if (page.Page < kFirstPage) return kStoreStart;
    const PacketKey header = PacketKey::Header(page);
    return {header.PageField, header.Subcode, 0xFF, 0xFF};
}

// Text as the search compares it: lower case, and a letter with its
// combining mark (as X/26 accents give) the same as the accented letter.
// Text below U+0300 holds no mark and is composed already, as most rows are.
std::u16string Comparable(std::u16string_view text) {
    std::u16string lower = platform::LowerCase(text);
    if (std::all_of(lower.begin(), lower.end(), [](char16_t c) { return c < 0x0300; })) return lower;
    return platform::ComposedText(lower);
}

// Composes single rows with the characters X/26 places into them, setting
// the page context up (and reading the X/26 triplets) once per page version.
class RowSearch {
public:
    RowSearch(const PageStore& store, std::u16string_view text, const TeletextOptions& options)
        : store_(store), needle_(Comparable(text)), options_(options) {}

    bool Matches(const PacketKey& key, const PacketRecord& record) {
        const PageId version = key.Group();
        if (!context_ || version != contextVersion_) {
            context_ = ComposePageContext(store_, version, options_);
            contextVersion_ = version;
            enhancements_.clear();
            if (context_->Level >= PresentationLevel::Level15) enhancements_ = EnhancementTripletsOf(store_, version);
        }
        std::array<TeletextCell, kRowColumns> cells{};
        std::span<const TeletextCell> text = cells;
        if (key.Packet == 0) {
            ComposeRow(*context_, std::span(record.Bytes).subspan(kHeaderNumberCells),
                       std::span(cells).subspan(kHeaderNumberCells));
            text = text.subspan(kHeaderNumberCells);
        } else {
            ComposeRow(*context_, record.Bytes, cells);
        }
        if (!enhancements_.empty()) ApplyEnhancementsToRow(enhancements_, *context_, options_, key.Packet, cells);
        return Comparable(RowText(text, options_.Word)).find(needle_) != std::u16string::npos;
    }

private:
    const PageStore& store_;
    std::u16string needle_;
    const TeletextOptions& options_;
    std::optional<PageContext> context_;
    PageId contextVersion_;
    std::vector<EnhancementTriplet> enhancements_;
};

std::optional<PageId> Search(const PageStore& store, PacketKey from, PacketKey to, PageStore::Direction direction,
                             std::u16string_view text, const TeletextOptions& options) {
    if (text.empty()) return std::nullopt;
    const auto lock = store.Lock();
    RowSearch search(store, text, options);
    std::optional<PageId> found;
    store.VisitPackets(from, to, direction, [&](const PacketKey& key, const PacketRecord& record) {
        if (key.Packet > kLastTextRow || !search.Matches(key, record)) return true;
        found = key.Group();
        return false;
    });
    return found;
}

}  // namespace

std::optional<PageId> SearchForward(const PageStore& store, PageId onShow, std::u16string_view text, SearchPass pass,
                                    const TeletextOptions& options) {
    if (pass == SearchPass::First)
        return Search(store, VersionEnd(onShow), kStoreEnd, PageStore::Direction::Forward, text, options);
    return Search(store, kStoreStart, VersionStart(onShow), PageStore::Direction::Forward, text, options);
}

std::optional<PageId> SearchBackward(const PageStore& store, PageId onShow, std::u16string_view text, SearchPass pass,
                                     const TeletextOptions& options) {
    if (pass == SearchPass::First)
        return Search(store, kStoreStart, VersionStart(onShow), PageStore::Direction::Backward, text, options);
    return Search(store, VersionEnd(onShow), kStoreEnd, PageStore::Direction::Backward, text, options);
}

}  // namespace vudodu::teletext
