// Page composition over arbitrary store contents, at every presentation level:
// for display, plainly for the text forms, and row by row for the search.
//
// Input: one options byte, then records of 47 bytes: page (2 bytes, big-endian,
// folded into 0x100..0x8FF), subcode (2), packet number (1), control word for
// a header (2), data block (40). Packet 29 is filed as a magazine packet of the
// page, as the page assembly does.
#include <array>
#include <set>

#include "fuzz_support.h"
#include "sample_teletext.h"
#include "teletext/grid_text.h"
#include "teletext/page_composition.h"
#include "teletext/page_search.h"
#include "teletext/page_text.h"
#include "teletext/teletext_pes.h"
#include "teletext/test_page.h"

namespace {

using namespace vudodu;
using namespace vudodu::teletext;

constexpr std::size_t kRecordSize = 47;
constexpr std::size_t kMostPages = 12;  // composed per level

// Writes a record in the layout the target reads back: the page minus 0x100, so page 0x200 is
// stored as 01 00, then the big-endian subcode, the packet, the control word and the data.
void AppendRecord(fuzz::Input& input, PageId page, unsigned packet, std::uint16_t control,
                  const std::array<std::uint8_t, 40>& data) {
    const std::uint16_t folded = static_cast<std::uint16_t>(page.Page - 0x100);
    input.insert(input.end(), {static_cast<std::uint8_t>(folded >> 8), static_cast<std::uint8_t>(folded),
                               static_cast<std::uint8_t>(page.Subcode >> 8), static_cast<std::uint8_t>(page.Subcode),
                               static_cast<std::uint8_t>(packet), static_cast<std::uint8_t>(control >> 8),
                               static_cast<std::uint8_t>(control)});
    input.insert(input.end(), data.begin(), data.end());
}

// The store of the sample service, written back as records.
fuzz::Seeds MakeSeeds() {
    PageStore store;
    TeletextDecoder decoder(store);
    decoder.SetSwitches({.RowMonitor = false, .Viewer = true});
    const auto fields = samplegen::SampleTeletextFields(1);
    // Fields go to the decoder six at a time, and the last PES takes whatever is left, so 14
    // fields give PES of 6, 6 and 2.
    for (std::size_t at = 0; at < fields.size(); at += 6)
        decoder.HandleTeletextPes(0x200, samplegen::TeletextPes(std::span(fields).subspan(at, std::min<std::size_t>(6, fields.size() - at))));

    fuzz::Seeds seeds;
    // Each options byte gives one seed with the same records; 0x1F, for example, sets Persian, all
    // three set choices and the test page.
    for (const std::uint8_t options : {0x00, 0x1F, 0x2A, 0x63}) {
        fuzz::Input input = {options};
        store.ForEachPacket({0, 0, 0, 0}, {0xFFFF, 0xFFFF, 0xFF, 0xF}, [&](const PacketKey& key, const PacketRecord& record) {
            const bool magazine = key.Packet == kMagazinePacket;
            // Magazine packets are keyed by an offset page field and all others by the page minus
            // 0x100; both are turned back into the page number that the record carries.
            const auto number = magazine ? key.PageField - kMagazinePacketOffset : key.PageField + 0x100;
            const PageId page{static_cast<std::uint16_t>(number), key.Subcode};
            AppendRecord(input, page, key.Packet, key.Packet == 0 ? record.HeaderControl() : 0, record.Bytes);
        });
        seeds.push_back(std::move(input));
    }
    return seeds;
}

TeletextOptions OptionsFrom(std::uint8_t byte) {
    TeletextOptions options;
    if (byte & 0x01) options.Word |= kOptionPersian;
    if (byte & 0x02) {
        options.Word |= kOptionGroupAlways;
        // Each index is taken modulo its table's size, so any byte picks a valid entry; the shifts
        // overlap, so bit 4 feeds all three choices.
        options.DefaultGroup = &AllGroups()[(byte >> 4) % AllGroups().size()];
    }
    if (byte & 0x04) {
        options.Word |= kOptionForcedG0G2;
        options.DefaultG0G2Set = &AllG0Sets()[(byte >> 3) % AllG0Sets().size()];
    }
    if (byte & 0x08) {
        options.Word |= kOptionSecondAlways;
        options.SecondG0Set = &AllG0Sets()[(byte >> 2) % AllG0Sets().size()];
    }
    // The layout is 1, 2 or 3 from the top three bits: 0x63 >> 5 = 3, and 3 % 3 = 0, which gives
    // layout 1.
    options.Layout = static_cast<LayoutMode>(1 + (byte >> 5) % 3);
    return options;
}

void CheckPage(const ComposedPage& page, bool asText) {
    fuzz::Check(page.LastRow <= 25, "last row beyond row 25");
    const TeletextCell empty;
    for (const GridRow& row : page.Grid.Rows) {
        for (std::size_t i = 0; i < kGridCells; ++i) {
            const TeletextCell& cell = row[i];
            fuzz::Check(cell.Foreground < 32 && cell.Background < 32, "colour index beyond the table");
            fuzz::Check(cell.Glyph >= 0x20, "control character as glyph");
            // Cells outside the kRowColumns span, on either side, must keep the glyph and raw code
            // of a default cell.
            const bool margin = i < kGridMargin || i >= kGridMargin + kRowColumns;
            fuzz::Check(!margin || (cell.Glyph == empty.Glyph && cell.RawCode == empty.RawCode),
                        "composition wrote into the margin");
        }
    }
    // The grid text must be non-empty only for the Level 3.5 composition.
    if (asText) fuzz::Check(!GridText(page).empty(), "empty grid text");
}

}  // namespace

VUDODU_FUZZ_SEEDS(MakeSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    TeletextOptions options = OptionsFrom(data[0]);
    PageStore store;
    std::set<PageId> pages;
    for (std::size_t at = 1; at + kRecordSize <= size; at += kRecordSize) {
        const std::uint8_t* r = data + at;
        // The page number is folded modulo 0x800 into 0x100..0x8FF, so a raw value of 0x0900
        // becomes 0x100 + 0x100 = 0x200.
        const PageId page{static_cast<std::uint16_t>(0x100 + ((r[0] << 8 | r[1]) % 0x800)),
                          static_cast<std::uint16_t>(r[2] << 8 | r[3])};
        // Only the low five bits give the packet, so packets run 0..31, and packet 0 is filed as a
        // header with its control word.
        const unsigned packet = r[4] & 0x1F;
        std::array<std::uint8_t, kFieldSize> field{};
        std::copy(r + 7, r + kRecordSize, field.begin() + kDataBlockOffset);
        if (packet == 0)
            store.StoreHeader(page, ControlWord{static_cast<std::uint16_t>(r[5] << 8 | r[6])}, field);
        else
            store.StorePacket(page, packet, field);
        // The cap is checked before two insertions, so the set can end at 13 pages, and the test
        // page can make 14; both the page and its subcode 0 are composed.
        if (pages.size() < kMostPages) {
            pages.insert(page);
            pages.insert({page.Page, 0});
        }
    }
    // Bit 4 of the options byte also stores the test page, which is then composed like the others.
    if (data[0] & 0x10) {
        StoreTestPage(store);
        pages.insert(kTestPage);
    }
    for (const PresentationLevel level : {PresentationLevel::Level1, PresentationLevel::Level15,
                                          PresentationLevel::Level25, PresentationLevel::Level35}) {
        options.Level = level;
        for (const PageId& page : pages) {
            // Bit 7 of the options byte sets the view option; a page that does not compose is
            // skipped here, but its text forms still run.
            const auto composed = ComposePage(store, page, options, ViewOptions{(data[0] & 0x80) != 0});
            if (composed) CheckPage(*composed, level == PresentationLevel::Level35);
            // The text forms compose plainly, with the X/26 characters of the level.
            const std::u16string text = PageText(store, page, options);
            // The plain text must be empty exactly when the store has no header for the page.
            fuzz::Check(text.empty() == !store.FindHeader(page), "a page text without its header, or none with it");
            (void)PageRtf(store, page, options);
        }
        // The search composes single rows with what X/26 places into them.
        for (const std::u16string_view needle : {std::u16string_view(u"e\u0301"), std::u16string_view(u"\u00E9t")}) {
            // Two needles, a decomposed and a precomposed e with acute, are searched from page 0,
            // subcode 0 at every level.
            const auto found = SearchForward(store, {0, 0}, needle, SearchPass::First, options);
            fuzz::Check(!found || found->Page >= 0x100, "a search found a page below 100");
        }
    }
    return 0;
}
