#include "channels/list_files.h"

#include <span>

#include "base/utf.h"
#include "platform/files.h"

namespace vudodu::channels {
namespace {

// Channel lists and service databases are a few megabytes at most.
constexpr std::uint64_t kMaxListFileSize = 256ull << 20;

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadListFile(const std::string& path, const MessageSink& sink) {
    std::error_code error;
    auto bytes = platform::ReadWholeFile(path, kMaxListFileSize, error);
    if (!bytes) ReportFileError(sink, path, error);
    return bytes;
}

bool WriteListFile(const std::string& path, std::string_view contents, std::error_code& error) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(contents.data());
    return platform::WriteWholeFile(path, std::span(data, contents.size()), error);
}

void ReportFileError(const MessageSink& sink, const std::string& path, const std::error_code& error) {
    Report(sink, MessageLevel::Error, Utf8ToUtf16(path + ": " + platform::ErrorText(error)));
}

}  // namespace vudodu::channels
