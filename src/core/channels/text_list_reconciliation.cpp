/*
 * Reorders the lines of a text list after the master list and writes the result next to the list,
 * under its name with "2" appended. Lines are paired by MatchKey, a key cut from fixed columns.
 * Each master line takes the first list line with its key that is not yet taken; a master line
 * without one leaves a placeholder. Leftover list lines fill the placeholders in order, and
 * Compact trims the result to the list's length. Finally a lone "‡" in columns 7-32 of each line
 * gets its "†".
 */
#include "channels/text_list_reconciliation.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "channels/list_files.h"
#include "channels/master_list.h"
#include "platform/input_files.h"
#include "platform/paths.h"

namespace vudodu::channels {
namespace {

constexpr char16_t kDagger = u'\u2020';
constexpr char16_t kDoubleDagger = u'\u2021';
constexpr std::size_t kPrefixLength = 6;
constexpr std::size_t kNameWindowLength = 26;

// Up to count characters from the 1-based column on.
std::u16string_view Columns(std::u16string_view line, std::size_t column, std::size_t count) {
    // min keeps substr from throwing when the column lies beyond the line; the view is then empty.
    return line.substr(std::min(column - 1, line.size()), count);
}

// A result line, or a placeholder for a master line that matched nothing.
using Slot = std::optional<std::u16string>;

void FillPlaceholders(std::vector<Slot>& result, const TextLines& list, const std::vector<bool>& used) {
    std::size_t next = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // next only moves forward, since a filled slot is no longer a placeholder. List lines left
        // over once the placeholders are filled are appended.
        if (used[i]) continue;
        while (next < result.size() && result[next]) ++next;
        if (next < result.size()) result[next] = list[i];
        else result.push_back(list[i]);
    }
}

// Cuts the result back to the length of the list: placeholders within that
// length take the last lines of the result, placeholders behind it go.
void Compact(std::vector<Slot>& result, std::size_t listSize) {
    const auto dropTrailingPlaceholders = [&] {
        while (result.size() > listSize && !result.back()) result.pop_back();
    };
    dropTrailingPlaceholders();
    // With list size 3, [A, _, B, _, C] has no trailing placeholder. The placeholder at index 1
    // takes C and the new trailing placeholder goes, giving [A, C, B]. The result holds exactly
    // the list's lines, so it ends with exactly listSize entries.
    for (std::size_t i = std::min(listSize, result.size()); i-- > 0 && result.size() > listSize;) {
        if (result[i]) continue;
        result[i] = std::move(result.back());
        result.pop_back();
        dropTrailingPlaceholders();
    }
}

}  // namespace

std::u16string MatchKey(std::u16string_view line) {
    // Uses columns 7-37 and 46-50. Shorter lines give shorter keys, and lines equal in these
    // columns match however they differ elsewhere.
    return std::u16string(Columns(line, 7, 31)) + std::u16string(Columns(line, 46, 5));
}

std::u16string RepairEmphasis(std::u16string_view line) {
    const std::u16string_view window = Columns(line, kPrefixLength + 1, kNameWindowLength);
    // Only a window ending in a blank changes. That blank is dropped when "†" is inserted at
    // column 7, so the line keeps its length and everything from column 33 on keeps its columns.
    if (window.empty() || window.back() != u' ') return std::u16string(line);
    const std::size_t off = window.find(kDoubleDagger);
    // A "‡" with a "†" before it in the window already has its pair.
    if (off == std::u16string_view::npos || window.substr(0, off).find(kDagger) != std::u16string_view::npos)
        return std::u16string(line);
    // "000012" followed by a window of "ARD‡ HD" and 19 blanks becomes "000012†ARD‡ HD" followed
    // by 18 blanks, then the rest of the line from column 33.
    return std::u16string(line.substr(0, kPrefixLength)) + kDagger +
           std::u16string(window.substr(0, window.size() - 1)) +
           std::u16string(Columns(line, kPrefixLength + kNameWindowLength + 1, std::u16string_view::npos));
}

TextLines ReconcileLines(const TextLines& master, const TextLines& list) {
    std::vector<std::u16string> keys;
    keys.reserve(list.size());
    // Keys of the list are computed once; each master key is computed per line.
    for (const std::u16string& line : list) keys.push_back(MatchKey(line));

    std::vector<bool> used(list.size(), false);
    std::vector<Slot> result;
    result.reserve(std::max(master.size(), list.size()));
    for (const std::u16string& line : master) {
        const std::u16string key = MatchKey(line);
        std::size_t i = 0;
        while (i < list.size() && (used[i] || keys[i] != key)) ++i;
        if (i < list.size()) {
            result.push_back(list[i]);
            used[i] = true;
        } else {
            result.emplace_back();
        }
    }
    // Master keys K1 K2 K3 against list lines keyed K3 K9 K1 give [K1, _, K3]. The unmatched K9
    // line then fills the placeholder, giving K1 K9 K3.
    FillPlaceholders(result, list, used);
    Compact(result, list.size());

    TextLines lines;
    lines.reserve(result.size());
    // Matching used the lines before repair; the repair only changes the output.
    for (const Slot& slot : result) lines.push_back(RepairEmphasis(slot.value_or(std::u16string())));
    return lines;
}

bool ReconcileTextList(const std::string& path, const MessageSink& sink, const ReplaceQuestion& mayReplace) {
    // Neither the list nor the master list is replaced by the result, under whatever name.
    const std::string masterPath = platform::FolderOf(path) + std::string(kMasterListName);
    const std::string target = path + "2";
    platform::InputFiles inputs;
    inputs.Add(path);
    inputs.Add(masterPath);
    // Nothing is read unless this check of the inputs against the target passes.
    if (!IsNoInput(inputs, target, sink)) return false;
    // protect lives until the function returns, so it covers both reading and writing.
    const platform::ProtectedInputs protect(std::move(inputs));

    // The master list is read first; failing to read either file ends with false.
    const auto master = ReadListFile(masterPath, sink);
    if (!master) return false;
    const auto list = ReadListFile(path, sink);
    if (!list) return false;
    // Both files are decoded by their byte-order mark or the code page, but the result is encoded
    // in the code page.
    const TextLines result =
        ReconcileLines(SplitLines(DecodeTextFile(AsChars(*master))), SplitLines(DecodeTextFile(AsChars(*list))));

    const std::string contents = EncodeTextLines(result);
    // The result is written only when MayReplaceList agrees, and a write error is reported for
    // target.
    if (!MayReplaceList(target, contents, ListKind::TextList, mayReplace, sink)) return false;
    std::error_code error;
    if (!WriteListFile(target, contents, error)) {
        ReportFileError(sink, target, error);
        return false;
    }
    Report(sink, MessageLevel::Information, std::u16string(kReconciliationDone));
    return true;
}

}  // namespace vudodu::channels
