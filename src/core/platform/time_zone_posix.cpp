/*
 * Finds the POSIX rule text on Linux: TZ itself when it holds a rule, otherwise the footer of the
 * zone file it names or of /etc/localtime, read whole and handed to TzifFooter.
 */
#include <cstdlib>

#include "base/bytes.h"
#include "platform/files.h"
#include "platform/time_zone.h"

namespace vudodu::platform {
namespace {

constexpr std::uint64_t kMaxZoneFileSize = 1 << 20;

std::optional<std::string> ZoneFileFooter(const std::string& path) {
    std::error_code error;
    const auto bytes = ReadWholeFile(path, kMaxZoneFileSize, error);
    if (!bytes) return std::nullopt;
    return TzifFooter(*bytes);
}

std::string ZoneFolder() {
    const char* folder = std::getenv("TZDIR");
    return folder && *folder ? folder : "/usr/share/zoneinfo";
}

// Callers pass a non-empty name; an absolute name is used as it is, any other is looked up below
// the zone folder.
std::string ZoneFilePath(const std::string& name) { return name.front() == '/' ? name : ZoneFolder() + "/" + name; }

}  // namespace

std::optional<std::string> ZoneRuleText() {
    const char* tz = std::getenv("TZ");
    if (!tz) return ZoneFileFooter("/etc/localtime");
    const std::string value = tz;
    if (value.empty()) return "UTC0";
    if (value.front() == ':') {
        if (value.size() == 1) return ZoneFileFooter("/etc/localtime");
        return ZoneFileFooter(ZoneFilePath(value.substr(1)));
    }
    // Text with no comma and no angle bracket may be a zone name such as "Europe/Berlin"; it is
    // read as a file only when that file exists, otherwise the text is taken as the rule.
    if (value.find(',') == std::string::npos && value.find('<') == std::string::npos) {
        if (IsRegularFile(ZoneFilePath(value))) return ZoneFileFooter(ZoneFilePath(value));
    }
    return value;
}

}  // namespace vudodu::platform
