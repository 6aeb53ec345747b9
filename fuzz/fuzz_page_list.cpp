// The page list of the teletext export on arbitrary text, and the export of
// the parsed list as text and as RTF against the store of the sample service.
//
// Input: the page list text. Its length chooses the presentation level and
// the reveal, no-break-space and tail-joining options of the export.
#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "base/utf.h"
#include "fuzz_support.h"
#include "sample_teletext.h"
#include "teletext/page_export.h"
#include "teletext/page_grid.h"
#include "teletext/page_list.h"
#include "teletext/stored_pages.h"
#include "teletext/teletext_pes.h"

namespace {

using namespace vudodu;
using namespace vudodu::teletext;

constexpr std::size_t kMostExportedRanges = 16;
constexpr std::uint16_t kAllSubcodes = 0xFFFF;
constexpr unsigned kLastTextRow = 25;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kTextSeparatorLine = "-------";
constexpr std::string_view kRtfSeparator = "\r\n\\par\r\n";

fuzz::Seeds MakeSeeds() {
    fuzz::Seeds seeds;
    for (const std::string_view list :
         {"100;301-304;1990001", "100", "1010002", "301-304", "301,303", "100;200", "100 101\t150", "000-FFF",
          "1010001-1010003", "8880000-888FFFF", "2A5", "0A5-200", "100-", "-200", "-", ";;, ,", "10", "1000",
          "1x0;zz1-3q4", "1000001000", "300=301", "FFF-000"})
        seeds.push_back(fuzz::Concat({list}));
    return seeds;
}

// The store of the sample service, decoded once.
const PageStore& SampleStore() {
    static PageStore store;
    static const bool filled = [] {
        TeletextDecoder decoder(store);
        decoder.SetSwitches({.RowMonitor = false, .Viewer = true});
        const auto fields = samplegen::SampleTeletextFields(3);
        for (std::size_t at = 0; at < fields.size(); at += 6)
            decoder.HandleTeletextPes(0x200, samplegen::TeletextPes(std::span(fields).subspan(at, std::min<std::size_t>(6, fields.size() - at))));
        return true;
    }();
    (void)filled;
    return store;
}

TeletextOptions OptionsFor(std::size_t size) {
    TeletextOptions options;
    options.Level = static_cast<PresentationLevel>(size % 4);
    if (size & 4) options.Word |= kOptionReveal;
    if (size & 8) options.Word |= kOptionNoBreakSpace;
    if (size & 16) options.Word |= kOptionJoinTailFragment;
    return options;
}

bool SeparatesItems(char c) { return c == ';' || c == ',' || c == ' '; }
// Every character that might separate items: the ones above and other white space.
bool MaySeparateItems(char c) { return SeparatesItems(c) || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// No list has more items than the runs of characters between ";", "," and
// blanks, each split once more by every other white space character.
std::size_t MostItems(std::string_view text) {
    std::size_t items = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!SeparatesItems(text[i]) && (i == 0 || SeparatesItems(text[i - 1]))) ++items;
        if (MaySeparateItems(text[i]) && !SeparatesItems(text[i])) ++items;
    }
    return items;
}

// The range of a single page position: one subpage, or every subpage of a page given with subcode 0.
PageRange RangeOf(PageId page) { return {page, {page.Page, page.Subcode == 0 ? kAllSubcodes : page.Subcode}}; }

void CheckRoundTrip(PageId page) {
    const std::string list = PageListOf(page);
    const std::vector<PageRange> parsed = ParsePageList(list);
    if (page.Page == 0) {  // no page on show: an empty list
        fuzz::Check(list.empty() && parsed.empty(), "page 0 does not give an empty list");
        return;
    }
    fuzz::Check(parsed.size() == 1 && parsed.front() == RangeOf(page), "PageListOf does not parse back to its page");
}

void CheckRanges(std::string_view text, const std::vector<PageRange>& ranges) {
    fuzz::Check(ranges.size() <= MostItems(text), "more ranges than items in the text");
    const bool anyItem = std::any_of(text.begin(), text.end(), [](char c) { return !MaySeparateItems(c); });
    fuzz::Check(!anyItem || !ranges.empty(), "an item without a range");
    for (const PageRange& range : ranges) {
        fuzz::Check(range.From.Page <= 0xFFF && range.To.Page <= 0xFFF, "a page beyond three digits");
        CheckRoundTrip(range.From);
        CheckRoundTrip(range.To);
    }
    // ";", "," and blanks separate items alike.
    std::string semicolons(text);
    std::replace_if(semicolons.begin(), semicolons.end(), SeparatesItems, ';');
    fuzz::Check(ParsePageList(semicolons) == ranges, "separators are not alike");
}

struct Expected {
    std::size_t Versions = 0;  // stored page versions in the ranges, with repeats
    std::size_t Rows = 0;      // their rows: the header and every row up to the last stored one
};

Expected ExpectedExport(const PageStore& store, const std::vector<PageRange>& ranges) {
    Expected expected;
    const std::vector<StoredPage> stored = ListStoredPages(store);
    for (const PageRange& range : ranges) {
        for (const StoredPage& page : stored) {
            if (page.Id < range.From || range.To < page.Id) continue;
            unsigned lastRow = 0;
            store.ForEachPacketOf(page.Id, [&](const PacketKey& key, const PacketRecord&) {
                if (key.Packet <= kLastTextRow) lastRow = std::max<unsigned>(lastRow, key.Packet);
            });
            ++expected.Versions;
            expected.Rows += 1 + lastRow;
        }
    }
    return expected;
}

std::size_t Occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

void CheckTextExport(const std::string& file, const Expected& expected) {
    fuzz::Check(file.empty() == (expected.Versions == 0), "text export does not match the stored versions");
    if (file.empty()) return;
    fuzz::Check(file.starts_with(kByteOrderMark) && file.ends_with("\r\n"), "text export without mark or line end");
    std::string_view body = std::string_view(file).substr(kByteOrderMark.size());
    std::size_t separators = 0, rows = 0;
    while (!body.empty()) {
        const std::size_t end = body.find("\r\n");
        fuzz::Check(end != std::string_view::npos, "text export line without CR LF");
        const std::string_view line = body.substr(0, end);
        if (line == kTextSeparatorLine) {
            ++separators;
        } else {
            std::size_t characters = 0;
            bool valid = true;
            for (std::size_t at = 0; at < line.size() && valid; ++characters) DecodeUtf8At(line, at, &valid);
            fuzz::Check(valid, "text export is not UTF-8");
            fuzz::Check(characters >= kRowColumns, "a row of fewer than 40 characters");
            ++rows;
        }
        body.remove_prefix(end + 2);
    }
    fuzz::Check(separators + 1 == expected.Versions, "text export separators do not match the versions");
    fuzz::Check(rows == expected.Rows, "text export rows do not match the stored rows");
}

void CheckRtfExport(const std::string& file, const Expected& expected) {
    fuzz::Check(file.empty() == (expected.Versions == 0), "RTF export does not match the stored versions");
    if (file.empty()) return;
    fuzz::Check(file.starts_with("{\\rtf1") && file.ends_with("\r\n}\r\n"), "RTF export without its frame");
    // Every row is a group inside the document, beside the font and colour tables.
    constexpr std::size_t kTableGroups = 2;
    int depth = 0;
    std::size_t groups = 0;
    for (std::size_t i = 0; i < file.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(file[i]);
        fuzz::Check(c < 0x80, "RTF export is not 7-bit");
        if (c == '\\') {
            ++i;  // an escaped character or the start of a control word
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            fuzz::Check(--depth >= 0 && (depth > 0 || i + 3 == file.size()), "RTF groups do not nest");
            if (depth == 1) ++groups;
        }
    }
    fuzz::Check(depth == 0, "RTF group left open");
    fuzz::Check(Occurrences(file, kRtfSeparator) + 1 == expected.Versions, "RTF separators do not match the versions");
    fuzz::Check(groups == expected.Rows + kTableGroups, "RTF rows do not match the stored rows");
}

std::string AsString(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace

VUDODU_FUZZ_SEEDS(MakeSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<PageRange> ranges = ParsePageList(text);
    CheckRanges(text, ranges);
    if (size >= 4) CheckRoundTrip({static_cast<std::uint16_t>((data[0] << 8 | data[1]) & 0xFFF),
                                   static_cast<std::uint16_t>(data[2] << 8 | data[3])});
    if (ranges.size() > kMostExportedRanges) return 0;

    const PageStore& store = SampleStore();
    const TeletextOptions options = OptionsFor(size);
    const Expected expected = ExpectedExport(store, ranges);
    CheckTextExport(AsString(ExportContent(store, text, ExportFormat::Text, options)), expected);
    CheckRtfExport(AsString(ExportContent(store, text, ExportFormat::Rtf, options)), expected);
    return 0;
}
