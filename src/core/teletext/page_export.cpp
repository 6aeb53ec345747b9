/*
 * Builds one export file from a page list. ParsePageList yields ranges, CollectPages walks the
 * stored versions of each range through EntryAfter and renders each as RTF or UTF-8 text, dropping
 * empty results, and Join puts the format's separator between them. RTF files get a header built
 * from a page context and a footer, text files a byte-order mark. ExportContent holds the store
 * lock across parsing and composing, and ExportPages writes the bytes only when something was
 * collected.
 */
#include "teletext/page_export.h"

#include "base/utf.h"
#include "platform/files.h"
#include "teletext/page_list.h"
#include "teletext/page_setup.h"
#include "teletext/page_text.h"

namespace vudodu::teletext {
namespace {

constexpr std::string_view kRtfPageSeparator = "\r\n\\par\r\n";
constexpr std::string_view kTextPageSeparator = "-------\r\n";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The page texts of every range in turn, the empty ones left out.
template <typename PageOf>
std::vector<std::string> CollectPages(const PageStore& store, const std::vector<PageRange>& ranges, PageOf pageOf) {
    std::vector<std::string> pages;
    for (const PageRange& range : ranges) {
        std::optional<PageId> position = range.From;
        // Starts at range.From even when that version is not stored, then steps to the next stored
        // one until it passes range.To or EntryAfter finds none, e.g. 301 with subcode 0 up to 304
        // with subcode FFFF covers all versions of 301..304.
        while (position && *position <= range.To) {
            if (std::string page = pageOf(*position); !page.empty()) pages.push_back(std::move(page));
            position = store.EntryAfter(*position);
        }
    }
    return pages;
}

std::string Join(const std::vector<std::string>& pages, std::string_view separator) {
    std::string joined;
    for (const std::string& page : pages) {
        // The separator goes only between pages, never before the first or after the last.
        if (!joined.empty()) joined += separator;
        joined += page;
    }
    return joined;
}

std::string RtfFile(const PageStore& store, const std::vector<PageRange>& ranges, const TeletextOptions& options) {
    const auto pages = CollectPages(store, ranges, [&](PageId page) { return PageRtf(store, page, options); });
    // Nothing collected gives an empty file, which ExportPages reports as NothingToWrite.
    if (pages.empty()) return {};
    // The colour table is the one of the last item's first page.
    const PageContext context = ComposePageContext(store, ranges.back().From, options);
    return RtfHeader(context) + "\r\n" + Join(pages, kRtfPageSeparator) + "\r\n" + RtfFooter() + "\r\n";
}

std::string TextFile(const PageStore& store, const std::vector<PageRange>& ranges, const TeletextOptions& options) {
    const auto pages =
        CollectPages(store, ranges, [&](PageId page) { return Utf16ToUtf8(PageText(store, page, options)); });
    if (pages.empty()) return {};
    // The byte-order mark comes once, before the first page.
    return std::string(kUtf8ByteOrderMark) + Join(pages, kTextPageSeparator);
}

std::string ListOrPageOnShow(std::string_view pageList, PageId onShow) {
    // An empty list names the page on show; for page 0 PageListOf is empty too, so nothing is
    // exported.
    return pageList.empty() ? PageListOf(onShow) : std::string(pageList);
}

}  // namespace

std::vector<std::uint8_t> ExportContent(const PageStore& store, std::string_view pageList, ExportFormat format,
                                        const TeletextOptions& options) {
    // The lock covers parsing and the composition of every page.
    const auto lock = store.Lock();
    const std::vector<PageRange> ranges = ParsePageList(pageList);
    const std::string file = format == ExportFormat::Rtf ? RtfFile(store, ranges, options) : TextFile(store, ranges, options);
    return {file.begin(), file.end()};
}

SaveResult ExportPages(const std::string& path, const PageStore& store, std::string_view pageList,
                       ExportFormat format, const TeletextOptions& options) {
    const std::vector<std::uint8_t> content = ExportContent(store, pageList, format, options);
    // No file is opened or replaced when there is nothing to write.
    if (content.empty()) return {SaveStatus::NothingToWrite, {}, {}};
    std::error_code error;
    // A write failure is returned with the path and the system error.
    if (!platform::WriteWholeFile(path, content, error)) return SaveResult::Failure(path, error);
    return {};
}

SaveResult ExportRtf(const std::string& path, const PageStore& store, std::string_view pageList, PageId onShow,
                     const TeletextOptions& options) {
    return ExportPages(path, store, ListOrPageOnShow(pageList, onShow), ExportFormat::Rtf, options);
}

SaveResult ExportText(const std::string& path, const PageStore& store, std::string_view pageList, PageId onShow,
                      const TeletextOptions& options) {
    return ExportPages(path, store, ListOrPageOnShow(pageList, onShow), ExportFormat::Text, options);
}

}  // namespace vudodu::teletext
