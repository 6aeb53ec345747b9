#pragma once
// Reading and writing the files of a reconciliation, with the user-facing
// report of what went wrong.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/messages.h"
#include "platform/input_files.h"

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

enum class ListKind { Bouquet, TextList };

// The entries of a list's text: the services of a bouquet (its #SERVICE
// lines), the lines of a text list that hold more than blanks.
std::size_t ListEntries(std::string_view contents, ListKind kind);

// An existing list that a reconciliation would replace by one with fewer
// entries: a database that was read in part, a list that was cut short.
struct PoorerList {
    std::string Path;
    std::size_t OldEntries = 0;
    std::size_t NewEntries = 0;
};
// Asked before such a list is replaced; true replaces it. Without a question
// nothing poorer is written.
using ReplaceQuestion = std::function<bool(const PoorerList&)>;
// The window's question.
std::u16string PoorerListQuestion(const PoorerList& list);

// Whether contents may replace the file at path: when the file has more
// entries, only if mayReplace agrees; else the refusal is reported as an
// error. A file that is absent or cannot be read is no list to keep.
bool MayReplaceList(const std::string& path, std::string_view contents, ListKind kind,
                    const ReplaceQuestion& mayReplace, const MessageSink& sink);

// Whether target is none of the files a reconciliation reads (under any
// name); else the refusal is reported as an error.
bool IsNoInput(const platform::InputFiles& inputs, const std::string& target, const MessageSink& sink);

}  // namespace vudodu::channels
