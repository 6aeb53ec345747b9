/*
 * Moves settings files between disk and text: reading refuses files over kMaxFileSize, writing
 * replaces a file whole, and FileErrorText turns a path and an error code into the line shown for
 * a failed save.
 */
#include "settings/settings_text.h"

#include <cstdint>
#include <span>

#include "platform/files.h"
#include "platform/settings_files.h"

namespace vudodu::settings {
namespace {

// 1 << 20 is 1,048,576 bytes, the 1 MiB limit handed to ReadWholeFile.
constexpr std::uint64_t kMaxFileSize = 1 << 20;

}  // namespace

std::optional<std::string> ReadSettingsText(const std::string& path, std::error_code& error) {
    const auto bytes = platform::ReadWholeFile(path, kMaxFileSize, error);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool WriteSettingsText(const std::string& path, std::string_view text, std::error_code& error) {
    return platform::ReplaceFileContents(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

std::string FileErrorText(const std::string& path, const std::error_code& error) {
    return path + ": " + platform::ErrorText(error);
}

std::string FileErrorText(const SaveResult& result) { return FileErrorText(result.File, result.Error); }

}  // namespace vudodu::settings
