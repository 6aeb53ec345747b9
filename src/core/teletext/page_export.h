#pragma once
// Export of the page versions of a page list into one file: RTF (7-bit, the
// pages separated by a paragraph) or text (UTF-8 with a byte-order mark, the
// pages separated by a line of seven hyphens). Lines end with CR LF.

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "teletext/page_store.h"
#include "teletext/teletext_options.h"

namespace vudodu::teletext {

enum class ExportFormat { Rtf, Text };

// The file's bytes; empty when the list names no stored page version.
std::vector<std::uint8_t> ExportContent(const PageStore& store, std::string_view pageList, ExportFormat format,
                                        const TeletextOptions& options);

enum class ExportResult { Written, NothingCollected, Failed };

// Writes the file (replacing one that exists) unless nothing was collected.
// Failed leaves the system's error in error and the old file as it was.
ExportResult ExportPages(const std::string& path, const PageStore& store, std::string_view pageList,
                         ExportFormat format, const TeletextOptions& options, std::error_code& error);

// The viewer's exports: an empty list stands for the page on show.
ExportResult ExportRtf(const std::string& path, const PageStore& store, std::string_view pageList, PageId onShow,
                       const TeletextOptions& options, std::error_code& error);
ExportResult ExportText(const std::string& path, const PageStore& store, std::string_view pageList, PageId onShow,
                        const TeletextOptions& options, std::error_code& error);

}  // namespace vudodu::teletext
