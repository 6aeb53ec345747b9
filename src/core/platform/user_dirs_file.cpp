// The user-dirs file of the desktop, read on every platform so that its
// reading is tested everywhere.
#include "platform/user_folders.h"

namespace vudodu::platform {
namespace {

// The quoted value of a line: "..." with backslash escapes.
std::optional<std::string> Unquote(std::string_view value) {
    // The scan starts after the opening quote and stops at the first unescaped quote, ignoring
    // anything after it, so "a\"b" rest gives a"b.
    if (value.size() < 2 || value.front() != '"') return std::nullopt;
    std::string text;
    for (std::size_t i = 1; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '"') return text;
        if (c == '\\') {
            // A backslash as the last character has nothing to escape, so the value has no closing
            // quote and counts as unreadable.
            if (++i == value.size()) return std::nullopt;
            text += value[i];
        } else {
            text += c;
        }
    }
    return std::nullopt;  // no closing quote
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

}  // namespace

// Each line is trimmed, then must start with key, then "=", then a quoted value; every later
// matching line overwrites result, so the last usable one wins.
std::optional<std::string> UserDirsValue(std::string_view text, std::string_view key, std::string_view home) {
    std::optional<std::string> result;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = TrimBlanks(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // The line must be longer than the key, so a bare key is skipped; a longer key with this
        // prefix, such as XDG_VIDEOS_DIRX, fails only at the "=" check below.
        if (line.size() <= key.size() || line.substr(0, key.size()) != key) continue;
        line = TrimBlanks(line.substr(key.size()));
        if (line.empty() || line.front() != '=') continue;
        const std::optional<std::string> value = Unquote(TrimBlanks(line.substr(1)));
        if (!value) continue;
        // "$HOME" counts only as a whole leading part: with home "/home/a", "$HOME/Videos" gives
        // "/home/a/Videos", while "$HOMEX" and relative values are skipped and leave result as it
        // was.
        if (value->rfind("$HOME", 0) == 0 && (value->size() == 5 || (*value)[5] == '/'))
            result = std::string(home) + value->substr(5);
        else if (!value->empty() && value->front() == '/')
            result = *value;
    }
    return result;
}

}  // namespace vudodu::platform
