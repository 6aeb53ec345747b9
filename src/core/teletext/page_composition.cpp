/*
 * Composes a stored page version into a cell grid while holding the store's lock. ComposePage
 * picks the version, takes the control word from its header, sets up the page context and hands
 * over to a PageComposer. The composer writes the header and walks the stored packets, filling
 * gaps with blank rows. It then applies the X/26 enhancements, decodes the X/27/0 links and adds
 * the navigation row when row 24 is still free. nextRow_ is the next row not yet written, and the
 * per-row double-height and cover flags let a row be hidden under the row above it.
 */
#include "teletext/page_composition.h"

#include <algorithm>
#include <span>
#include <string>

#include "teletext/hamming.h"
#include "teletext/page_enhancements.h"
#include "teletext/page_setup.h"
#include "teletext/row_composition.h"

namespace vudodu::teletext {
namespace {

constexpr unsigned kNavigationRow = 24;
constexpr unsigned kLinkPacket = 27;
const std::string kBlankRow(kRowColumns, ' ');

// Plain composition takes only the exact version, and only from kFirstPage on. Display composition
// also accepts subcode 0, which means the first store entry at or after subcode 0 of that page.
// That entry is used only if it still has the same page number and has a header.
std::optional<PageId> FindVersion(const PageStore& store, PageId page, Composition composition) {
    if (composition == Composition::Plain) {
        if (page.Page >= kFirstPage && store.FindHeader(page)) return page;
        return std::nullopt;
    }
    if (store.FindHeader(page)) return page;
    if (page.Subcode != 0) return std::nullopt;
    const std::optional<PageId> first = store.EntryAtOrAfter({page.Page, 0});
    if (first && first->Page == page.Page && store.FindHeader(*first)) return first;
    return std::nullopt;
}

// Rows 24 and 25 that hold nothing but blanks and colour codes count as absent.
bool IsEmptyBottomRow(unsigned row, std::span<const std::uint8_t> bytes) {
    // Rows 1..23 never count as empty, even when they are blank.
    if (row < kNavigationRow) return false;
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) {
        const std::uint8_t code = CharacterCode(b);
        // Codes below 0x08 are the alphanumeric colour codes, so a row made only of these and
        // spaces displays no text.
        return code == 0x20 || code < 0x08;
    });
}

bool LinksToShow(const PageLinks& links) {
    // Only the first four links count, one for each coloured key. A link counts only if its page
    // number is non-zero and does not end in 0xFF; for example, 0x1FF does not count.
    return std::any_of(links.Links.begin(), links.Links.begin() + 4,
                       [](PageId link) { return link.Page > 0 && (link.Page & 0xFF) != 0xFF; });
}

// Red, green, yellow and cyan keys: each a colour, new background, black text.
std::string NavigationText(PageLinks& links) {
    std::string text;
    // Each key writes three codes: a colour, 0x1D and 0x00.
    const auto key = [&text](char colour) { text += {colour, '\x1D', '\x00'}; };
    if (LinksToShow(links)) {
        const char colours[4] = {'\x01', '\x02', '\x03', '\x06'};
        // When a page number takes three characters, these pads give the keys the same 9, 10, 10
        // and 11 columns (40 in all) that the fallback labels below occupy.
        const int trailing[4] = {2, 3, 3, 4};
        for (std::size_t i = 0; i < 4; ++i) {
            key(colours[i]);
            text += ' ' + PageNumberText(links.Links[i].Page) + std::string(static_cast<std::size_t>(trailing[i]), ' ');
        }
        return text;
    }
    key('\x01');
    text += "  -   ";
    key('\x02');
    text += "  +    ";
    key('\x03');
    text += "  <    ";
    key('\x06');
    text += "  >     ";
    // The links are overwritten with relative steps so that they match the labels just written:
    // previous page, next page, previous subpage, next subpage.
    links.Links[0] = kPreviousPageLink;
    links.Links[1] = kNextPageLink;
    links.Links[2] = kPreviousSubpageLink;
    links.Links[3] = kNextSubpageLink;
    return text;
}

PageLinks DecodeLinks(const PacketRecord& record, unsigned magazine) {
    PageLinks links;
    for (std::size_t i = 0; i < links.Links.size(); ++i)
        links.Links[i] = DecodeRelativePageLink(magazine, std::span(record.Bytes).subspan(1 + 6 * i).first<6>());
    links.LinkControl = HammingNibble(record.Bytes[37]);
    // The CRC is the last two bytes, high byte first.
    links.Crc = static_cast<std::uint16_t>(record.Bytes[38] << 8 | record.Bytes[39]);
    return links;
}

class PageComposer {
public:
    PageComposer(const PageStore& store, const TeletextOptions& options, const ViewOptions& view, ComposedPage& page)
        : store_(store), options_(options), view_(view), page_(page) {}

    void Compose(const PacketRecord& header) {
        if (view_.Mode == Composition::Plain) return ComposePlain(header);
        const bool suppressHeader = page_.Control.Has(ControlWord::kSuppressHeader);
        const bool inhibit = page_.Control.Has(ControlWord::kInhibitDisplay);
        // When the header is suppressed, nextRow_ starts at 0, so the first stored row also blanks
        // row 0 through FillBlankRowsBefore.
        nextRow_ = suppressHeader ? 0 : 1;
        if (!suppressHeader) ComposeHeader(header);

        store_.ForEachPacketOf(page_.Page, [&](const PacketKey& key, const PacketRecord& record) {
            const unsigned row = key.Packet;
            // Packet 0 is the header, and packets above 25 are not text. Empty rows 24 and 25 are
            // skipped so that the navigation row can take row 24.
            if (row == 0 || row > kLastTextRow || IsEmptyBottomRow(row, record.Bytes)) return;
            FillBlankRowsBefore(row);
            // Display inhibition blanks rows 1..24, but row 25 is still composed from its bytes.
            if (inhibit && row <= kNavigationRow)
                ComposeRowText(row, kBlankRow);
            else
                ComposeRowBytes(row, record.Bytes);
        });

        // The enhancements act on the grid after every stored row has been composed.
        if (page_.Context.Level >= PresentationLevel::Level15)
            ApplyEnhancements(store_, page_.Page, page_.Context, options_, page_.Grid);
        if (const PacketRecord* links = store_.Find(PacketKey::For(page_.Page, kLinkPacket, 0)))
            page_.Links = DecodeLinks(*links, MagazineOf(page_.Page.Page));

        // The navigation row is added only while nothing at or after row 24 has been written, and
        // never on subtitle or inhibited pages. For example, with a suppressed header and no
        // stored rows, rows 0..23 are blanked first.
        if (nextRow_ <= kNavigationRow && !page_.Control.Has(ControlWord::kSubtitle) && !inhibit) {
            FillBlankRowsBefore(kNavigationRow);
            ComposeRowText(kNavigationRow, NavigationText(page_.Links));
        }
    }

private:
    // Unlike Compose, the header is always drawn, every stored row 1..25 is written as sent
    // (including blank bottom rows), and CoverIfBelowDoubleHeight does nothing.
    void ComposePlain(const PacketRecord& header) {
        ComposeHeader(header);
        store_.ForEachPacketOf(page_.Page, [&](const PacketKey& key, const PacketRecord& record) {
            const unsigned row = key.Packet;
            if (row == 0 || row > kLastTextRow) return;
            FillBlankRowsBefore(row);
            ComposeRowBytes(row, record.Bytes);
        });
        // The characters X/26 places are part of the text; what it places
        // below the last stored row is not.
        if (page_.Context.Level >= PresentationLevel::Level15)
            ApplyEnhancements(store_, page_.Page, page_.Context, options_, page_.Grid);
    }

    std::span<TeletextCell> Columns(unsigned row) { return RowColumns(page_.Grid, row); }

    void ComposeHeader(const PacketRecord& header) {
        // The header is finished with double height off, so it never covers row 1.
        Finish(0, ComposeHeaderRow(page_.Context, page_.Page, header, RowColumns(page_.Grid, 0)), false);
    }

    void FillBlankRowsBefore(unsigned row) {
        while (nextRow_ < row) ComposeRowText(nextRow_, kBlankRow);
    }

    void ComposeRowText(unsigned row, const std::string& codes) {
        CoverIfBelowDoubleHeight(row);
        const RowResult result = ComposeText(page_.Context, codes, Columns(row));
        Finish(row, result.HasFlash, result.HasDoubleHeight);
    }

    void ComposeRowBytes(unsigned row, std::span<const std::uint8_t> bytes) {
        CoverIfBelowDoubleHeight(row);
        const RowResult result = ComposeRow(page_.Context, bytes, Columns(row));
        Finish(row, result.HasFlash, result.HasDoubleHeight);
    }

    // The row under a double-height row shows only the backgrounds of the
    // row above. Row 0 shows double height as normal height, and a covered
    // row hides its own double height.
    void CoverIfBelowDoubleHeight(unsigned row) {
        if (view_.Mode == Composition::Plain) return;
        // A covered row cannot cover the next one. For example, double height in rows 1 and 2
        // covers row 2 only, and row 3 stays uncovered.
        covered_[row] = row >= 2 && doubleHeight_[row - 1] && !covered_[row - 1];
        if (!covered_[row]) return;
        for (std::size_t column = 0; column < kRowColumns; ++column) {
            const TeletextCell& above = page_.Grid.At(row - 1, column);
            TeletextCell& cell = page_.Grid.At(row, column);
            // The cell is reset first, so only the colours of the cell above carry over.
            cell = TeletextCell{};
            cell.Covered = true;
            cell.Foreground = above.Foreground;
            cell.Background = above.Background;
        }
    }

    void Finish(unsigned row, bool hasFlash, bool hasDoubleHeight) {
        doubleHeight_[row] = hasDoubleHeight;
        // In mix view, key cells whose background's low three bits are 1..6 swap foreground and
        // background; black and white backgrounds stay as they are.
        if (view_.Mix && row == kNavigationRow) SwapKeyColours(row);
        // Flash is tracked in three bands: rows 0..11, rows 12..23, and row 24 onward.
        if (hasFlash) (row < 12 ? page_.Flash.Upper : row < 24 ? page_.Flash.Lower : page_.Flash.Bottom) = true;
        page_.LastRow = std::max(page_.LastRow, static_cast<int>(row));
        nextRow_ = row + 1;
    }

    void SwapKeyColours(unsigned row) {
        for (TeletextCell& cell : Columns(row)) {
            const unsigned colour = cell.Background & 7;
            if (colour >= 1 && colour <= 6) std::swap(cell.Foreground, cell.Background);
        }
    }

    const PageStore& store_;
    const TeletextOptions& options_;
    const ViewOptions& view_;
    ComposedPage& page_;
    unsigned nextRow_ = 1;
    std::array<bool, kGridRows> doubleHeight_{};
    std::array<bool, kGridRows> covered_{};
};

}  // namespace

bool IsTestPage(PageId page) { return page.Page == 0x8FF && page.Subcode >= 0x3000; }

std::span<TeletextCell, kRowColumns> RowColumns(PageGrid& grid, std::size_t row) {
    // Each grid row starts with kGridMargin cells before its 40 text columns, and the span skips
    // them.
    return std::span(grid.Rows[row]).subspan<kGridMargin, kRowColumns>();
}

std::span<const TeletextCell, kRowColumns> RowColumns(const PageGrid& grid, std::size_t row) {
    return std::span(grid.Rows[row]).subspan<kGridMargin, kRowColumns>();
}

bool ComposeHeaderRow(const PageContext& context, PageId page, const PacketRecord& header,
                      std::span<TeletextCell, kRowColumns> cells) {
    const std::string number = PageNumberText(page.Page) + SubcodeText(page.Subcode) + ' ';
    const RowResult text = ComposeText(context, number, cells.first<kHeaderNumberCells>());
    const RowResult bytes =
        ComposeRow(context, std::span(header.Bytes).subspan(kHeaderNumberCells), cells.subspan<kHeaderNumberCells>());
    // Only flash is reported for the header; its double height is not.
    return text.HasFlash || bytes.HasFlash;
}

std::optional<ComposedPage> ComposePage(const PageStore& store, PageId page, const TeletextOptions& options,
                                        const ViewOptions& view) {
    // The lock is held until composition ends, because the header and every packet read below are
    // references into the store.
    const auto lock = store.Lock();
    const std::optional<PageId> version = FindVersion(store, page, view.Mode);
    if (!version) return std::nullopt;
    // FindVersion returns a version only after it has found that version's header.
    const PacketRecord& header = *store.FindHeader(*version);

    ComposedPage composed;
    composed.Page = *version;
    composed.Control = ControlWord{header.HeaderControl()};
    SetUpPage(store, *version, options, composed.Context);
    // Only display composition switches the test page to the table layout.
    if (IsTestPage(*version) && view.Mode == Composition::Display) {
        composed.Context.TestPage = true;
        composed.Context.Layout = LayoutMode::Table;
    }
    composed.Boxed = composed.Control.Newsflash() || composed.Control.Subtitle();
    PageComposer(store, options, view, composed).Compose(header);
    return composed;
}

}  // namespace vudodu::teletext
