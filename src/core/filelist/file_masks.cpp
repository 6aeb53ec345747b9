#include "filelist/file_masks.h"

#include <algorithm>

#include "base/utf.h"
#include "platform/text_case.h"

namespace vudodu::filelist {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool EndsWithIgnoringCase(const std::u32string& foldedName, std::string_view ending) {
    const std::u32string folded = platform::FoldCase(Utf8ToUtf32(ending));
    return foldedName.size() >= folded.size() &&
           std::equal(folded.rbegin(), folded.rend(), foldedName.rbegin());
}

}  // namespace

std::vector<std::string> SplitMasks(std::string_view masks) {
    std::vector<std::string> list;
    if (masks.empty()) return list;
    for (const std::string_view mask : Split(masks, ';')) list.emplace_back(TrimBlanks(mask));
    return list;
}

bool MatchesMasks(std::string_view name, const std::vector<std::string>& masks) {
    if (masks.empty()) return true;
    const std::u32string foldedName = platform::FoldCase(Utf8ToUtf32(name));
    return std::any_of(masks.begin(), masks.end(), [&](const std::string& mask) {
        if (mask == "*.*") return true;
        return !mask.empty() && mask.front() == '*' && EndsWithIgnoringCase(foldedName, std::string_view(mask).substr(1));
    });
}

bool MatchesMasks(std::string_view name, std::string_view masks) { return MatchesMasks(name, SplitMasks(masks)); }

std::vector<FilterPair> SplitFilter(std::string_view filter) {
    std::vector<FilterPair> pairs;
    if (filter.empty()) return pairs;
    const std::vector<std::string_view> parts = Split(filter, '|');
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        if (i + 1 == parts.size() && parts[i].empty()) break;  // a closing "|"
        pairs.push_back({std::string(parts[i]), i + 1 < parts.size() ? std::string(parts[i + 1]) : std::string()});
    }
    return pairs;
}

}  // namespace vudodu::filelist
