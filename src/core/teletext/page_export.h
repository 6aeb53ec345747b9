#pragma once
// Export of the page versions of a page list into one file: RTF (7-bit, the
// pages separated by a paragraph) or text (UTF-8 with a byte-order mark, the
// pages separated by a line of seven hyphens). Lines end with CR LF.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/save_result.h"
#include "teletext/page_store.h"
#include "teletext/teletext_options.h"

namespace vudodu::teletext {

enum class ExportFormat { Rtf, Text };

// The file's bytes; empty when the list names no stored page version.
std::vector<std::uint8_t> ExportContent(const PageStore& store, std::string_view pageList, ExportFormat format,
                                        const TeletextOptions& options);

// Writes the file (replacing one that exists) unless nothing was collected
// (NothingToWrite). A failure leaves the old file as it was.
SaveResult ExportPages(const std::string& path, const PageStore& store, std::string_view pageList,
                       ExportFormat format, const TeletextOptions& options);

// The viewer's exports: an empty list stands for the page on show.
SaveResult ExportRtf(const std::string& path, const PageStore& store, std::string_view pageList, PageId onShow,
                     const TeletextOptions& options);
SaveResult ExportText(const std::string& path, const PageStore& store, std::string_view pageList, PageId onShow,
                      const TeletextOptions& options);

}  // namespace vudodu::teletext
