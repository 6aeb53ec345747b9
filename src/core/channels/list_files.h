#pragma once
// Reading and writing the files of a reconciliation, with the user-facing
// report of what went wrong.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/messages.h"

namespace vudodu::channels {

// The message with which every reconciliation ends.
inline constexpr std::u16string_view kReconciliationDone = u"Abgleich beendet.";

// The whole file, or nothing after reporting "path: reason" as an error.
std::optional<std::vector<std::uint8_t>> ReadListFile(const std::string& path, const MessageSink& sink);

// Creates or replaces the file with its complete contents in one write.
bool WriteListFile(const std::string& path, std::string_view contents, std::error_code& error);
inline bool WriteListFile(const std::string& path, std::string_view contents) {
    std::error_code error;
    return WriteListFile(path, contents, error);
}

// "path: reason" as an error.
void ReportFileError(const MessageSink& sink, const std::string& path, const std::error_code& error);

}  // namespace vudodu::channels
