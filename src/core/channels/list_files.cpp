/*
 * Wraps whole-file reads and writes for the reconciliations and decides whether a new list may
 * replace an existing one. MayReplaceList counts the entries of both texts with ListEntries and
 * asks the ReplaceQuestion only when the new text has fewer.
 */
#include "channels/list_files.h"

#include <algorithm>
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

std::size_t ListEntries(std::string_view contents, ListKind kind) {
    std::size_t entries = 0;
    while (!contents.empty()) {
        // find yields npos for a last line without a newline; the min clamps that to the size, and
        // the min in remove_prefix keeps end + 1 from going past the end.
        const std::size_t end = std::min(contents.find('\n'), contents.size());
        const std::string_view line = contents.substr(0, end);
        contents.remove_prefix(std::min(end + 1, contents.size()));
        // Example: "#NAME x\r\n#SERVICE a\r\n \r\n" counts 1 as a bouquet (only the #SERVICE line,
        // matched case-sensitively at the line start) and 2 as a text list, where the line holding
        // only a blank and a CR does not count.
        if (kind == ListKind::Bouquet ? line.starts_with("#SERVICE") : line.find_first_not_of(" \t\r") != line.npos)
            ++entries;
    }
    return entries;
}

std::u16string PoorerListQuestion(const PoorerList& list) {
    return u"„" + Utf8ToUtf16(list.Path) + u"“ enthält " + Utf8ToUtf16(std::to_string(list.OldEntries)) +
           u" Sender, die neue Liste nur " + Utf8ToUtf16(std::to_string(list.NewEntries)) +
           u".\nSoll die Datei trotzdem ersetzt werden?";
}

bool MayReplaceList(const std::string& path, std::string_view contents, ListKind kind,
                    const ReplaceQuestion& mayReplace, const MessageSink& sink) {
    std::error_code error;
    const auto old = platform::ReadWholeFile(path, kMaxListFileSize, error);
    // An absent or unreadable old file gives no count to protect, so the write goes ahead.
    if (!old) return true;
    const PoorerList poorer{path, ListEntries(std::string_view(reinterpret_cast<const char*>(old->data()), old->size()), kind),
                            ListEntries(contents, kind)};
    // Equal or more entries replace without asking; fewer are refused when no question is set.
    // Example: old 120 and new 95 asks, and a no is reported below.
    if (poorer.NewEntries >= poorer.OldEntries || (mayReplace && mayReplace(poorer))) return true;
    Report(sink, MessageLevel::Error,
           u"„" + Utf8ToUtf16(path) + u"“ enthält " + Utf8ToUtf16(std::to_string(poorer.OldEntries)) +
               u" Sender, die neue Liste nur " + Utf8ToUtf16(std::to_string(poorer.NewEntries)) +
               u". Die Datei wurde nicht ersetzt.");
    return false;
}

bool IsNoInput(const platform::InputFiles& inputs, const std::string& target, const MessageSink& sink) {
    const std::optional<platform::InputFile> input = inputs.Find(target);
    if (input) Report(sink, MessageLevel::Error, Utf8ToUtf16(platform::OutputIsInputText(target, *input)));
    return !input;
}

}  // namespace vudodu::channels
